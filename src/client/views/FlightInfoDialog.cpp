#include "client/views/FlightInfoDialog.h"

#include "client/core/MainView.h"

FlightInfoDialog::FlightInfoDialog(QWidget* parent) : PopUpContainer(parent) {}

void FlightInfoDialog::showDialog(bool showResult)
{
    if (showResult)
        m_result = true;
    if (!isOpen())
        open(rootContainer(), true);
}

void FlightInfoDialog::closing(bool)
{
    MainView::showControlBar();
}
