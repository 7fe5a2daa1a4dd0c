#pragma once

#include "client/components/PanelFrame.h"

// The customer's viewing history.
class MyActivityView : public PanelFrame
{
public:
    explicit MyActivityView(QWidget* parent = nullptr) : PanelFrame(parent) {}

    // Loads the history.
    void init() {}
};
