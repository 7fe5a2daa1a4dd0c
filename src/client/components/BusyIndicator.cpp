/*
 * Paints a ring with a brighter arc whose angle comes from an endless animation, one turn a
 * second. Each new value asks for a repaint; the show and hide events start and stop the
 * animation, so a hidden mark costs no repaints.
 */
#include "client/components/BusyIndicator.h"

#include "client/skins/Theme.h"

#include <QPainter>

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spin.setStartValue(0.0);
    m_spin.setEndValue(360.0);
    m_spin.setDuration(1000);
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves 4 pixels on each side, room for half of the 5-pixel pen.
    const qreal d = qMin(width(), height()) - 8;
    const QRectF ring(QPointF(width() / 2.0 - d / 2, height() / 2.0 - d / 2), QSizeF(d, d));
    p.setPen(QPen(Theme::border(), 5));
    p.drawEllipse(ring);
    p.setPen(QPen(Theme::accent(), 5, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The minus sign
    // makes the arc turn clockwise, and 90 * 16 starts it at the top: at a value of 90 it begins
    // at three o'clock.
    p.drawArc(ring, int(-m_spin.currentValue().toDouble() * 16) + 90 * 16, 110 * 16);
}

void BusyIndicator::showEvent(QShowEvent*)
{
    m_spin.start();
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    m_spin.stop();
}
