#pragma once

#include "client/info/TravelInfoDialog.h"

// The ticket-number dialog of the start-up: a ticket number and a booking code; next with a
// number closes it. It opens modally over the root container.
class TicketInfoDialog : public TravelInfoDialog
{
    Q_OBJECT
public:
    explicit TicketInfoDialog(QWidget* parent = nullptr);

    // Prepares the dialog for the start-up and opens it unless it is open; with true the
    // result is asked for.
    void showDialog(bool showResult = false);
    bool resultRequested() const { return m_result; }

    void next() override;

    std::optional<QString> ticketNo;
    TextBox* txtInputTicketNumber;

private:
    bool m_result = false;
};
