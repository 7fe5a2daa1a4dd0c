// ProfileView: login, the chat-account login that follows it, logout.
#include "client/account/ProfileView.h"

#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/RunningText2.h"
#include "client/views/ReminderView.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"

using namespace Qt::StringLiterals;

bool ProfileView::hasFeature(const QString& id)
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const std::optional<QStringList> features = apps ? apps->featureList.value() : std::nullopt;
    return features && features->contains(id);
}

int ProfileView::armyLogin()
{
    return hasFeature(u"reference_user"_s) ? 1 : 0;
}

void ProfileView::login()
{
    const QString typedEmail = email->text();
    const QString typedPassword = password->text();
    if (typedEmail.isEmpty() || typedPassword.isEmpty()) {
        noticeKey(u"insertuidandpas"_s);
        return;
    }
    wait();
    auto* service = m_request.start<CustomerServices>(
        u"HTTPLoginCompleted"_s,
        [this, typedPassword](CustomerServices& s, const Event&) {
            const CustomerPtr answered = s.customer.value();
            CustomerServices::getInstance()->customer = answered;
            m_customer = answered;
            if (!answered) {
                // A refusal leaves nobody signed in on this device.
                UserActivity::getInstance()->saveCustomer(nullptr);
                notice(s.message.value().toString(), ReminderView::TIMEOUT_DEFAULT);
                return;
            }
            notice(QString(), ReminderView::INDETERMINATE);
            answered->password = Text(typedPassword);
            UserActivity::getInstance()->saveCustomer(answered);
            setCurrentState(profileState);
            dispatchEvent(Event(LoginSuccess));
            if (MainController::CHAT_MORIK_ENABLED)
                startChatLogin();
            if (hasFeature(u"promocode_list"_s))
                stopStartupTicker();
        },
        [this]() { requestFailed(); });
    service->login({{u"email"_s, typedEmail},
                    {u"password"_s, typedPassword},
                    {u"army_login"_s, armyLogin()}});
}

void ProfileView::stopStartupTicker()
{
    if (MainView* root = MainView::existing(); root && root->runningText2)
        root->runningText2->stopRunningText();
}

void ProfileView::logout()
{
    m_request.drop();
    m_promoRequest.drop();
    UserActivity::getInstance()->saveCustomer(nullptr);
    UserActivity::getInstance()->saveMorikUser(std::nullopt);
    CustomerServices::getInstance()->customer = CustomerPtr();
    m_customer = nullptr;
    setCurrentState(loginState);
    notice(QString(), ReminderView::INDETERMINATE);
    dispatchEvent(Event(LogoutSuccess));
}
