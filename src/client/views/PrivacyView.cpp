#include "client/views/PrivacyView.h"

#include "client/views/ProfileView.h"

#include <QBoxLayout>

PrivacyView::PrivacyView(QWidget* parent) : PanelFrame(parent)
{
    profileView = new ProfileView(this);
    content()->addWidget(profileView);
}
