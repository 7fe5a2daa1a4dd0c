#pragma once

#include "client/skins/PushButtonSkin.h"

// The look of the control bar's play button.
class PlayButtonSkin : public PushButtonSkin
{
    Q_OBJECT
public:
    explicit PlayButtonSkin(QAbstractButton* host = nullptr)
        : PushButtonSkin(IconButton::Icon::Play, false, host)
    {
    }
};
