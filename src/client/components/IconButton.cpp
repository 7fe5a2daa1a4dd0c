/*
 * Draws a round button with a line icon scaled to its size. paintEvent picks the disc's colours
 * from the button's state and then hands its box to paintIcon, which works only from its arguments
 * and the theme. The icons are laid out in units around the box's centre, so they keep their
 * proportions at different sizes.
 */
#include "client/components/IconButton.h"

#include "client/skins/Theme.h"

#include <QPainter>
#include <QPainterPath>

IconButton::IconButton(Icon icon, bool toggle, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon)
{
    // Without toggle the button never becomes checked, so the accent fill stays unused.
    setCheckable(toggle);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(width(), height());
    // The largest centred square less 2 pixels a side, which leaves room for the focus outline: a
    // 40 x 40 button gets a 36 x 36 disc.
    const QRectF box((width() - s) / 2 + 2, (height() - s) / 2 + 2, s - 4, s - 4);
    QColor fill = Theme::surfaceRaised();
    fill.setAlpha(isDown() ? 255 : 200);
    // Replaces the fill chosen above, so a checked button looks the same while pressed.
    if (isChecked())
        fill = Theme::accent();
    p.setPen(hasFocus() ? QPen(Theme::text(), 2) : Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(box);

    paintIcon(p, m_icon, box, isEnabled() ? Theme::text() : Theme::textMuted());
}

void IconButton::paintIcon(QPainter& p, Icon icon, const QRectF& box, const QColor& ink)
{
    // Adds back the 4 pixels paintEvent took off. A box of 36 gives s = 40, a pen of 2.2 and a
    // unit of 6.4.
    const qreal s = qMin(box.width(), box.height()) + 4;
    // Several icons change pen or brush; the matching restore gives the caller its own back, so a
    // case must break, not return.
    p.save();
    p.setPen(QPen(ink, s * 0.055, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    const qreal u = s * 0.16; // icon unit
    // Takes offsets from the centre in icon units, with y growing downwards.
    auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
        p.drawLine(c + QPointF(x1 * u, y1 * u), c + QPointF(x2 * u, y2 * u));
    };
    switch (icon) {
    case Icon::Menu:
        for (int i = -1; i <= 1; ++i)
            line(-1.3, i * 0.8, 1.3, i * 0.8);
        break;
    case Icon::Guide:
        // The corner radius is in pixels and does not scale with the icon.
        p.drawRoundedRect(QRectF(c.x() - 1.4 * u, c.y() - 1.2 * u, 2.8 * u, 2.6 * u), 3, 3);
        line(-1.4, -0.4, 1.4, -0.4);
        line(-0.6, -1.7, -0.6, -0.9);
        line(0.6, -1.7, 0.6, -0.9);
        break;
    case Icon::Chat: {
        QPainterPath path;
        path.addRoundedRect(QRectF(c.x() - 1.5 * u, c.y() - 1.2 * u, 3 * u, 2 * u), 6, 6);
        // The tail starts and ends on the bubble's lower edge, -1.2 + 2 = 0.8 units below the
        // centre.
        path.moveTo(c + QPointF(-0.6 * u, 0.8 * u));
        path.lineTo(c + QPointF(-1.0 * u, 1.6 * u));
        path.lineTo(c + QPointF(0.1 * u, 0.8 * u));
        p.drawPath(path);
        break;
    }
    case Icon::Settings:
        p.drawEllipse(c, 0.6 * u, 0.6 * u);
        for (int i = 0; i < 8; ++i) {
            // Eight teeth, 45 degrees apart, running from the outer circle's radius of 1.05 out to
            // 1.5.
            const qreal a = i * M_PI / 4;
            line(std::cos(a) * 1.05, std::sin(a) * 1.05, std::cos(a) * 1.5, std::sin(a) * 1.5);
        }
        p.drawEllipse(c, 1.05 * u, 1.05 * u);
        break;
    case Icon::User:
        p.drawEllipse(c + QPointF(0, -0.7 * u), 0.65 * u, 0.65 * u);
        // Half a turn from three o'clock draws only the upper half of the ellipse, as shoulders
        // under the head.
        p.drawArc(QRectF(c.x() - 1.3 * u, c.y() + 0.2 * u, 2.6 * u, 2.4 * u), 0, 180 * 16);
        break;
    case Icon::Search:
        p.drawEllipse(c + QPointF(-0.3 * u, -0.3 * u), 0.95 * u, 0.95 * u);
        // Begins at the rim: on the diagonal the circle reaches -0.3 + 0.95 * 0.707, about 0.37.
        line(0.4, 0.4, 1.3, 1.3);
        break;
    case Icon::Play:
    case Icon::Live: {
        p.setBrush(ink);
        QPolygonF tri{c + QPointF(-0.7 * u, -1.1 * u), c + QPointF(1.2 * u, 0),
                      c + QPointF(-0.7 * u, 1.1 * u)};
        p.drawPolygon(tri);
        // Live is the play triangle with a dot in the danger colour at its upper right.
        if (icon == Icon::Live) {
            p.setPen(Qt::NoPen);
            p.setBrush(Theme::danger());
            p.drawEllipse(c + QPointF(1.3 * u, -1.3 * u), 0.45 * u, 0.45 * u);
        }
        break;
    }
    case Icon::Stop:
        p.setBrush(ink);
        p.drawRect(QRectF(c.x() - 0.9 * u, c.y() - 0.9 * u, 1.8 * u, 1.8 * u));
        break;
    case Icon::Pause:
        line(-0.5, -1.0, -0.5, 1.0);
        line(0.5, -1.0, 0.5, 1.0);
        break;
    case Icon::Share:
        p.drawEllipse(c + QPointF(-1.0 * u, 0), 0.35 * u, 0.35 * u);
        p.drawEllipse(c + QPointF(1.0 * u, -0.9 * u), 0.35 * u, 0.35 * u);
        p.drawEllipse(c + QPointF(1.0 * u, 0.9 * u), 0.35 * u, 0.35 * u);
        line(-0.7, -0.15, 0.7, -0.75);
        line(-0.7, 0.15, 0.7, 0.75);
        break;
    case Icon::Detail:
        p.drawEllipse(c, 1.3 * u, 1.3 * u);
        line(0, -0.1, 0, 0.8);
        // A single point shows as a dot as wide as the pen, thanks to the round cap.
        p.drawPoint(c + QPointF(0, -0.6 * u));
        break;
    case Icon::Skip:
        line(-1.0, -1.0, 0.2, 0);
        line(0.2, 0, -1.0, 1.0);
        line(0.9, -1.0, 0.9, 1.0);
        break;
    case Icon::Qr:
        // Three unit squares around these centres; the fourth corner gets a diagonal stroke
        // instead.
        for (QPointF o : {QPointF(-0.8, -0.8), QPointF(0.8, -0.8), QPointF(-0.8, 0.8)})
            p.drawRect(QRectF(c.x() + (o.x() - 0.5) * u, c.y() + (o.y() - 0.5) * u, u, u));
        line(0.5, 0.5, 1.3, 1.3);
        break;
    }
    p.restore();
}
