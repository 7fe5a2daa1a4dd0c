/*
 * Gives a button the look of a keyboard key from outside, without subclassing it. The constructor
 * installs the skin as the host's event filter, and the filter answers the host's paint events
 * with paint(). That method asks state() for a state name, turns it into colours through look()
 * and draws the whole key. The button's condition is read afresh at each paint, so a change in it
 * shows at the host's next repaint.
 */
#include "client/skins/VirtualKeyboardButtonSkin.h"

#include "client/skins/Theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
QColor keyTop()
{
    return QColor(0x3a, 0x45, 0x58);
}
QColor keyBottom()
{
    return QColor(0x26, 0x2e, 0x3b);
}
} // namespace

VirtualKeyboardButtonSkin::VirtualKeyboardButtonSkin(QAbstractButton* host)
    : QObject(host), m_host(host)
{
    // A larger minimum already set on the host is kept: one of 100 x 40 becomes 100 x 60.
    host->setMinimumSize(qMax(host->minimumWidth(), MIN_WIDTH),
                         qMax(host->minimumHeight(), MIN_HEIGHT));
    // With WA_Hover the host is repainted when the mouse enters or leaves, which lets "over"
    // appear and go without another trigger.
    host->setAttribute(Qt::WA_Hover);
    host->installEventFilter(this);
}

void VirtualKeyboardButtonSkin::setAccent(bool on)
{
    m_accent = on;
    if (m_host)
        m_host->update();
}

QString VirtualKeyboardButtonSkin::state(const QAbstractButton* host)
{
    QString s;
    // The order of the tests is the precedence: disabled beats down, and down beats over. A
    // checked key held under the mouse gives "downAndSelected".
    if (!host->isEnabled())
        s = QStringLiteral("disabled");
    else if (host->isDown())
        s = QStringLiteral("down");
    else if (host->underMouse())
        s = QStringLiteral("over");
    else
        s = QStringLiteral("up");
    if (host->isChecked())
        s += QStringLiteral("AndSelected");
    return s;
}

VirtualKeyboardButtonSkin::Look VirtualKeyboardButtonSkin::look(const QString& state)
{
    Look l{keyTop(), 1.0};
    const QColor red(255, 0, 0);
    if (state == QLatin1String("over")) {
        l.firstStop.setAlphaF(0.4);
    } else if (state == QLatin1String("down")) {
        l.firstStop = red;
    } else if (state == QLatin1String("disabled")) {
        l.firstStop.setAlphaF(0.3);
        l.labelAlpha = 0.5;
    } else if (state == QLatin1String("upAndSelected") ||
               state == QLatin1String("overAndSelected") ||
               state == QLatin1String("downAndSelected")) {
        l.firstStop = red;
    }
    return l;
}

bool VirtualKeyboardButtonSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Paint) {
        // Returning true afterwards ends the event here; passed on, it would let the button draw
        // its own face over the key.
        paint();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void VirtualKeyboardButtonSkin::paint()
{
    QAbstractButton* b = m_host;
    QPainter p(b);
    p.setRenderHint(QPainter::Antialiasing);
    // The bottom inset leaves room for the shadow, which lies 2 lower. On an 80 x 60 host the key
    // runs from 2 to 57 and the shadow ends at 59.
    const QRectF r = QRectF(b->rect()).adjusted(2, 2, -2, -3);
    const qreal radius = qMin<qreal>(12, r.height() / 4);
    const QString st = state(b);
    Look l = look(st);

    QColor bottom = keyBottom();
    if (m_accent && !st.startsWith(QLatin1String("down"))) {
        // The accent changes the colour but keeps the state's opacity, so "over" stays at 0.4.
        // Down states are left out and keep their red.
        const qreal a = l.firstStop.alphaF();
        l.firstStop = Theme::accent().lighter(115);
        l.firstStop.setAlphaF(a);
        bottom = Theme::accent().darker(140);
    }
    if (st.startsWith(QLatin1String("disabled")))
        bottom.setAlphaF(0.5);

    // A soft shadow under the key, then the key itself.
    QPainterPath shadow;
    shadow.addRoundedRect(r.translated(0, 2), radius, radius);
    p.fillPath(shadow, QColor(0, 0, 0, 90));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, l.firstStop);
    g.setColorAt(1, bottom);
    QPainterPath key;
    key.addRoundedRect(r, radius, radius);
    p.fillPath(key, g);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawPath(key);

    // iconDisplay, then labelDisplay, centred together.
    p.setOpacity(l.labelAlpha);
    QRectF area = r.adjusted(8, 4, -8, -4);
    if (!b->icon().isNull()) {
        // For an 80 x 60 host the area is 60 x 47, so the icon gets a side of 28.
        const int side = int(qMin(area.height(), area.width()) * 0.6);
        const QPixmap pm = b->icon().pixmap(side, side);
        p.drawPixmap(QPointF(area.center().x() - side / 2.0, area.center().y() - side / 2.0), pm);
    }
    const QString text = b->text();
    if (text.isEmpty())
        return;
    QFont f = b->font();
    // pixelSize() is -1 for a font sized in points, and 24 is used then. With an area height of 47
    // the cap is 29, so 24 stands.
    int px = qMax(8, qMin(f.pixelSize() > 0 ? f.pixelSize() : 24, int(area.height() * 0.62)));
    f.setPixelSize(px);
    // Shrink a long label until it fits the key.
    while (px > 10 && QFontMetrics(f).horizontalAdvance(text) > area.width()) {
        // Shrinking ends once the size is 10 or less, so 24 stops at 10 at the latest; a label
        // still too wide is drawn at that size.
        px -= 2;
        f.setPixelSize(px);
    }
    p.setFont(f);
    p.setPen(Theme::text());
    p.drawText(area, Qt::AlignCenter, text);
}
