/*
 * Takes over a label's painting through an event filter and draws background, picture and state
 * mark in that order. Whoever loads the picture reports progress through setState(), which also
 * runs or stops the animation behind the progress ring. The host's enabled flag is kept apart from
 * that state and read on each paint. Background styles are read then as well, so changing one of
 * those properties shows at the next repaint.
 */
#include "client/skins/CustomImageSkin.h"

#include "client/skins/Theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

CustomImageSkin::CustomImageSkin(QLabel* host) : QObject(host), m_host(host)
{
    // One turn a second, repeated without end. Each step asks the host to repaint, and
    // paintProgress() then reads the current angle.
    m_spin.setStartValue(0.0);
    m_spin.setEndValue(360.0);
    m_spin.setDuration(1000);
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, host, qOverload<>(&QWidget::update));
    host->installEventFilter(this);
}

void CustomImageSkin::setState(const QString& state)
{
    m_state = state;
    // Every state but "loading" stops the animation, so a resting image causes no steady repaints.
    if (m_state == QLatin1String("loading"))
        m_spin.start();
    else
        m_spin.stop();
    if (m_host)
        m_host->update();
}

QString CustomImageSkin::state() const
{
    // Overrides only the reported state. m_state is kept, so enabling the host again brings back
    // the loader's state.
    if (m_host && !m_host->isEnabled())
        return QStringLiteral("disabled");
    return m_state;
}

bool CustomImageSkin::backgroundVisible() const
{
    return m_host && m_host->property("backgroundColor").isValid();
}

bool CustomImageSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Paint) {
        paint();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CustomImageSkin::paint()
{
    QLabel* host = m_host;
    QPainter p(host);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString st = state();
    if (st == QLatin1String("disabled"))
        p.setOpacity(0.5);
    const QRectF r = host->rect();

    if (backgroundVisible()) {
        QColor fill = host->property("backgroundColor").value<QColor>();
        // A given alpha replaces the colour's own and is limited to 0..1, so 1.5 counts as 1;
        // without one the colour keeps its alpha.
        const QVariant alpha = host->property("backgroundAlpha");
        if (alpha.isValid())
            fill.setAlphaF(qBound(0.0, alpha.toDouble(), 1.0));
        p.fillRect(r, fill);
    }

    const QPixmap pm = host->pixmap();
    if (!pm.isNull()) {
        // Fits the whole picture without distortion, enlarging small ones: 400 x 200 in a 100 x
        // 100 host becomes 100 x 50, starting 25 down.
        const QSizeF s = QSizeF(pm.size()).scaled(r.size(), Qt::KeepAspectRatio);
        const QRectF target(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
        p.drawPixmap(target, pm, pm.rect());
    }
    // Tests m_state and not state(), so a disabled host still shows its ring or placeholder,
    // dimmed.
    if (m_state == QLatin1String("loading"))
        paintProgress(p, r);
    else if (m_state == QLatin1String("invalid"))
        paintPlaceholder(p, r);
}

void CustomImageSkin::paintProgress(QPainter& p, const QRectF& r)
{
    // The ring takes 40% of the shorter side up to 48: a 200 x 100 host gets 40, and the limit
    // applies from 120 on.
    const qreal d = qMin<qreal>(48, qMin(r.width(), r.height()) * 0.4);
    const QRectF ring(r.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
    p.setPen(QPen(Theme::border(), 4));
    p.drawEllipse(ring);
    p.setPen(QPen(Theme::accent(), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign turns
    // the 100-degree arc clockwise: 90 degrees becomes -1440.
    const int start = int(-m_spin.currentValue().toDouble() * 16);
    p.drawArc(ring, start, 100 * 16);
}

void CustomImageSkin::paintPlaceholder(QPainter& p, const QRectF& r)
{
    // A framed picture glyph: a sun over two hills.
    const qreal d = qMin(r.width(), r.height()) * 0.6;
    // In a 100 x 100 host d is 60, giving a centred box of 60 x 48 at (20, 26). The sun and hills
    // are placed relative to this box, so the glyph scales as a whole.
    const QRectF box(r.center() - QPointF(d / 2, d * 0.4), QSizeF(d, d * 0.8));
    p.setPen(QPen(Theme::textMuted(), qMax<qreal>(2, d / 30)));
    p.setBrush(Theme::surfaceRaised());
    p.drawRoundedRect(box, d / 12, d / 12);
    p.setBrush(Theme::textMuted());
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(box.left() + box.width() * 0.3, box.top() + box.height() * 0.32), d / 12,
                  d / 12);
    QPainterPath hills;
    hills.moveTo(box.left() + d * 0.08, box.bottom() - d * 0.08);
    hills.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.5);
    hills.lineTo(box.left() + box.width() * 0.6, box.top() + box.height() * 0.68);
    hills.lineTo(box.left() + box.width() * 0.75, box.top() + box.height() * 0.55);
    hills.lineTo(box.right() - d * 0.08, box.bottom() - d * 0.08);
    hills.closeSubpath();
    p.drawPath(hills);
}
