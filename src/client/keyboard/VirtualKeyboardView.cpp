/*
 * Puts an in-layout VirtualKeyboardPanel into a widget and passes its text, settings and page
 * through to it, keeping no copy of them. The panel's done and send signals become events for the
 * host. Showing the widget computes the key size once and then reports SHOW; closing hides it
 * first and then reports onClosed, so listeners find it already hidden.
 */
#include "client/keyboard/VirtualKeyboardView.h"

#include "foundation/event/PopUpEvent.h"
#include "foundation/event/VirtualKeyboardEvent.h"
#include "client/keyboard/VirtualKeyboardPanel.h"

#include <QBoxLayout>
#include <QLineEdit>

VirtualKeyboardView::VirtualKeyboardView(QWidget* parent)
    : QWidget(parent), m_panel(new VirtualKeyboardPanel(VirtualKeyboardPanel::Kind::InLayout, this))
{
    hide();
    setAttribute(Qt::WA_NoSystemBackground);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_panel);
    connect(m_panel, &VirtualKeyboardPanel::donePressed, this, &VirtualKeyboardView::done);
    connect(m_panel, &VirtualKeyboardPanel::sendPressed, this,
            [this] { dispatchEvent(VirtualKeyboardEvent(VirtualKeyboardEvent::onProcessSend)); });
    // The notifier lasts only as long as `m_fontNotifier` holds it, and it does not run for the
    // value already set, hence the direct call after it.
    m_fontNotifier = fontSize.addNotifier([this] { m_panel->setKeyFontSize(fontSize.value()); });
    m_panel->setKeyFontSize(fontSize.value());
}

// Runs on each show but computes only once per panel. `fontSize` is static, so setting it here
// changes the labels of every in-layout keyboard: a button height of 50 and a row height of 60
// give min(25, 30) = 25.
void VirtualKeyboardView::creationComplete()
{
    if (m_panel->keySizeComputed())
        return;
    const QSize s = size().isValid() && !size().isEmpty() ? size() : sizeHint();
    m_panel->computeKeySize(s.width(), s.height());
    // Half the key's height, of the keys as tall as the rows below the input line are.
    fontSize = qMin(m_panel->buttonHeight() / 2, m_panel->keyRowHeight(s.height()) / 2);
}

void VirtualKeyboardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    creationComplete();
    dispatchEvent(Event(SHOW));
}

void VirtualKeyboardView::closeDialog()
{
    // isHidden() is about the widget's own hidden flag, so this still closes a keyboard whose
    // parent is not visible.
    if (isHidden())
        return;
    hide();
    dispatchEvent(PopUpEvent(VirtualKeyboardEvent::onClosed, false));
}

void VirtualKeyboardView::done()
{
    // Read before hide(), so nothing that runs on hiding can alter the text reported.
    const QString text = m_panel->textInput()->text();
    hide();
    dispatchEvent(PopUpEvent(VirtualKeyboardEvent::onClosed, true,
                             QVariantMap{{QStringLiteral("text"), text}}));
}

QLineEdit* VirtualKeyboardView::textInput() const
{
    return m_panel->textInput();
}
QWidget* VirtualKeyboardView::keyboarContainer() const
{
    return m_panel->keyboarContainer();
}
QAbstractButton* VirtualKeyboardView::btSend() const
{
    return m_panel->btSend();
}
void VirtualKeyboardView::setInputTarget(QObject* target)
{
    m_panel->setInputTarget(target);
}
QObject* VirtualKeyboardView::textInputTarget() const
{
    return m_panel->textInputTarget();
}
QString VirtualKeyboardView::enterText() const
{
    return m_panel->enterText();
}
void VirtualKeyboardView::setEnterText(const QString& text)
{
    m_panel->setEnterText(text);
}
QString VirtualKeyboardView::prompt() const
{
    return m_panel->prompt();
}
void VirtualKeyboardView::setPrompt(const QString& prompt)
{
    m_panel->setPrompt(prompt);
}
bool VirtualKeyboardView::displayAsPassword() const
{
    return m_panel->displayAsPassword();
}
void VirtualKeyboardView::setDisplayAsPassword(bool on)
{
    m_panel->setDisplayAsPassword(on);
}
bool VirtualKeyboardView::displaySendButton() const
{
    return m_panel->displaySendButton();
}
void VirtualKeyboardView::setDisplaySendButton(bool on)
{
    m_panel->setDisplaySendButton(on);
}
int VirtualKeyboardView::maxChars() const
{
    return m_panel->maxChars();
}
// Gives 50 until the key size is computed, which happens at the first show at the latest.
int VirtualKeyboardView::buttonWidth() const
{
    return m_panel->buttonWidth();
}
int VirtualKeyboardView::buttonHeight() const
{
    return m_panel->buttonHeight();
}
QString VirtualKeyboardView::currentState() const
{
    return m_panel->currentState();
}
void VirtualKeyboardView::setCurrentState(const QString& page)
{
    m_panel->setCurrentState(page);
}
