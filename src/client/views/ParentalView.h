#pragma once

#include "client/components/PanelFrame.h"

// The parental rating list and its save.
class ParentalView : public PanelFrame
{
public:
    explicit ParentalView(QWidget* parent = nullptr) : PanelFrame(parent) {}

    // Loads the ratings on the first opening, afterwards reselects the chosen one.
    void init() {}
    // Loads the ratings again (in the language now chosen).
    void getParentalList() {}
};
