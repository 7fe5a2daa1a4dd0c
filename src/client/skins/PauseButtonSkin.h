#pragma once

#include "client/skins/PushButtonSkin.h"

// The look of the control bar's pause button.
class PauseButtonSkin : public PushButtonSkin
{
    Q_OBJECT
public:
    explicit PauseButtonSkin(QAbstractButton* host = nullptr)
        : PushButtonSkin(IconButton::Icon::Pause, false, host)
    {
    }
};
