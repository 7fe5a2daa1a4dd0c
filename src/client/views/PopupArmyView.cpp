#include "client/views/PopupArmyView.h"

#include "foundation/services/AppsServices.h"

PopupArmyView::PopupArmyView(QWidget* parent) : PopUpContainer(parent)
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (apps && !apps->referral_number.value().isEmpty()) {
        m_code = apps->referral_number.value();
        m_acceptsCode = false;
    }
}
