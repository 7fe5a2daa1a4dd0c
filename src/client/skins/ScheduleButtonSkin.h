#pragma once

#include "client/skins/ToggleButtonSkin.h"

// The look of the control bar's programme-guide toggle.
class ScheduleButtonSkin : public ToggleButtonSkin
{
    Q_OBJECT
public:
    explicit ScheduleButtonSkin(QAbstractButton* host = nullptr) : ToggleButtonSkin(IconButton::Icon::Guide, host) {}
};
