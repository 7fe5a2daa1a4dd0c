/*
 * Holds the profile and settings panels in one frame, both hidden at first, and switches by state
 * name.
 */
#include "client/views/CustomerMenuView.h"

#include "client/views/AboutView.h"
#include "client/views/ProfileView.h"
#include "client/views/SettingView.h"

#include <QBoxLayout>

CustomerMenuView::CustomerMenuView(QWidget* parent) : PanelFrame(parent)
{
    profileView = new ProfileView(this);
    profileView->hide();
    settingView = new SettingView(this);
    settingView->hide();
    content()->addWidget(profileView);
    content()->addWidget(settingView);
    hide();
}

void CustomerMenuView::setCurrentState(const QString& state)
{
    m_state = state;
    // The null test keeps a single about panel however often the state is set.
    if (state == aboutState && !aboutView)
        aboutView = new AboutView(this);
    // Any state other than settingState hides the settings.
    settingView->setVisible(state == settingState);
}
