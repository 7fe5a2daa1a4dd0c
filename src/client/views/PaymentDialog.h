#pragma once

#include "client/views/PopUpContainer.h"

// The purchase pop-up; in its state "info" it only shows the item's information.
class PaymentDialog : public PopUpContainer
{
    Q_OBJECT
public:
    static inline const QString infoState = QStringLiteral("info");

    explicit PaymentDialog(QWidget* parent = nullptr) : PopUpContainer(parent) {}

    QString txtItem;
    QString currentState;
};
