#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The look of the seek bar's thumb: one ellipse with a gradient. Held ("down"), its first
// gradient colour turns pure blue; the other states change nothing.
class SliderThumbSkin
{
public:
    static constexpr int SIZE = 22;

    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state) { m_state = state; }

    QColor firstGradientColor() const;
    void paint(QPainter& p, const QRectF& rect) const;

private:
    QString m_state = QStringLiteral("up");
};
