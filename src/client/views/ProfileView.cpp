#include "client/views/ProfileView.h"

#include "foundation/user/UserActivity.h"
#include "foundation/services/CustomerServices.h"

ProfileView::ProfileView(QWidget* parent) : PanelFrame(parent)
{
    init();
}

void ProfileView::init()
{
    setCurrentState(UserActivity::getInstance()->getCustomer() ? profileState : loginState);
}

void ProfileView::setCurrentState(const QString& state)
{
    m_state = state.isEmpty() ? loginState : state;
}

void ProfileView::login() {}

void ProfileView::signup() {}

void ProfileView::changePassword() {}

void ProfileView::updateProfile() {}

void ProfileView::logout()
{
    UserActivity::getInstance()->saveCustomer(nullptr);
    UserActivity::getInstance()->saveMorikUser(std::nullopt);
    CustomerServices::getInstance()->customer = CustomerPtr();
    setCurrentState(loginState);
    dispatchEvent(Event(LogoutSuccess));
}
