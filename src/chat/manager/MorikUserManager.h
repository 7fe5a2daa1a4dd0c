#pragma once

#include "chat/models/FriendModel.h"
#include "foundation/event/EventDispatcher.h"

#include <QObject>

// The chat account: login on the chat server with the customer's e-mail and password (with
// retries after transport failures), the login status, the password change and the stored
// account. Results arrive as MorikLoginEvent on the manager.
class MorikUserManager : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr int LOGGING_IN = 0;
    static constexpr int LOGGED_IN = 1;
    static constexpr int LOGGED_IN_FAILED = 2;
    static constexpr int NOT_LOGGED_IN = 3;
    static constexpr int MAX_RETRIES = 3;

    // The one manager of the run, created on first use.
    static MorikUserManager* getInstance();
    // A manager of its own (tests); it reads the stored account like the shared one.
    explicit MorikUserManager(QObject* parent = nullptr);

    void doLogin(const QString& email, const QString& password, const QString& first_name,
                 const QString& last_name = QString(), const QString& display_name = QString(),
                 const QString& device_id = QString(), const QString& phone_no = QString());
    void changePassword(const QString& oldPassword, const QString& newPassword);

    // The stored account as a new record, or none.
    FriendModelPtr getMorikUser() const;
    // Stores the account, or clears the entry for none.
    void saveMorikUser(const FriendModelPtr& account);

    FriendModelPtr userAccount;
    int loggedinStatus = NOT_LOGGED_IN;
    int reloggedin_attempt = 0;

private:
    void onLoginAnswer(const QByteArray& body, const QString& password, const QString& deviceId);
    void onLoginFault(const QString& fault, const QString& email, const QString& password,
                      const QString& first_name, const QString& last_name,
                      const QString& display_name);
    void failLogin(const QString& rcode, const QString& message);
    QString newDeviceId();

    qint64 m_lastDeviceId = 0;
};
