#pragma once

#include "client/skins/ToggleButtonSkin.h"

// The look of the control bar's settings toggle.
class SettingButtonSkin : public ToggleButtonSkin
{
    Q_OBJECT
public:
    explicit SettingButtonSkin(QAbstractButton* host = nullptr) : ToggleButtonSkin(IconButton::Icon::Settings, host) {}
};
