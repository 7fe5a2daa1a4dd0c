#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Menu.h"

// A menu shown as a full-screen page.
class MenuFullscreenView : public PanelFrame
{
    Q_OBJECT
public:
    explicit MenuFullscreenView(QWidget* parent = nullptr) : PanelFrame(parent) { hide(); }

    MenuPtr menu;
};
