// ProfileView: sign-up, forgotten password, profile update and password change, and the
// promo code that follows a sign-up.
#include "client/account/ProfileView.h"

#include "client/account/PromoDialog.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

#include <QDate>
#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The server's message, or the request error when it gave none.
QString answerText(const CustomerServices& s)
{
    const QString text = s.message.value().toString();
    return text.isEmpty()
               ? LanguageManager::instance().getTranslation(u"httprequesterror"_s)
               : text;
}

} // namespace

bool ProfileView::dateVal(const QString& text)
{
    static const QRegularExpression dmy(u"^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})$"_s);
    const QRegularExpressionMatch m = dmy.match(text.trimmed());
    return m.hasMatch() &&
           QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

void ProfileView::signup()
{
    const QString typedEmail = email->text();
    const QString typedPassword = password->text();
    const QString birth = birthday->text();
    if (StringUtil::trim(typedEmail).isEmpty())
        return noticeKey(u"emailisrequired"_s);
    if (!StringUtil::isValidEmail(typedEmail))
        return noticeKey(u"invalidemailformat"_s);
    if (StringUtil::trim(fullname->text()).isEmpty())
        return noticeKey(u"nameisrequired"_s);
    if (!StringUtil::trim(birth).isEmpty() && !dateVal(birth))
        return notice(u"format dd-mm-yyyy"_s, ReminderView::TIMEOUT_DEFAULT);
    if (StringUtil::trim(typedPassword).size() < 6)
        return noticeKey(u"passwordsixchar"_s);
    if (typedPassword != confirmpassword->text())
        return noticeKey(u"invalidandretypepassword"_s);

    const QString sentGender = gender();
    wait();
    auto* service = m_request.start<CustomerServices>(
        u"HTTPSignupCompleted"_s,
        [this, typedPassword, birth, sentGender](CustomerServices& s, const Event&) {
            const CustomerPtr answered = s.customer.value();
            if (!answered) {
                notice(answerText(s), ReminderView::TIMEOUT_DEFAULT);
                return;
            }
            answered->password = Text(typedPassword);
            answered->bod = Text(birth);
            answered->gender = Text(sentGender);
            m_customer = answered;
            CustomerServices::getInstance()->customer = answered;
            setCurrentState(profileState);
            notice(s.message.value().toString(), ReminderView::TIMEOUT_DEFAULT);
            UserActivity::getInstance()->saveCustomer(answered);
            dispatchEvent(Event(SignupSuccess));
            if (MainController::CHAT_MORIK_ENABLED)
                startChatLogin();
            if (hasFeature(u"promocode_list"_s)) {
                stopStartupTicker();
                askPromoCode();
            }
        },
        [this]() { requestFailed(); });
    service->signup({{u"name"_s, fullname->text()},
                     {u"mobile_no"_s, mobileno->text()},
                     {u"email"_s, typedEmail},
                     {u"password"_s, typedPassword},
                     {u"gender"_s, sentGender},
                     {u"birthdate"_s, birth},
                     {u"army_login"_s, armyLogin()}});
}

void ProfileView::askPromoCode()
{
    const CustomerPtr c = m_customer;
    auto* service = m_promoRequest.start<CustomerServices>(
        u"HTTPCustomerPromoCodeCompleted"_s, [this](CustomerServices& s, const Event&) {
            const PromoPtr promo = s.promo.value();
            auto* dialog = new PromoDialog(PopUpContainer::rootContainer());
            dialog->setDropOnClose(true);
            dialog->openDialog(promo ? promo->promo_code.value().toString() : QString());
        });
    service->getCustomerPromoCode({{u"customer_id"_s, c->customer_id.value().toString()}});
}

void ProfileView::forgetPassword()
{
    const QString typedEmail = email->text();
    if (StringUtil::trim(typedEmail).isEmpty())
        return noticeKey(u"emailisrequired"_s);
    if (!StringUtil::isValidEmail(typedEmail))
        return noticeKey(u"invalidemailformat"_s);
    wait();
    auto* service = m_request.start<CustomerServices>(
        u"HTTPForgetPasswordCompleted"_s,
        [this](CustomerServices& s, const Event&) {
            notice(answerText(s), ReminderView::TIMEOUT_DEFAULT);
            if (s.rcode == 1)
                setCurrentState(loginState);
        },
        [this]() { requestFailed(); });
    service->forgetPassword({{u"email"_s, typedEmail}});
}

void ProfileView::updateProfile()
{
    const CustomerPtr c = m_customer;
    if (!c)
        return setCurrentState(loginState);
    if (fullname->text().isEmpty())
        return noticeKey(u"nameisrequired"_s);
    if (mobileno->text().isEmpty())
        return noticeKey(u"mobilenoisrequired"_s);
    wait();
    auto* service = m_request.start<CustomerServices>(
        u"HTTPUpdateCompleted"_s,
        [this](CustomerServices& s, const Event&) {
            notice(answerText(s), ReminderView::TIMEOUT_DEFAULT);
            // The service stores the edit only when the server accepted it; the boxes keep
            // what was typed either way.
            const CustomerPtr stored = UserActivity::getInstance()->getCustomer();
            if (!stored)
                return;
            m_customer = stored;
            const CustomerPtr shared = CustomerServices::getInstance()->customer.value();
            if (shared && shared->customer_id.value() == stored->customer_id.value()) {
                shared->display_name = stored->display_name.value();
                shared->mobile_no = stored->mobile_no.value();
                shared->bod = stored->bod.value();
                shared->gender = stored->gender.value();
            }
        },
        [this]() { requestFailed(); });
    service->updateProfile({{u"email"_s, c->email.value().toString()},
                            {u"customer_id"_s, c->customer_id.value().toString()},
                            {u"name"_s, fullname->text()},
                            {u"mobile_no"_s, mobileno->text()},
                            {u"gender"_s, gender()},
                            {u"birthdate"_s, birthday->text()}});
}

void ProfileView::changePassword()
{
    const CustomerPtr c = m_customer;
    if (!c)
        return setCurrentState(loginState);
    const QString oldPass = oldpassword->text();
    const QString newPass = password->text();
    if (oldPass.isEmpty())
        return noticeKey(u"oldpasswordrequired"_s);
    if (StringUtil::trim(newPass).size() < 6)
        return noticeKey(u"passwordsixchar"_s);
    if (newPass != confirmpassword->text())
        return noticeKey(u"invalidandretypepassword"_s);
    wait();
    auto* service = m_request.start<CustomerServices>(
        u"HTTPChangePasswordCompleted"_s,
        [this, c, oldPass, newPass](CustomerServices& s, const Event&) {
            notice(answerText(s), ReminderView::TIMEOUT_DEFAULT);
            if (s.rcode != 1)
                return;
            c->password = Text(newPass);
            UserActivity::getInstance()->saveCustomer(c);
            if (!MainController::CHAT_MORIK_ENABLED)
                return;
            changeChatPassword(oldPass, newPass);
        },
        [this]() { requestFailed(); });
    service->changePassword({{u"customer_id"_s, c->customer_id.value().toString()},
                             {u"password"_s, oldPass},
                             {u"new_password"_s, newPass}});
}
