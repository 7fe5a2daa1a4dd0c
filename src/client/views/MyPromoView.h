#pragma once

#include "client/components/PanelFrame.h"

// The customer's promo codes.
class MyPromoView : public PanelFrame
{
public:
    explicit MyPromoView(QWidget* parent = nullptr) : PanelFrame(parent) {}

    // Loads the promo codes.
    void init() {}
};
