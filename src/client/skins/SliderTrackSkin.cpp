/*
 * Draws the whole bar and then the played part over it, asking virtual methods for both colours so
 * that a derived track can replace either.
 */
#include "client/skins/SliderTrackSkin.h"

#include "client/skins/Theme.h"

#include <QPainter>

void SliderTrackSkin::paint(QPainter& p, const QRectF& rect, qreal fraction) const
{
    const QRectF bar(rect.left(), rect.center().y() - HEIGHT / 2, rect.width(), HEIGHT);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColor());
    p.drawRoundedRect(bar, HEIGHT / 2, HEIGHT / 2);
    QRectF played = bar;
    // Held to the bar's own width: a fraction of 1.2 fills it just as 1 does.
    played.setWidth(bar.width() * qBound<qreal>(0, fraction, 1));
    if (played.width() > 0) {
        p.setBrush(playedColor());
        p.drawRoundedRect(played, HEIGHT / 2, HEIGHT / 2);
    }
}

QColor SliderTrackSkin::trackColor() const
{
    return Theme::border();
}

QColor SliderTrackSkin::playedColor() const
{
    return Theme::accent();
}
