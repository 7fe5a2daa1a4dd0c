#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/event/EventDispatcher.h"

#include <QString>

// The login and profile form: the login form while no customer is stored, the profile
// otherwise.
class ProfileView : public PanelFrame, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString loginState = QStringLiteral("loginState");
    static inline const QString profileState = QStringLiteral("profileState");
    static inline const QString LoginSuccess = QStringLiteral("LoginSuccess");
    static inline const QString SignupSuccess = QStringLiteral("SignupSuccess");
    static inline const QString LogoutSuccess = QStringLiteral("LogoutSuccess");
    static inline const QString LoginMorikSuccess = QStringLiteral("LoginMorikSuccess");
    static inline const QString LoginMorikFailed = QStringLiteral("LoginMorikFailed");

    explicit ProfileView(QWidget* parent = nullptr);

    void init();
    QString currentState() const { return m_state; }
    // The empty text returns to the login form.
    void setCurrentState(const QString& state);

    void login();
    void signup();
    void changePassword();
    void updateProfile();
    // Sends nothing: forgets the stored customer and chat account, shows the login form
    // and reports LogoutSuccess.
    void logout();

private:
    QString m_state = loginState;
};
