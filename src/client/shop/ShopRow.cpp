/*
 * Gives shop rows their input and outline: tapArea() limits presses but not the activation keys,
 * and paintFrame() is there for derived rows to call from their own paintEvent.
 */
#include "client/shop/ShopRow.h"

#include "client/skins/Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ShopRow::ShopRow(QWidget* parent) : QWidget(parent)
{
    // Plain widgets take no focus by default, and without it no key press would arrive.
    setFocusPolicy(Qt::StrongFocus);
}

void ShopRow::paintFrame(QPainter& p, const QRect& band) const
{
    if (hasFocus()) {
        p.setPen(QPen(Theme::accent(), 2));
        p.drawRect(band.adjusted(1, 1, -1, -1));
    }
    p.setPen(QPen(Theme::border(), 1));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

void ShopRow::mousePressEvent(QMouseEvent* event)
{
    if (tapArea().contains(event->position().toPoint()))
        Q_EMIT tapped();
    QWidget::mousePressEvent(event);
}

void ShopRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT tapped();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
