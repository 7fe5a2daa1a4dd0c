#pragma once

#include "client/skins/ToggleButtonSkin.h"

// The look of the control bar's channel-list toggle.
class ChannelButtonSkin : public ToggleButtonSkin
{
    Q_OBJECT
public:
    explicit ChannelButtonSkin(QAbstractButton* host = nullptr) : ToggleButtonSkin(IconButton::Icon::Menu, host) {}
};
