#pragma once

#include "client/skins/PushButtonSkin.h"

// The round look of a play button; on an icon button it keeps the host's own picture
// (the live-play button keeps its live mark).
class PlayButtonCircleSkin : public PushButtonSkin
{
    Q_OBJECT
public:
    explicit PlayButtonCircleSkin(QAbstractButton* host = nullptr)
        : PushButtonSkin(IconButton::Icon::Play, true, host)
    {
        if (auto* b = qobject_cast<IconButton*>(host))
            setIcon(b->icon());
    }
};
