#pragma once

#include "client/skins/ToggleButtonSkin.h"

// The look of the control bar's search toggle.
class SearchButtonSkin : public ToggleButtonSkin
{
    Q_OBJECT
public:
    explicit SearchButtonSkin(QAbstractButton* host = nullptr) : ToggleButtonSkin(IconButton::Icon::Search, host) {}
};
