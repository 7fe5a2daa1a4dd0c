#pragma once

#include "client/skins/PushButtonSkin.h"

// The look of the voice-note recorder's start button: "up" leaves the gradient as drawn.
class AudioRecorderPlayButtonSkin : public PushButtonSkin
{
    Q_OBJECT
public:
    explicit AudioRecorderPlayButtonSkin(QAbstractButton* host = nullptr)
        : PushButtonSkin(IconButton::Icon::Play, false, host)
    {
        setUpBaseOpacity(1.0);
    }
};
