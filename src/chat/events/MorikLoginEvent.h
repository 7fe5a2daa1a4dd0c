#pragma once

#include "chat/models/FriendModel.h"
#include "foundation/event/Event.h"

#include <optional>

// The results of the chat account: login, password change, forced logout.
class MorikLoginEvent : public Event
{
public:
    static inline const QString ON_LOGGING_IN = QStringLiteral("onLoggingIn");
    static inline const QString ON_LOGGED_IN = QStringLiteral("onLoggedIn");
    static inline const QString ON_LOGIN_FAILED = QStringLiteral("onLogedInFailed");
    static inline const QString ON_LOGIN_OTHER_DEVICE = QStringLiteral("onLoggedinOtherDevice");
    static inline const QString ON_CHANGE_PASSWORD_SUCCEED =
        QStringLiteral("onChangePasswordSucceed");
    static inline const QString ON_CHANGE_PASSWORD_FAILED =
        QStringLiteral("onChangePasswordFailed");
    static inline const QString ON_LOGGED_OUT = QStringLiteral("onLoggedOut");

    // The rcode the client writes into the failures it makes up.
    static inline const QString FAILED = QStringLiteral("FAILED");

    explicit MorikLoginEvent(const QString& type, std::optional<QString> rcode = std::nullopt,
                             QString message = {}, FriendModelPtr morikAccount = nullptr)
        : Event(type), morikAccount(std::move(morikAccount)), rcode(std::move(rcode)),
          message(std::move(message))
    {
    }

    FriendModelPtr morikAccount;
    std::optional<QString> rcode; // none when no answer came (transport failure)
    QString message;
};
