#pragma once

#include "components/PanelFrame.h"
#include "model/Menu.h"

// A menu shown as a full-screen page.
class MenuFullscreenView : public PanelFrame
{
    Q_OBJECT
public:
    explicit MenuFullscreenView(QWidget* parent = nullptr) : PanelFrame(parent) { hide(); }

    MenuPtr menu;
};
