#pragma once

#include "client/skins/PushButtonSkin.h"

// The look of the voice-note recorder's stop button: "up" leaves the gradient as drawn.
class AudioRecorderStopButtonSkin : public PushButtonSkin
{
    Q_OBJECT
public:
    explicit AudioRecorderStopButtonSkin(QAbstractButton* host = nullptr)
        : PushButtonSkin(IconButton::Icon::Stop, false, host)
    {
        setUpBaseOpacity(1.0);
    }
};
