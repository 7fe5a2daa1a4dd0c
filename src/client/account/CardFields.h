#pragma once

#include <QWidget>

class TextBox;

// The card details of a card payment type.
class CardFields : public QWidget
{
    Q_OBJECT
public:
    explicit CardFields(QWidget* parent = nullptr);

    // Whether all five are filled.
    bool complete() const;

    TextBox* cardNumber;
    TextBox* month;
    TextBox* year;
    TextBox* securityCode;
    TextBox* firstName;

Q_SIGNALS:
    void keyboardRequested(TextBox* field);
};
