#pragma once

#include "client/skins/ToggleButtonSkin.h"

// The look of the control bar's chat toggle.
class ChatButtonSkin : public ToggleButtonSkin
{
    Q_OBJECT
public:
    explicit ChatButtonSkin(QAbstractButton* host = nullptr) : ToggleButtonSkin(IconButton::Icon::Chat, host) {}
};
