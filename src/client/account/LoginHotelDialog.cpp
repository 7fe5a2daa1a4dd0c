/*
 * Builds a modal dialog with two pages, the input form and a greeting, and switches between them
 * in showDialog. The next button closes the dialog once a name and a room password are typed. The
 * cancel button does not close it but opens a second dialog with the quit question, whose positive
 * answer ends the client. However the dialog closes, the control bar is brought back.
 */
#include "client/account/LoginHotelDialog.h"

#include "client/account/AccountAlert.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/skins/Theme.h"
#include "client/views/AlertDialog.h"
#include "client/views/DialogParts.h"
#include "foundation/event/AlertDialogEvent.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

LoginHotelDialog::LoginHotelDialog(QWidget* parent) : PopUpContainer(parent)
{
    // The guest signs in before anything else; BACK does not skip it.
    setBackCloses(false);
    // The order in which pages are added sets their index: the input form is 0 and the greeting 1,
    // the numbers showDialog relies on.
    m_forms = new QStackedWidget(box());
    auto* input = new QWidget(m_forms);
    auto* il = new QVBoxLayout(input);
    QLabel* title = DialogParts::textLabel(Theme::FONT_TITLE, input, true);
    title->setText(DialogParts::tr(u"hotelwelcome"_s));
    QLabel* intro = DialogParts::textLabel(Theme::FONT_BODY, input);
    intro->setText(DialogParts::tr(u"hotelintro"_s));
    il->addWidget(title);
    il->addWidget(intro);
    // Makes one field, wires its tap and appends it to the form, so the order of the calls below
    // is the order on screen. The object name is the same as the member's name.
    const auto field = [this, input, il](const QString& name, const QString& prompt) {
        auto* b = new TextBox(input);
        b->setObjectName(name);
        b->setPrompt(DialogParts::tr(prompt));
        b->textInput()->setMinimumHeight(46);
        // The signal goes out first, so directly connected listeners hear of the tap before the
        // keyboard is asked for.
        connect(b, &TextBox::tapped, this, [this, b]() {
            Q_EMIT keyboardRequested(b);
            MainController::hostKeyboard(b);
        });
        il->addWidget(b);
        return b;
    };
    txtRoomNumber = field(u"txtRoomNumber"_s, u"roomnumber"_s);
    txtUserName = field(u"txtUserName"_s, u"guestname"_s);
    txtEmail = field(u"txtEmail"_s, u"email"_s);
    txtRoomPassword = field(u"txtRoomPassword"_s, u"roompassword"_s);
    txtRoomPassword->setDisplayAsPassword(true);
    auto* buttons = new QHBoxLayout;
    btnNext = DialogParts::button(u"next"_s, input);
    btnNext->setObjectName(u"btnNext"_s);
    btnCancel = DialogParts::button(u"quit"_s, input);
    btnCancel->setObjectName(u"btnCancel"_s);
    buttons->addStretch();
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    il->addLayout(buttons);
    m_forms->addWidget(input);

    m_greeting = DialogParts::textLabel(Theme::FONT_TITLE, m_forms, true);
    m_greeting->setAlignment(Qt::AlignCenter);
    m_forms->addWidget(m_greeting);

    setBoxWidth(760);
    boxLayout()->addWidget(m_forms);
    connect(btnNext, &QPushButton::clicked, this, &LoginHotelDialog::next);
    connect(btnCancel, &QPushButton::clicked, this, &LoginHotelDialog::cancel);
}

void LoginHotelDialog::showDialog(bool showResult)
{
    // A plain showDialog() leaves the page as it was. m_result stays true once a result has been
    // asked for.
    if (showResult) {
        m_result = true;
        // One empty field is enough to keep the input form: with a name, room number and room
        // password but no e-mail the index is 0, and the greeting's text is not touched.
        const bool complete = !txtRoomNumber->text().isEmpty() &&
                              !txtRoomPassword->text().isEmpty() &&
                              !txtUserName->text().isEmpty() && !txtEmail->text().isEmpty();
        if (complete)
            m_greeting->setText(DialogParts::tr(u"hotelwelcome"_s) + u"\n"_s +
                                txtUserName->text());
        m_forms->setCurrentIndex(complete ? 1 : 0);
    }
    // A dialog already open just changes its page and is not opened a second time.
    if (!isOpen())
        open(rootContainer(), true);
}

void LoginHotelDialog::alert(const QString& message)
{
    AccountAlert::show(this, message);
}

void LoginHotelDialog::next()
{
    // Done before the checks, so the keyboard is closed even when an alert follows. Without a main
    // view or controller the step is skipped.
    if (MainView* root = MainView::existing(); root && root->controller())
        root->controller()->closeKeyboardPopUp();
    // The checks stop at the first failure: with both fields empty just the name is asked for.
    // Room number and e-mail may stay empty here, though the greeting page needs them.
    if (txtUserName->text().isEmpty())
        return alert(u"Please input your name"_s);
    if (txtRoomPassword->text().isEmpty())
        return alert(u"Please input your room password"_s);
    // A greeting, not an access check: the values go nowhere.
    close(true);
}

void LoginHotelDialog::cancel()
{
    showExitDialog();
}

void LoginHotelDialog::showExitDialog()
{
    // Pressing cancel again while the question is open changes nothing.
    if (m_exitAlert && m_exitAlert->isOpen())
        return;
    // The alert is made once and reused, so its listener is added once too. Adding it on each
    // cancel would pile up listeners that each run the exit. As a child of this dialog it is
    // deleted with it.
    if (!m_exitAlert) {
        m_exitAlert = new AlertDialog(this);
        m_exitAlert->addEventListener(
            AlertDialogEvent::onPositiveClicked,
            [](const Event&) {
                if (MainView* root = MainView::existing(); root && root->controller())
                    root->controller()->cleanAndExitApp();
            },
            this);
    }
    // Message and button texts are looked up anew at each opening instead of being fixed when the
    // alert is made.
    m_exitAlert->setMessage(DialogParts::tr(u"quitconfirmation"_s));
    m_exitAlert->setPositiveButton(DialogParts::tr(u"okquit"_s));
    m_exitAlert->setNegativeButton(DialogParts::tr(u"noquit"_s));
    m_exitAlert->setCloseButtonVisible(false);
    m_exitAlert->open(this, true);
}

// The flag is ignored, so the control bar returns whether or not the dialog was committed.
void LoginHotelDialog::closing(bool)
{
    MainView::showControlBar();
}
