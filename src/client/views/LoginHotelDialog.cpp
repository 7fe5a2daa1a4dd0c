#include "client/views/LoginHotelDialog.h"

#include "client/core/MainView.h"

LoginHotelDialog::LoginHotelDialog(QWidget* parent) : PopUpContainer(parent) {}

void LoginHotelDialog::showDialog(bool showResult)
{
    if (showResult)
        m_result = true;
    if (!isOpen())
        open(rootContainer(), true);
}

void LoginHotelDialog::closing(bool)
{
    MainView::showControlBar();
}
