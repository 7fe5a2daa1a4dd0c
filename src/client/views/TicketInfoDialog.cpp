#include "views/TicketInfoDialog.h"

#include "core/MainView.h"

TicketInfoDialog::TicketInfoDialog(QWidget* parent) : PopUpContainer(parent) {}

void TicketInfoDialog::showDialog(bool showResult)
{
    if (showResult)
        m_result = true;
    if (!isOpen())
        open(rootContainer(), true);
}

void TicketInfoDialog::closing(bool)
{
    MainView::showControlBar();
}
