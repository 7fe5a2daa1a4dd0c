#pragma once

#include "client/components/PanelFrame.h"

// The customer's payment types.
class PaymentTypeForm : public PanelFrame
{
public:
    explicit PaymentTypeForm(QWidget* parent = nullptr) : PanelFrame(parent) {}
};
