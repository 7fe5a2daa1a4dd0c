#pragma once

#include "client/components/PanelFrame.h"

// The customer's cart.
class MyCartView : public PanelFrame
{
public:
    explicit MyCartView(QWidget* parent = nullptr) : PanelFrame(parent) {}
};
