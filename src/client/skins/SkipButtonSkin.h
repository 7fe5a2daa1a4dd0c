#pragma once

#include "client/skins/PushButtonSkin.h"

// The look of the control bar's skip-ad button.
class SkipButtonSkin : public PushButtonSkin
{
    Q_OBJECT
public:
    explicit SkipButtonSkin(QAbstractButton* host = nullptr)
        : PushButtonSkin(IconButton::Icon::Skip, false, host)
    {
    }
};
