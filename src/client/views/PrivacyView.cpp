#include "views/PrivacyView.h"

#include "views/ProfileView.h"

#include <QBoxLayout>

PrivacyView::PrivacyView(QWidget* parent) : PanelFrame(parent)
{
    profileView = new ProfileView(this);
    content()->addWidget(profileView);
}
