/*
 * Wraps the keyboard panel in a full-size pop-up with a dimmed backdrop behind it. The panel owns
 * the text, page and keys; this class sizes and places it, and turns its done and send signals and
 * the pop-up's own opened and closed signals into events for listeners. The backdrop fills the box
 * through the layout, while the panel lies over it and is placed by hand.
 */
#include "client/keyboard/VirtualKeyboardGbl.h"

#include "foundation/event/PopUpEvent.h"
#include "foundation/event/VirtualKeyboardEvent.h"
#include "client/keyboard/VirtualKeyboardPanel.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The dimmed screen above the keys; a tap on it closes the keyboard.
class Backdrop : public QWidget
{
public:
    Backdrop(QWidget* parent, std::function<void()> onTap)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0, 0, 0, 90));
        g.setColorAt(1, QColor(0, 0, 0, 170));
        p.fillRect(rect(), g);
    }
    // Accepting the press makes this widget receive the release; an ignored press would pass on to
    // the parent.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        // A press that is dragged off the backdrop before the release does not close the keyboard.
        if (rect().contains(e->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

VirtualKeyboardGbl::VirtualKeyboardGbl(QWidget* parent)
    : PopUpContainer(parent), m_backdrop(new Backdrop(box(), [this] { closeDialog(); })),
      m_panel(new VirtualKeyboardPanel(VirtualKeyboardPanel::Kind::PopUp, box()))
{
    // The box spans the whole pop-up: backdrop above, keys below.
    box()->setStyleSheet(QStringLiteral("#popUpBox { background: transparent; border: none; }"));
    box()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout()->setContentsMargins(0, 0, 0, 0);
    // No alignment lets the box fill the whole layout cell instead of keeping its preferred size.
    layout()->setAlignment(box(), Qt::Alignment());
    boxLayout()->setContentsMargins(0, 0, 0, 0);
    boxLayout()->setSpacing(0);
    boxLayout()->addWidget(m_backdrop, 1);
    m_panel->raise(); // placed by fitKeyArea, over the backdrop

    // Done closes with commit, and the text goes along as the data that the closed handler puts
    // into its event.
    connect(m_panel, &VirtualKeyboardPanel::donePressed, this, [this] {
        close(true, QVariantMap{{QStringLiteral("text"), m_panel->textInput()->text()}});
    });
    connect(m_panel, &VirtualKeyboardPanel::sendPressed, this,
            [this] { dispatchEvent(VirtualKeyboardEvent(VirtualKeyboardEvent::onProcessSend)); });
    // The key size depends on the pop-up's real width and height, so it is worked out on opening.
    // The open event goes last, when the keys are sized and placed.
    connect(this, &PopUpContainer::opened, this, [this] {
        creationComplete();
        fitKeyArea();
        dispatchEvent(PopUpEvent(PopUpEvent::OPEN));
    });
    connect(this, &PopUpContainer::closed, this, [this](bool commit, const QVariant& data) {
        dispatchEvent(PopUpEvent(VirtualKeyboardEvent::onClosed, commit, data.toMap()));
    });
}

void VirtualKeyboardGbl::creationComplete()
{
    // The keys keep the size of the first opening; later openings and resizes only move the panel.
    if (m_panel->keySizeComputed())
        return;
    // For a height of 1080 the key area is 432, a key is 432 / 4 = 108 high and its font 108 * 45
    // / 100 = 48 pixels.
    m_panel->computeKeySize(width(), height() * KEY_AREA_PERCENT / 100);
    m_panel->setKeyFontSize(m_panel->buttonHeight() * 45 / 100);
}

void VirtualKeyboardGbl::fitKeyArea()
{
    // The key area starts at the top of the lower 40 %; the input and the candidate row sit
    // just above it.
    const QMargins m = m_panel->layout()->contentsMargins();
    const int keysTop = height() - height() * KEY_AREA_PERCENT / 100;
    // Works back from the keys to the panel's top edge. At height 1080 the keys start at 648; with
    // a top margin of 10, a spacing of 8 and a top group of 50, the panel starts at 580.
    const int top =
        keysTop - m.top() - m_panel->layout()->spacing() - m_panel->topGroup()->sizeHint().height();
    // In a very low pop-up the top would be negative; it is then held at 0 and the panel takes the
    // full height.
    m_panel->setGeometry(0, qMax(0, top), width(), height() - qMax(0, top));
}

void VirtualKeyboardGbl::resizeEvent(QResizeEvent* event)
{
    PopUpContainer::resizeEvent(event);
    // No layout manages the panel, so each resize has to place it again.
    fitKeyArea();
}

void VirtualKeyboardGbl::closeDialog()
{
    close(false);
}

// The accessors from here on keep no state of their own: each passes straight to the panel.
QLineEdit* VirtualKeyboardGbl::textInput() const
{
    return m_panel->textInput();
}
QWidget* VirtualKeyboardGbl::keyboarContainer() const
{
    return m_panel->keyboarContainer();
}
QAbstractButton* VirtualKeyboardGbl::btSend() const
{
    return m_panel->btSend();
}
// Also replaces the text in the input with the target's text and moves the focus there.
void VirtualKeyboardGbl::setInputTarget(QObject* target)
{
    m_panel->setInputTarget(target);
}
QObject* VirtualKeyboardGbl::textInputTarget() const
{
    return m_panel->textInputTarget();
}
QString VirtualKeyboardGbl::enterText() const
{
    return m_panel->enterText();
}
void VirtualKeyboardGbl::setEnterText(const QString& text)
{
    m_panel->setEnterText(text);
}
QString VirtualKeyboardGbl::prompt() const
{
    return m_panel->prompt();
}
void VirtualKeyboardGbl::setPrompt(const QString& prompt)
{
    m_panel->setPrompt(prompt);
}
bool VirtualKeyboardGbl::displayAsPassword() const
{
    return m_panel->displayAsPassword();
}
void VirtualKeyboardGbl::setDisplayAsPassword(bool on)
{
    m_panel->setDisplayAsPassword(on);
}
bool VirtualKeyboardGbl::displaySendButton() const
{
    return m_panel->displaySendButton();
}
void VirtualKeyboardGbl::setDisplaySendButton(bool on)
{
    m_panel->setDisplaySendButton(on);
}
int VirtualKeyboardGbl::maxChars() const
{
    return m_panel->maxChars();
}
int VirtualKeyboardGbl::buttonWidth() const
{
    return m_panel->buttonWidth();
}
int VirtualKeyboardGbl::buttonHeight() const
{
    return m_panel->buttonHeight();
}
QString VirtualKeyboardGbl::currentState() const
{
    return m_panel->currentState();
}
// The panel refuses an unknown page name with a warning and stays on its page.
void VirtualKeyboardGbl::setCurrentState(const QString& page)
{
    m_panel->setCurrentState(page);
}
