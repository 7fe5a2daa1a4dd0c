#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The look of the seek bar's track: one rounded rectangle, the part before the thumb in
// the accent. Its states ("up", "over", "down", "disabled") change nothing.
class SliderTrackSkin
{
public:
    static constexpr qreal HEIGHT = 6;

    virtual ~SliderTrackSkin() = default;

    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state) { m_state = state; }

    // Draws the track across rect, filled up to fraction (0 to 1).
    void paint(QPainter& p, const QRectF& rect, qreal fraction) const;

protected:
    virtual QColor trackColor() const;
    virtual QColor playedColor() const;

private:
    QString m_state = QStringLiteral("up");
};
