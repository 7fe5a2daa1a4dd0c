#pragma once

#include "client/views/PopUpContainer.h"

class AlertDialog;
class QLabel;
class QPushButton;
class QStackedWidget;
class TextBox;

// The hotel-guest greeting at the start of a hotel edition: the guest types a name and the
// room password to go on, or quits the client. It checks nothing against any server and
// keeps nothing: passing it only closes it. It opens modally over the root container;
// closing it shows the control bar again.
class LoginHotelDialog : public PopUpContainer
{
    Q_OBJECT
public:
    explicit LoginHotelDialog(QWidget* parent = nullptr);

    // With true the result form is shown when room number, room password, name and e-mail
    // are all set; then the dialog opens unless it is open already.
    void showDialog(bool showResult = false);
    bool resultRequested() const { return m_result; }

    // Goes on when a name and a room password are typed.
    void next();
    // Asks whether to quit the client.
    void cancel();

    TextBox* txtRoomNumber;
    TextBox* txtUserName;
    TextBox* txtEmail;
    TextBox* txtRoomPassword;
    QPushButton* btnNext;
    QPushButton* btnCancel;
    // The quit question, made on the first cancel.
    AlertDialog* exitAlert() const { return m_exitAlert; }

Q_SIGNALS:
    // A field was tapped: the host may open its pop-up keyboard for it ("Done" as enter).
    void keyboardRequested(TextBox* field);

protected:
    void closing(bool commit) override;

private:
    void showExitDialog();
    void alert(const QString& message);

    bool m_result = false;
    QStackedWidget* m_forms;
    QLabel* m_greeting;
    AlertDialog* m_exitAlert = nullptr;
};
