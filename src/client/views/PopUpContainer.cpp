#include "client/views/PopUpContainer.h"

#include "client/skins/Theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>

namespace {
QPointer<QWidget>& root()
{
    static QPointer<QWidget> r;
    return r;
}

// Open pop-ups, oldest first.
QList<QPointer<PopUpContainer>>& openStack()
{
    static QList<QPointer<PopUpContainer>> s;
    return s;
}

bool isKeyEvent(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}
} // namespace

PopUpContainer::PopUpContainer(QWidget* parent)
    : QWidget(parent), m_box(new QFrame(this)), m_boxLayout(new QVBoxLayout(m_box))
{
    hide();
    setAttribute(Qt::WA_NoSystemBackground);
    m_box->setObjectName(QStringLiteral("popUpBox"));
    m_box->setStyleSheet(QStringLiteral("#popUpBox { background: %1; border: 2px solid %2;"
                                        " border-radius: 18px; }"
                                        " QLabel { color: %3; background: transparent; }")
                             .arg(Theme::css(Theme::surface()), Theme::css(Theme::border()),
                                  Theme::css(Theme::text())));
    m_box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_boxLayout->setContentsMargins(48, 40, 48, 40);
    m_boxLayout->setSpacing(28);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(40, 40, 40, 40);
    outer->addWidget(m_box, 0, 0, Qt::AlignCenter);
    m_box->installEventFilter(this);
}

PopUpContainer::~PopUpContainer()
{
    if (m_open)
        qApp->removeEventFilter(this);
    openStack().removeAll(QPointer<PopUpContainer>(this));
}

void PopUpContainer::setRootContainer(QWidget* r)
{
    root() = r;
}

QWidget* PopUpContainer::rootContainer()
{
    return root();
}

PopUpContainer* PopUpContainer::topmost()
{
    const auto& stack = openStack();
    for (qsizetype i = stack.size() - 1; i >= 0; --i)
        if (stack[i] && stack[i]->isOpen())
            return stack[i];
    return nullptr;
}

void PopUpContainer::open(QWidget* owner, bool modal)
{
    if (m_open || !owner)
        return;
    opening();
    m_open = true;
    m_modal = modal;
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    if (parentWidget() != owner)
        setParent(owner);
    owner->installEventFilter(this);
    setGeometry(owner->rect());
    openStack().append(this);
    m_focusBefore = QApplication::focusWidget();
    if (modal)
        qApp->installEventFilter(this);
    updateMask();
    show();
    raise();
    if (modal || !m_focusBefore)
        focusContent();
    Q_EMIT opened();
}

void PopUpContainer::close(bool commit, const QVariant& data)
{
    if (!m_open)
        return;
    closing(commit);
    m_open = false;
    if (m_modal)
        qApp->removeEventFilter(this);
    openStack().removeAll(QPointer<PopUpContainer>(this));
    if (m_owner)
        m_owner->removeEventFilter(this);
    hide();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    Q_EMIT closed(commit, data);
    if (m_dropOnClose)
        deleteLater();
}

void PopUpContainer::closeEvent(QCloseEvent* event)
{
    close(false);
    event->accept();
}

bool PopUpContainer::blocks(QObject* receiver) const
{
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w || !m_owner || !(w == m_owner || m_owner->isAncestorOf(w)))
        return false;
    if (w == this || isAncestorOf(w))
        return false;
    // Pop-ups opened after this one lie above it and keep their input.
    const auto& stack = openStack();
    const qsizetype mine =
        stack.indexOf(QPointer<PopUpContainer>(const_cast<PopUpContainer*>(this)));
    for (qsizetype i = mine + 1; i < stack.size(); ++i) {
        if (stack[i] && (w == stack[i] || stack[i]->isAncestorOf(w)))
            return false;
    }
    return true;
}

bool PopUpContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_owner && event->type() == QEvent::Resize && m_open)
        setGeometry(m_owner->rect());
    else if (watched == m_box && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        updateMask();
    else if (m_open && m_modal && isKeyEvent(event->type()) && blocks(watched))
        return true;
    else if (m_open && m_modal && event->type() == QEvent::FocusIn && blocks(watched))
        QMetaObject::invokeMethod(this, &PopUpContainer::focusContent, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void PopUpContainer::focusContent()
{
    const auto children = m_box->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    setFocus(Qt::PopupFocusReason);
}

void PopUpContainer::updateMask()
{
    // Taps outside a non-modal box reach the screen beneath.
    if (m_modal)
        clearMask();
    else
        setMask(QRegion(m_box->geometry()));
}

void PopUpContainer::setBoxWidth(int width)
{
    m_boxWidth = width;
    m_box->setFixedWidth(isVisible() ? qBound(320, this->width() - 80, width) : width);
}

void PopUpContainer::resizeEvent(QResizeEvent* event)
{
    if (m_boxWidth > 0)
        m_box->setFixedWidth(qBound(320, width() - 80, m_boxWidth));
    QWidget::resizeEvent(event);
    updateMask();
}

void PopUpContainer::paintEvent(QPaintEvent*)
{
    if (!m_modal)
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 150));
}

QString PopUpContainer::breakable(const QString& text)
{
    constexpr int run = 24;
    QString out;
    out.reserve(text.size() + text.size() / run);
    int sinceSpace = 0;
    for (QChar c : text) {
        out.append(c);
        sinceSpace = c.isSpace() ? 0 : sinceSpace + 1;
        if (sinceSpace >= run) {
            out.append(QChar(0x200B));
            sinceSpace = 0;
        }
    }
    return out;
}
