/*
 * Signs the customer in on the chat server, keeps the resulting account in memory and in
 * UserActivity, and changes its password. doLogin() posts the form; a reply goes to
 * onLoginAnswer(), a transport failure to onLoginFault(), which calls doLogin() again until the
 * retries are used up. Results go out as events, and loggedinStatus is set before the login event
 * that reports it. The retry counter belongs to the manager and not to a single login, so it is
 * set back whenever a run of attempts ends.
 */
#include "chat/manager/MorikUserManager.h"

#include "chat/config/APIService.h"
#include "chat/events/MorikLoginEvent.h"
#include "chat/utils/HttpUtil.h"
#include "foundation/user/UserActivity.h"
#include "foundation/manager/LanguageManager.h"

#include <QDateTime>

namespace {

const QString OK = QStringLiteral("OK");

QString httpRequestError()
{
    return LanguageManager::instance().getTranslation(QStringLiteral("httprequesterror"));
}

} // namespace

MorikUserManager* MorikUserManager::getInstance()
{
    static MorikUserManager* instance = new MorikUserManager;
    return instance;
}

MorikUserManager::MorikUserManager(QObject* parent) : QObject(parent)
{
    // The first status comes from the stored account alone. No request is made, so LOGGED_IN here
    // means that an account was found in storage.
    userAccount = getMorikUser();
    loggedinStatus = userAccount ? LOGGED_IN : NOT_LOGGED_IN;
    reloggedin_attempt = 0;
}

FriendModelPtr MorikUserManager::getMorikUser() const
{
    return FriendModel::fromStored(UserActivity::getInstance()->getMorikUser());
}

void MorikUserManager::saveMorikUser(const FriendModelPtr& account)
{
    // A null account is passed on as nullopt, because toStored() needs a record to work on.
    UserActivity::getInstance()->saveMorikUser(
        account ? std::optional<QJsonObject>(account->toStored()) : std::nullopt);
}

// The time in milliseconds, never the same twice in a run: logins made within one
// millisecond still get their own device ids.
QString MorikUserManager::newDeviceId()
{
    // With 5000 as the last id and the clock still at 5000 the result is 5001. The ids also keep
    // rising when the clock is set back.
    m_lastDeviceId = qMax(QDateTime::currentMSecsSinceEpoch(), m_lastDeviceId + 1);
    return QString::number(m_lastDeviceId);
}

void MorikUserManager::doLogin(const QString& email, const QString& password,
                               const QString& first_name, const QString& last_name,
                               const QString& display_name, const QString& device_id,
                               const QString& phone_no)
{
    loggedinStatus = LOGGING_IN;
    dispatchEvent(MorikLoginEvent(MorikLoginEvent::ON_LOGGING_IN));

    // The answer handler captures this id as well, so the stored account carries the same id that
    // was posted.
    const QString deviceId = device_id.isEmpty() ? newDeviceId() : device_id;
    FieldMap fields{{QStringLiteral("user_email"), email},
                    {QStringLiteral("user_pass"), password},
                    {QStringLiteral("first_name"), first_name},
                    {QStringLiteral("last_name"), last_name},
                    {QStringLiteral("display_name"), display_name},
                    {QStringLiteral("device_name"), QStringLiteral("mobile-device-kavro")},
                    {QStringLiteral("device_id"), deviceId},
                    {QStringLiteral("phone"), phone_no}};
    chat::HttpRequest request;
    request.url = QUrl(APIService::PATH_USER_LOGIN());
    request.context = this;
    request.onResult = [this, password, deviceId](const QByteArray& body) {
        onLoginAnswer(body, password, deviceId);
    };
    request.onFault = [this, email, password, first_name, last_name,
                       display_name](const HttpFailure& f) {
        onLoginFault(f.text, email, password, first_name, last_name, display_name);
    };
    chat::HttpUtil::postHTTPRequest(request, fields);
}

void MorikUserManager::failLogin(const QString& rcode, const QString& message)
{
    loggedinStatus = LOGGED_IN_FAILED;
    dispatchEvent(MorikLoginEvent(MorikLoginEvent::ON_LOGIN_FAILED, rcode, message));
}

void MorikUserManager::onLoginAnswer(const QByteArray& body, const QString& password,
                                     const QString& deviceId)
{
    // An answer ends the run of retries: the next login has all of its own.
    reloggedin_attempt = 0;
    const std::optional<QJsonObject> answer = chat::HttpUtil::responseJSON(body);
    // A body without usable JSON counts as a failed login and is not retried; retries are for
    // transport failures.
    if (!answer) {
        failLogin(MorikLoginEvent::FAILED, httpRequestError());
        return;
    }
    // Going through QVariant turns a numeric code into text too. A missing code becomes an empty
    // text, which differs from OK and so ends as a failed login.
    const QString rcode = answer->value(QLatin1String("rcode")).toVariant().toString();
    const QString message = answer->value(QLatin1String("message")).toVariant().toString();
    if (rcode != OK) {
        failLogin(rcode, message);
        return;
    }
    // Without its account the answer cannot sign anybody in; nothing is stored.
    const QJsonValue accountValue = answer->value(QLatin1String("account"));
    if (!accountValue.isObject()) {
        failLogin(MorikLoginEvent::FAILED, httpRequestError());
        return;
    }
    auto account = std::make_shared<FriendModel>(accountValue.toObject());
    // The password and device id come from the request, not from the answer. They must be set
    // before saveMorikUser(), or the stored record would lack them.
    account->password = password;
    account->device_id = deviceId;
    userAccount = account;
    saveMorikUser(account);
    loggedinStatus = LOGGED_IN;
    dispatchEvent(MorikLoginEvent(MorikLoginEvent::ON_LOGGED_IN, rcode, message, account));
}

void MorikUserManager::onLoginFault(const QString& fault, const QString& email,
                                    const QString& password, const QString& first_name,
                                    const QString& last_name, const QString& display_name)
{
    // Starting from 0, the first three faults raise the counter to 1, 2 and 3 and post again; the
    // fourth fails the login, so one login makes at most four posts. Each retry dispatches
    // ON_LOGGING_IN again, while ON_LOGIN_FAILED comes once, after the last fault.
    if (reloggedin_attempt < MAX_RETRIES) {
        ++reloggedin_attempt;
        doLogin(email, password, first_name, last_name, display_name);
        return;
    }
    reloggedin_attempt = 0;
    failLogin(MorikLoginEvent::FAILED, httpRequestError() + QLatin1Char(':') + fault);
}

void MorikUserManager::changePassword(const QString& oldPassword, const QString& newPassword)
{
    // The account id is taken from the stored account, not from userAccount. Without a stored
    // account the call ends with no request and no event.
    const FriendModelPtr stored = getMorikUser();
    if (!stored)
        return;
    FieldMap fields{{QStringLiteral("old_pass"), oldPassword},
                    {QStringLiteral("new_pass"), newPassword}};
    chat::HttpRequest request;
    request.url = APIService::address(APIService::PATH_USER_CHANGE_PASSWORD(),
                                      {FriendModel::text(stored->account_id)});
    request.context = this;
    request.onResult = [this, stored, newPassword](const QByteArray& body) {
        const std::optional<QJsonObject> answer = chat::HttpUtil::responseJSON(body);
        if (!answer) {
            dispatchEvent(MorikLoginEvent(MorikLoginEvent::ON_CHANGE_PASSWORD_FAILED,
                                          MorikLoginEvent::FAILED, httpRequestError()));
            return;
        }
        const QString rcode = answer->value(QLatin1String("rcode")).toVariant().toString();
        const QString message = answer->value(QLatin1String("message")).toVariant().toString();
        if (rcode != OK) {
            dispatchEvent(
                MorikLoginEvent(MorikLoginEvent::ON_CHANGE_PASSWORD_FAILED, rcode, message));
            return;
        }
        // The server has the new password now: the kept account must have it too, also
        // when only the stored one is left.
        const FriendModelPtr account = userAccount ? userAccount : stored;
        // The record is shared, so everyone who holds userAccount sees the new password at once;
        // saving it keeps the storage in step.
        account->password = newPassword;
        saveMorikUser(account);
        dispatchEvent(MorikLoginEvent(MorikLoginEvent::ON_CHANGE_PASSWORD_SUCCEED, rcode, message));
    };
    // Unlike a login, a password change is not retried. The event has no rcode in this case, so a
    // listener must cope with nullopt; the login status stays as it was.
    request.onFault = [this](const HttpFailure& f) {
        dispatchEvent(
            MorikLoginEvent(MorikLoginEvent::ON_CHANGE_PASSWORD_FAILED, std::nullopt, f.text));
    };
    chat::HttpUtil::postHTTPRequest(request, fields);
}
