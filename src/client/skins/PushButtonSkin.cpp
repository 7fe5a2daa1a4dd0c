/*
 * Paints a gradient button with an icon, an optional label and either a rounded or a circular
 * shape. The derived looks choose icon, shape and "up" opacity, while the state names come from
 * ButtonSkin. A state change only asks for a repaint; paint() then derives both opacities from the
 * stored state.
 */
#include "client/skins/PushButtonSkin.h"

#include "client/skins/ButtonSkin.h"
#include "client/skins/Theme.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

PushButtonSkin::PushButtonSkin(IconButton::Icon icon, bool ellipse, QAbstractButton* host)
    : m_icon(icon), m_ellipse(ellipse)
{
    // The host may be null here; one can be attached later through the same call.
    setHostComponent(host);
}

PushButtonSkin::~PushButtonSkin() = default;

QString PushButtonSkin::stateOf(const QAbstractButton* host)
{
    return ButtonSkin::state(host);
}

void PushButtonSkin::setCurrentState(const QString& state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (m_host)
        m_host->update();
}

qreal PushButtonSkin::baseStopOpacity() const
{
    // Only "up" can be set per look; "over" and "down" share 0.7.
    if (m_state == QLatin1String("up"))
        return m_upOpacity;
    return m_state == QLatin1String("disabled") ? 0.3 : 0.7;
}

qreal PushButtonSkin::contentOpacity() const
{
    return m_state == QLatin1String("disabled") ? 0.5 : 1.0;
}

void PushButtonSkin::paint()
{
    QAbstractButton* b = m_host;
    QPainter p(b);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(b->rect()).adjusted(1, 1, -1, -1);
    if (m_ellipse) {
        const qreal side = qMin(r.width(), r.height());
        // Shrinks the area to a centred square, so the ellipse is a circle: 100 x 40 becomes 40 x
        // 40. The content below is laid out in that square too.
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    QPainterPath shape;
    if (m_ellipse)
        shape.addEllipse(r);
    else
        shape.addRoundedRect(r, CORNER_RADIUS, CORNER_RADIUS);

    QColor top = Theme::accent().lighter(120);
    // The opacity applies to the upper gradient stop alone; the lower one keeps its own, so states
    // differ mostly towards the top.
    top.setAlphaF(baseStopOpacity());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, Theme::accent().darker(150));
    p.fillPath(shape, g);
    if (b->hasFocus()) {
        p.setPen(QPen(Theme::text(), 2));
        p.drawPath(shape);
    }

    // The content group.
    p.setOpacity(contentOpacity());
    const bool labelled = !b->text().isEmpty();
    // In an area of 100 x 40 an unlabelled icon is 32 wide and centred. With a label it is 24
    // wide, 6 from the left, and the text starts at 34, leaving a gap of 4.
    const qreal side = qMin(r.width(), r.height()) * (labelled ? 0.6 : 0.8);
    const QRectF box(r.left() + (labelled ? 6 : (r.width() - side) / 2),
                     r.center().y() - side / 2, side, side);
    IconButton::paintIcon(p, m_icon, box, Theme::text());
    if (!b->icon().isNull()) {
        // The host's own icon goes over the middle half of the drawn one, adding to it and not
        // replacing it.
        const int px = int(side * 0.5);
        p.drawPixmap(box.center() - QPointF(px / 2.0, px / 2.0), b->icon().pixmap(px, px));
    }
    if (labelled) {
        p.setPen(Theme::text());
        p.setFont(b->font());
        p.drawText(r.adjusted(box.width() + 10, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   b->text());
    }
}
