#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/model/Customer.h"
#include "foundation/services/OwnRequest.h"

#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class ReminderView;
class TextBox;

// The login and profile form: log in, sign up, forgotten password, the signed-in
// customer's profile, profile edit and password change, one view state each. The e-mail
// box is shared by the login, sign-up and forgotten-password states. Results are
// announced as plain events on the form itself, after the stored customer is up to date.
class ProfileView : public PanelFrame, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString loginState = QStringLiteral("loginState");
    static inline const QString signupState = QStringLiteral("signupState");
    static inline const QString forgetPasswordState = QStringLiteral("forgetPasswordState");
    static inline const QString profileState = QStringLiteral("profileState");
    static inline const QString editProfileState = QStringLiteral("editProfileState");
    static inline const QString changePasswordState = QStringLiteral("changePasswordState");
    static inline const QString LoginSuccess = QStringLiteral("LoginSuccess");
    static inline const QString SignupSuccess = QStringLiteral("SignupSuccess");
    static inline const QString LogoutSuccess = QStringLiteral("LogoutSuccess");
    static inline const QString LoginMorikSuccess = QStringLiteral("LoginMorikSuccess");
    static inline const QString LoginMorikFailed = QStringLiteral("LoginMorikFailed");

    explicit ProfileView(QWidget* parent = nullptr);

    // The profile when a customer is stored, else the login form.
    void init();
    QString currentState() const { return m_state; }
    // The empty text returns to the login form.
    void setCurrentState(const QString& state);

    void login();
    void signup();
    void forgetPassword();
    void changePassword();
    void updateProfile();
    // Sends nothing: forgets the stored customer and chat account, shows the login form
    // and reports LogoutSuccess.
    void logout();

    // The form's customer: the stored one as init read it, or the one a login or sign-up
    // answer brought.
    CustomerPtr customer() const { return m_customer; }

    // The form's fields, for hosts and keyboards.
    TextBox* email;
    TextBox* password;
    TextBox* confirmpassword;
    TextBox* oldpassword;
    TextBox* fullname;
    TextBox* mobileno;
    TextBox* birthday;
    QRadioButton* genderOpt0;
    QRadioButton* genderOpt1;
    ReminderView* reminder;
    QLabel* details;
    QPushButton* btnSubmit;

    // A day-month-year date ("31-12-1990"; "/" or "." also separate); the date must exist.
    static bool dateVal(const QString& text);

Q_SIGNALS:
    // A text field was tapped: the host may open its keyboard for it ("Done" as enter).
    void keyboardRequested(TextBox* field);

private:
    void buildForm();
    QPushButton* addLink(const QString& key, const QString& target);
    void applyState();
    void showDetails();
    void submit();
    void notice(const QString& text, int timeOut);
    void noticeKey(const QString& key);
    void wait();
    void requestFailed();
    QString gender() const;
    static int armyLogin();
    static bool hasFeature(const QString& id);

    void startChatLogin();
    void changeChatPassword(const QString& oldPass, const QString& newPass);
    void askPromoCode();
    void stopStartupTicker();

    QWidget* m_form;
    QVBoxLayout* m_formLayout;
    QString m_state = loginState;
    CustomerPtr m_customer;
    OwnRequest m_request{this};
    OwnRequest m_promoRequest{this};
    QList<QPair<QPushButton*, QString>> m_links;
    QList<EventDispatcher::Handle> m_chatWait;
};
