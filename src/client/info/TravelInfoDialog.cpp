/*
 * Builds the shared body of the traveller dialogs and their way of closing. A derived dialog
 * supplies next, which calls typedNumber for the checked number, stores the values and ends with
 * done; skip ends without commit. The pop-up keyboard is closed before the alert and before either
 * way out, so it does not outlive the input it serves.
 */
#include "client/components/KeyboardTarget.h"
#include "client/info/TravelInfoDialog.h"

#include "client/components/TextBox.h"
#include "client/info/InfoActions.h"
#include "client/views/DialogParts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TravelInfoDialog::TravelInfoDialog(const QString& numberPrompt, QWidget* parent)
    : PopUpContainer(parent)
{
    infoContainer = new QWidget(box());
    infoContainer->setObjectName(u"infoContainer"_s);
    auto* info = new QVBoxLayout(infoContainer);
    info->setContentsMargins(0, 0, 0, 0);
    message = DialogParts::textLabel(26, infoContainer, true);
    message->setObjectName(u"message"_s);
    info->addWidget(message);
    boxLayout()->addWidget(infoContainer);

    inputContainer = new QWidget(box());
    inputContainer->setObjectName(u"inputContainer"_s);
    auto* input = new QVBoxLayout(inputContainer);
    input->setContentsMargins(0, 0, 0, 0);
    // The empty name leaves the object name for the derived dialog to set.
    numberBox = inputBox(QString(), numberPrompt, inputContainer);
    txtKode = inputBox(u"txtKode"_s, u"Booking code"_s, inputContainer);
    btnNext = new QPushButton(u"Next"_s, inputContainer);
    btnNext->setObjectName(u"btnNext"_s);
    input->addWidget(numberBox);
    input->addWidget(txtKode);
    input->addWidget(btnNext);
    boxLayout()->addWidget(inputContainer);

    btnSkip = new QPushButton(box());
    btnSkip->setObjectName(u"btnSkip"_s);
    // next is pure virtual here, so the click runs the derived dialog's own version.
    connect(btnNext, &QPushButton::clicked, this, [this] { next(); });
    connect(btnSkip, &QPushButton::clicked, this, &TravelInfoDialog::skip);
    setButtonSkipTitle(DialogParts::tr(u"skip"_s));
    setAttribute(Qt::WA_TranslucentBackground);
}

TextBox* TravelInfoDialog::inputBox(const QString& name, const QString& prompt, QWidget* parent)
{
    auto* b = new TextBox(parent);
    if (!name.isEmpty())
        b->setObjectName(name);
    b->setPrompt(prompt);
    KeyboardTarget::setKeyboardOnly(b, InfoActions::virtualKeyboardInUse());
    connect(b, &TextBox::tapped, this, [b] { InfoActions::openKeyboardPopUp(b); });
    return b;
}

void TravelInfoDialog::setButtonSkipTitle(const QString& title)
{
    m_skipTitle = title;
    btnSkip->setText(title);
}

void TravelInfoDialog::setCurrentState(const QString& state)
{
    m_state = state;
    // The constructor never calls this: m_state starts as inputState, which matches the input
    // group being visible from the start.
    inputContainer->setVisible(state == inputState);
}

std::optional<QString> TravelInfoDialog::typedNumber(const QString& alert)
{
    InfoActions::closeKeyboardPopUp();
    if (numberBox->text().isEmpty()) {
        InfoActions::showAlert(alert);
        return std::nullopt;
    }
    return numberBox->text();
}

void TravelInfoDialog::openDialog()
{
    // The title is reset on each call, even when the dialog is already open, so a custom skip
    // title has to be set after opening.
    setButtonSkipTitle(DialogParts::tr(u"skip"_s));
    if (!isOpen())
        open(rootContainer(), true);
}

void TravelInfoDialog::done()
{
    InfoActions::closeKeyboardPopUp();
    close(true);
}

void TravelInfoDialog::skip()
{
    InfoActions::closeKeyboardPopUp();
    close(false);
}

// The commit flag is ignored: the control bar comes back after done and after skip alike.
void TravelInfoDialog::closing(bool)
{
    InfoActions::setControlBarShown(true);
}
