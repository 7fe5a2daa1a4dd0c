/*
 * Takes over a button's painting through an event filter, leaving clicks, focus and keyboard
 * handling to the host. The state is asked of the host on each paint, so none is stored that could
 * go stale. The static state() also serves PushButtonSkin, which keeps both looks on the same
 * rules.
 */
#include "client/skins/ButtonSkin.h"

#include "client/skins/Theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

ButtonSkin::ButtonSkin(QAbstractButton* host) : QObject(host), m_host(host)
{
    // Only raises the minimum: a host set to 200 x 20 ends at 200 x 30.
    host->setMinimumSize(qMax(host->minimumWidth(), MIN_WIDTH),
                         qMax(host->minimumHeight(), MIN_HEIGHT));
    // Makes Qt repaint the host when the mouse enters or leaves, which the "over" state depends
    // on.
    host->setAttribute(Qt::WA_Hover);
    // A font that differs from the application's default counts as chosen and is kept.
    if (host->font() == QFont())
        host->setFont(Theme::font(Theme::FONT_BODY, true));
    host->setCursor(Qt::PointingHandCursor);
    host->installEventFilter(this);
}

QString ButtonSkin::state(const QAbstractButton* host)
{
    // The order decides: disabled wins over pressed, and pressed over hovered, since a pressed
    // button is usually under the mouse too.
    if (!host->isEnabled())
        return QStringLiteral("disabled");
    if (host->isDown())
        return QStringLiteral("down");
    if (host->underMouse())
        return QStringLiteral("over");
    return QStringLiteral("up");
}

qreal ButtonSkin::fillOpacity(const QString& state)
{
    if (state == QLatin1String("disabled"))
        return 0.3;
    if (state == QLatin1String("down") || state == QLatin1String("over"))
        return 0.6;
    return 1.0;
}

bool ButtonSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Paint) {
        paint();
        // Consuming the event keeps the host from painting its own look over this one.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ButtonSkin::paint()
{
    QAbstractButton* b = m_host;
    QPainter p(b);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(b->rect()).adjusted(1, 1, -1, -1);
    const qreal radius = qMin<qreal>(10, r.height() / 2);
    const QString st = state(b);

    // Frame rectangle, always at the layout's opacity.
    QPainterPath frame;
    frame.addRoundedRect(r, radius, radius);
    p.fillPath(frame, Theme::surfaceRaised());

    // State fill.
    p.save();
    p.setOpacity(fillOpacity(st));
    p.fillPath(frame, Theme::accent());
    p.restore();

    if (b->hasFocus()) {
        p.setPen(QPen(Theme::text(), 3));
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    }

    // labelDisplay
    QColor label = Theme::text();
    if (st == QLatin1String("disabled"))
        label.setAlphaF(0.5);
    p.setPen(label);
    p.setFont(b->font());
    const QString text = p.fontMetrics().elidedText(b->text(), Qt::ElideRight, int(r.width()) - 24);
    p.drawText(r, Qt::AlignCenter, text);
}
