#pragma once

#include "client/skins/PushButtonSkin.h"

// The look of the control bar's share button.
class ShareButtonSkin : public PushButtonSkin
{
    Q_OBJECT
public:
    explicit ShareButtonSkin(QAbstractButton* host = nullptr)
        : PushButtonSkin(IconButton::Icon::Share, false, host)
    {
    }
};
