/*
 * Adapts the travel dialog to a ticket number: the base class builds the inputs, and next copies
 * what was typed into ticketNo and bookingReff before it closes with commit.
 */
#include "client/info/TicketInfoDialog.h"

#include "client/components/TextBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TicketInfoDialog::TicketInfoDialog(QWidget* parent) : TravelInfoDialog(u"Ticket number"_s, parent)
{
    setObjectName(u"ticketInfoDialog"_s);
    txtInputTicketNumber = numberBox;
    txtInputTicketNumber->setObjectName(u"txtInputTicketNumber"_s);
    message->setText(u"Welcome. Please enter your ticket."_s);
    boxLayout()->addWidget(btnSkip);
}

void TicketInfoDialog::showDialog(bool showResult)
{
    // The flag is only ever raised here: a later call with false leaves an earlier request
    // standing.
    if (showResult)
        m_result = true;
    openDialog();
}

void TicketInfoDialog::next()
{
    const std::optional<QString> number = typedNumber(u"Please type your ticket number"_s);
    if (!number)
        return;
    ticketNo = number;
    // Taken as typed; unlike the number, the booking code may be empty.
    bookingReff = txtKode->text();
    if (currentState() == inputState) {
        setCurrentState(resultState);
        done();
    }
}
