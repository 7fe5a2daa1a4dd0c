/*
 * Lays out five text boxes for card details, number on top, month, year and security code in one
 * row, name below. A tap on a box first emits keyboardRequested and then asks MainController to
 * host the keyboard for that same box.
 */
#include "client/account/CardFields.h"

#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/views/DialogParts.h"

#include <QBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

CardFields::CardFields(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    // Shared recipe for the boxes: the length caps the typed characters, and digits limits input
    // to 0-9. The length is a maximum, so a shorter entry is accepted.
    const auto box = [this](const QString& name, const QString& key, int length, bool digits) {
        auto* b = new TextBox(this);
        b->setObjectName(name);
        b->setPrompt(DialogParts::tr(key));
        b->textInput()->setMaxLength(length);
        b->textInput()->setMinimumHeight(46);
        if (digits)
            b->setRestrict(u"0-9"_s);
        connect(b, &TextBox::tapped, this, [this, b]() {
            Q_EMIT keyboardRequested(b);
            MainController::hostKeyboard(b);
        });
        return b;
    };
    cardNumber = box(u"cardNumber"_s, u"cardnumber"_s, 19, true);
    month = box(u"month"_s, u"cardmonth"_s, 2, true);
    year = box(u"year"_s, u"cardyear"_s, 4, true);
    securityCode = box(u"securityCode"_s, u"cardsecuritycode"_s, 4, true);
    securityCode->setDisplayAsPassword(true);
    firstName = box(u"firstName"_s, u"cardname"_s, 60, false);
    column->addWidget(cardNumber);
    row->addWidget(month);
    row->addWidget(year);
    row->addWidget(securityCode);
    column->addLayout(row);
    column->addWidget(firstName);
}

// Tests for emptiness alone; a month of "99" or a single space in the name counts as filled.
bool CardFields::complete() const
{
    for (const TextBox* b : {cardNumber, month, year, securityCode, firstName})
        if (b->text().isEmpty())
            return false;
    return true;
}
