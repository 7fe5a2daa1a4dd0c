#pragma once

#include "client/skins/PushButtonSkin.h"

// The look of the control bar's stop button.
class StopButtonSkin : public PushButtonSkin
{
    Q_OBJECT
public:
    explicit StopButtonSkin(QAbstractButton* host = nullptr)
        : PushButtonSkin(IconButton::Icon::Stop, false, host)
    {
    }
};
