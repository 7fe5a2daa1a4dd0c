#include "client/components/KeyNavigator.h"

#include "client/components/OverlayCache.h"
#include "client/skins/Theme.h"
#include "client/views/PopUpContainer.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

#include <limits>

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

bool isTextInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The widget's own focus area: the whole widget, or the top part a row names (its header,
// above the buttons and nested rows it holds).
QRect ownArea(const QWidget* w)
{
    QRect r = w->rect();
    const QVariant h = w->property("focusHeight");
    if (h.isValid() && h.toInt() > 0)
        r.setHeight(qMin(r.height(), h.toInt()));
    return r;
}

// What a key changes in a control that moves by arrows itself; invalid for the others.
QVariant cursorOf(QWidget* w, int key)
{
    if (auto* v = qobject_cast<QAbstractItemView*>(w))
        return QVariant::fromValue(QPersistentModelIndex(v->currentIndex()));
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return key == Qt::Key_Left || key == Qt::Key_Right ? QVariant(e->cursorPosition())
                                                           : QVariant();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return e->textCursor().position();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->textCursor().position();
    if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        const bool along = s->orientation() == Qt::Horizontal
                               ? key == Qt::Key_Left || key == Qt::Key_Right
                               : key == Qt::Key_Up || key == Qt::Key_Down;
        return along ? QVariant(s->value()) : QVariant();
    }
    if (auto* t = qobject_cast<QTabBar*>(w))
        return key == Qt::Key_Left || key == Qt::Key_Right ? QVariant(t->currentIndex())
                                                           : QVariant();
    return {};
}

QScrollArea* scrollAreaOf(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p); a && a->widget() && a->widget()->isAncestorOf(w))
            return a;
    return nullptr;
}

bool takesFocus(const QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
        w->isWindow() || w->focusProxy() || qobject_cast<const QScrollBar*>(w))
        return false;
    // A scroll area holds controls; it is not one (lists and text areas are).
    return !qobject_cast<const QScrollArea*>(w);
}

// Whatever lies at the point of the window is the widget or inside it.
bool hits(const QWidget* w, QPoint inWindow)
{
    QWidget* hit = w->window()->childAt(inWindow);
    return hit && (hit == w || w->isAncestorOf(hit));
}

} // namespace

// The focus frame: drawn by the theme over the control with the focus, never taking a tap.
// Over a moving picture it is repainted with every frame: it is drawn once and kept.
class KeyNavigator::Frame : public QWidget
{
public:
    explicit Frame(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        OverlayCache::attach(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        Theme::drawFocusFrame(p, rect());
    }
};

KeyNavigator* KeyNavigator::instance()
{
    static QPointer<KeyNavigator> s;
    if (!s) {
        s = new KeyNavigator;
        qApp->installEventFilter(s);
    }
    return s;
}

KeyNavigator::KeyNavigator() : QObject(qApp)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        m_reveal = now;
        // A keyboard opened anew starts with no key under the cursor.
        if (keyArea(now) != keyArea(old)) {
            m_keyCursor = nullptr;
            m_keyRect = QRect();
        }
        scheduleFrame();
    });
}

void KeyNavigator::addLayer(QWidget* layer)
{
    if (layer && !m_layers.contains(layer))
        m_layers.append(layer);
}

QWidget* KeyNavigator::frame() const
{
    return m_frame;
}

bool KeyNavigator::navigable(const QWidget* w)
{
    if (!takesFocus(w))
        return false;
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
        if (!v->model() || v->model()->rowCount(v->rootIndex()) == 0)
            return false;
    const QWidget* win = w->window();
    const QRect seen = w->visibleRegion().boundingRect() & ownArea(w);
    if (!seen.isEmpty())
        return hits(w, w->mapTo(win, seen.center()));
    // Scrolled out of its scroll area: reachable when the area itself is.
    const QScrollArea* area = scrollAreaOf(w);
    if (!area || !area->viewport()->isVisible())
        return false;
    const QRect port = area->viewport()->visibleRegion().boundingRect();
    return !port.isEmpty() && hits(area->viewport(), area->viewport()->mapTo(win, port.center()));
}

QWidget* KeyNavigator::firstIn(QWidget* scope)
{
    if (!scope)
        return nullptr;
    QWidget* relaxed = nullptr;
    for (QWidget* w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain()) {
        if (!scope->isAncestorOf(w))
            continue;
        if (navigable(w))
            return w;
        if (!relaxed && takesFocus(w))
            relaxed = w;
    }
    // Laid out but not yet placed (a panel on its first showing): the first that takes focus.
    return relaxed;
}

QWidget* KeyNavigator::scopeOf(QWidget* w)
{
    PopUpContainer* top = PopUpContainer::topmost();
    if (top && top->isModal() && top->isVisible())
        return top;
    return w ? w->window() : nullptr;
}

QRect KeyNavigator::focusRect(QWidget* w)
{
    QWidget* win = w->window();
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->currentIndex().isValid()) {
        const QRect row = v->visualRect(v->currentIndex()) & v->viewport()->rect();
        if (!row.isEmpty())
            return QRect(v->viewport()->mapTo(win, row.topLeft()), row.size());
    }
    const QRect own = ownArea(w);
    return QRect(w->mapTo(win, own.topLeft()), own.size());
}

// The candidate nearest to src in the arrow's direction; one in line with src comes first.
static QWidget* nearest(const QRect& src, const QList<QWidget*>& candidates, int key)
{
    QWidget* best = nullptr;
    bool bestInBeam = false;
    qint64 bestScore = std::numeric_limits<qint64>::max();
    for (QWidget* c : candidates) {
        const QRect d = KeyNavigator::focusRect(c);
        // Left, top, right and bottom edges as half-open ranges.
        const int sl = src.left(), st = src.top(), sr = sl + src.width(), sb = st + src.height();
        const int dl = d.left(), dt = d.top(), dr = dl + d.width(), db = dt + d.height();
        bool ahead = false, beam = false;
        qint64 major = 0, minor = 0;
        switch (key) {
        case Qt::Key_Left:
            ahead = (sr > dr || sl >= dr) && sl > dl;
            beam = dt < sb && db > st;
            major = sl - dr;
            minor = (st + sb) / 2 - (dt + db) / 2;
            break;
        case Qt::Key_Right:
            ahead = (sl < dl || sr <= dl) && sr < dr;
            beam = dt < sb && db > st;
            major = dl - sr;
            minor = (st + sb) / 2 - (dt + db) / 2;
            break;
        case Qt::Key_Up:
            ahead = (sb > db || st >= db) && st > dt;
            beam = dl < sr && dr > sl;
            major = st - db;
            minor = (sl + sr) / 2 - (dl + dr) / 2;
            break;
        default:
            ahead = (st < dt || sb <= dt) && sb < db;
            beam = dl < sr && dr > sl;
            major = dt - sb;
            minor = (sl + sr) / 2 - (dl + dr) / 2;
            break;
        }
        if (!ahead)
            continue;
        major = qMax<qint64>(0, major);
        const qint64 score = 13 * major * major + minor * minor;
        // A control in line with the focus comes before one off to the side.
        if ((beam && !bestInBeam) || (beam == bestInBeam && score < bestScore)) {
            best = c;
            bestInBeam = beam;
            bestScore = score;
        }
    }
    return best;
}

bool KeyNavigator::move(QWidget* from, int key)
{
    QWidget* scope = scopeOf(from);
    if (!scope)
        return false;
    if (!from || !navigable(from) || !(from == scope || scope->isAncestorOf(from))) {
        QWidget* first = firstIn(scope);
        if (first)
            first->setFocus(Qt::OtherFocusReason);
        return first;
    }
    QList<QWidget*> candidates;
    for (QWidget* c : scope->findChildren<QWidget*>())
        if (c != from && !c->isAncestorOf(from) && navigable(c))
            candidates.append(c);
    QWidget* best = nearest(focusRect(from), candidates, key);
    if (!best)
        return false;
    best->setFocus(Qt::OtherFocusReason);
    return true;
}

bool KeyNavigator::activate(QWidget* focus)
{
    if (auto* b = qobject_cast<QAbstractButton*>(focus)) {
        b->click();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(focus)) {
        combo->showPopup();
        return true;
    }
    if (auto* v = qobject_cast<QAbstractItemView*>(focus)) {
        const QModelIndex index = v->currentIndex();
        if (!index.isValid())
            return false;
        // A row that paints controls of its own takes the key first, then the list's tap.
        QStyleOptionViewItem option;
        option.initFrom(v->viewport());
        option.rect = v->visualRect(index);
        option.widget = v;
        option.state |= QStyle::State_HasFocus;
        if (v->selectionModel() && v->selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QAbstractItemDelegate* delegate = v->itemDelegateForIndex(index);
        if (delegate && delegate->editorEvent(&key, v->model(), option, index))
            return true;
        if (v->selectionModel() && v->selectionMode() != QAbstractItemView::NoSelection)
            v->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        Q_EMIT v->clicked(index);
        return true;
    }
    return false;
}

QWidget* KeyNavigator::keyArea(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->property("keyCursor").toBool())
            return w;
    return nullptr;
}

QAbstractButton* KeyNavigator::keyCursor() const
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* area = keyArea(focus);
    if (!m_keyCursor || !area || !area->isAncestorOf(m_keyCursor) || !m_keyCursor->isVisible())
        return nullptr;
    return m_keyCursor;
}

bool KeyNavigator::keyAreaPress(QWidget* area, QWidget* focus, int key)
{
    if (isEnter(key)) {
        QAbstractButton* k = keyCursor();
        if (!k || !k->isEnabled())
            return false;
        k->click();
        scheduleFrame();
        return true;
    }
    QList<QWidget*> keys;
    for (QAbstractButton* b : area->findChildren<QAbstractButton*>())
        if (b != m_keyCursor && b->isVisible() && b->isEnabled())
            keys.append(b);
    // From the key under the cursor, else from where it last stood, else from the text.
    QRect from = m_keyRect;
    if (QAbstractButton* k = keyCursor())
        from = focusRect(k);
    else if (!m_keyCursor || from.isEmpty())
        from = focusRect(focus);
    if (auto* next = qobject_cast<QAbstractButton*>(nearest(from, keys, key))) {
        m_keyCursor = next;
        m_keyRect = focusRect(next);
    }
    scheduleFrame();
    return true;
}

bool KeyNavigator::keyPress(QWidget* focus, QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    const int key = event->key();
    // An on-screen keyboard keeps the focus in its text: the keys move a cursor over its keys.
    if (QWidget* area = keyArea(focus); area && (isArrow(key) || isEnter(key)))
        return keyAreaPress(area, focus, key);
    if (isEnter(key))
        return !isTextInput(focus) && activate(focus);
    if (!isArrow(key))
        return false;
    if (const QVariant before = cursorOf(focus, key); before.isValid()) {
        // The control moves by itself first (a list by its model); at its end the focus
        // leaves it.
        QKeyEvent copy(event->type(), key, event->modifiers(), event->text());
        static_cast<QObject*>(focus)->event(&copy);
        if (cursorOf(focus, key) != before)
            return true;
    }
    if (move(focus, key))
        return true;
    // Nothing lies that way: a button stays put, a page may still scroll.
    return qobject_cast<QAbstractButton*>(focus) || qobject_cast<QAbstractItemView*>(focus);
}

bool KeyNavigator::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        QWidget* focus = QApplication::focusWidget();
        if (watched == focus && !QApplication::activePopupWidget())
            return keyPress(focus, static_cast<QKeyEvent*>(event));
        break;
    }
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
        m_reveal = nullptr;
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (!event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (m_layers.contains(w)) {
                const bool shown = event->type() == QEvent::Show;
                QPointer<QWidget> layer(w);
                QMetaObject::invokeMethod(
                    this,
                    [this, layer, shown] {
                        if (!layer)
                            return;
                        if (shown)
                            enter(layer);
                        else
                            leave(layer);
                    },
                    Qt::QueuedConnection);
            }
        }
        Q_FALLTHROUGH();
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
        if (m_frame && watched != m_frame && watched->isWidgetType()) {
            QWidget* focus = QApplication::focusWidget();
            auto* w = static_cast<QWidget*>(watched);
            if (focus && (w == focus || w->isAncestorOf(focus) || w->parentWidget() == focus))
                scheduleFrame();
        }
        break;
    default:
        break;
    }
    return false;
}

void KeyNavigator::enter(QWidget* layer)
{
    if (!layer->isVisible())
        return;
    QWidget* focus = QApplication::focusWidget();
    for (qsizetype i = m_opened.size() - 1; i >= 0; --i)
        if (m_opened[i].layer == layer || !m_opened[i].layer)
            m_opened.removeAt(i);
    m_opened.append(Opened{layer, focus && !layer->isAncestorOf(focus) ? focus : nullptr});
    // A modal pop-up above keeps the focus; the layer gets it when the pop-up closes.
    if (focus && layer->isAncestorOf(focus))
        return;
    if (PopUpContainer* top = PopUpContainer::topmost(); top && top->isModal())
        return;
    if (QWidget* first = firstIn(layer))
        first->setFocus(Qt::OtherFocusReason);
}

void KeyNavigator::leave(QWidget* layer)
{
    QPointer<QWidget> before;
    bool found = false;
    for (qsizetype i = m_opened.size() - 1; i >= 0; --i) {
        if (m_opened[i].layer == layer) {
            before = m_opened[i].before;
            m_opened.removeAt(i);
            found = true;
        }
    }
    if (!found)
        return;
    QWidget* focus = QApplication::focusWidget();
    // The focus already went into a layer or pop-up that opened meanwhile: it stays there.
    for (const Opened& o : m_opened)
        if (o.layer && o.layer->isVisible() && focus && o.layer->isAncestorOf(focus) &&
            o.before != focus)
            return;
    if (PopUpContainer* top = PopUpContainer::topmost(); top && focus && top->isAncestorOf(focus))
        return;
    if (before && navigable(before)) {
        before->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (qsizetype i = m_opened.size() - 1; i >= 0; --i) {
        if (m_opened[i].layer && m_opened[i].layer->isVisible()) {
            if (QWidget* first = firstIn(m_opened[i].layer)) {
                first->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    if (focus && !navigable(focus))
        if (QWidget* first = firstIn(scopeOf(focus)))
            first->setFocus(Qt::OtherFocusReason);
}

void KeyNavigator::scheduleFrame()
{
    if (m_frameQueued)
        return;
    m_frameQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_frameQueued = false;
            placeFrame();
        },
        Qt::QueuedConnection);
}

void KeyNavigator::placeFrame()
{
    QWidget* focus = QApplication::focusWidget();
    if (!takesFocus(focus)) {
        if (m_frame)
            m_frame->hide();
        return;
    }
    // On a keyboard, the frame stands on the key under the cursor.
    if (QAbstractButton* k = keyCursor())
        focus = k;
    // A control that got the focus scrolls into view, again while its panel grows under it,
    // until it shows whole or the pointer scrolls.
    if (m_reveal == focus) {
        for (QScrollArea* a = scrollAreaOf(focus); a; a = scrollAreaOf(a))
            a->ensureWidgetVisible(focus, 0, 0);
        if (focus->visibleRegion().boundingRect() == focus->rect())
            m_reveal = nullptr;
    }
    QWidget* win = focus->window();
    if (!m_frame)
        m_frame = new Frame(win);
    else if (m_frame->parentWidget() != win)
        m_frame->setParent(win);
    // Only the part of the control that shows, so the frame never lies over another panel.
    QRect r = focusRect(focus);
    const QRect seen = focus->visibleRegion().boundingRect();
    if (!seen.isEmpty() && !qobject_cast<QAbstractItemView*>(focus))
        r &= QRect(focus->mapTo(win, seen.topLeft()), seen.size());
    constexpr int m = 4;
    r = r.adjusted(-m, -m, m, m) & win->rect();
    if (r.isEmpty()) {
        m_frame->hide();
        return;
    }
    if (m_frame->geometry() != r)
        m_frame->setGeometry(r);
    const QObjectList& siblings = win->children();
    if (siblings.isEmpty() || siblings.last() != m_frame)
        m_frame->raise();
    if (m_frame->isHidden())
        m_frame->show();
}
