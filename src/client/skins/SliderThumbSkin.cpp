/*
 * Fills one ellipse from top to bottom, from a colour that depends on the current state to a fixed
 * muted one, so the state must be set before painting.
 */
#include "client/skins/SliderThumbSkin.h"

#include "client/skins/Theme.h"

#include <QPainter>

QColor SliderThumbSkin::firstGradientColor() const
{
    if (m_state == QLatin1String("down"))
        return QColor(0, 0, 255); // 255 as a colour value
    return Theme::text();
}

void SliderThumbSkin::paint(QPainter& p, const QRectF& rect) const
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, firstGradientColor());
    g.setColorAt(1, Theme::textMuted());
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(g);
    p.drawEllipse(rect);
}
