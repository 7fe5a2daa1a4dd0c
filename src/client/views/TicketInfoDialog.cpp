/*
 * Opens over the root container unless already open, and brings the control bar back on closing.
 */
#include "client/views/TicketInfoDialog.h"

#include "client/core/MainView.h"

TicketInfoDialog::TicketInfoDialog(QWidget* parent) : PopUpContainer(parent) {}

void TicketInfoDialog::showDialog(bool showResult)
{
    // A later call with false keeps an earlier true.
    if (showResult)
        m_result = true;
    if (!isOpen())
        open(rootContainer(), true);
}

void TicketInfoDialog::closing(bool)
{
    MainView::showControlBar();
}
