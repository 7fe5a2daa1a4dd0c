#pragma once

#include "client/skins/ToggleButtonSkin.h"

// The look of the control bar's user toggle.
class UserButtonSkin : public ToggleButtonSkin
{
    Q_OBJECT
public:
    explicit UserButtonSkin(QAbstractButton* host = nullptr) : ToggleButtonSkin(IconButton::Icon::User, host) {}
};
