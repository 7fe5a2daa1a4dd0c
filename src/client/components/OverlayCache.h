#pragma once

#include <QGraphicsEffect>
#include <QPixmap>

// A panel shown over the moving picture, drawn once and kept as a picture: each video frame
// then blends the kept picture instead of painting the panel and laying out its text again.
// The picture is drawn anew after anything reaches the panel or a widget in it (input,
// focus, show and hide, resizes, layout, timers), after invalidate(), and when its size or
// place changes. A panel whose content changes without an event calls invalidate().
class OverlayCache : public QGraphicsEffect
{
    Q_OBJECT
public:
    // Caches `panel`'s drawing; the cache belongs to the panel.
    static OverlayCache* attach(QWidget* panel);

    void invalidate();
    // How often the picture was drawn (for tests).
    int renders() const { return m_renders; }
    // Where the kept picture is blended, in device pixels: the part the panel paints.
    QRect keptRect() const { return QRect(m_offset, m_picture.size()); }

protected:
    void draw(QPainter* painter) override;
    void sourceChanged(ChangeFlags flags) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayCache(QWidget* panel);
    void watch(QObject* object);
    static QRect paintedRect(const QImage& image);

    QPixmap m_picture;
    QPoint m_offset;
    qreal m_dpr = 0;
    bool m_valid = false;
    int m_renders = 0;
};
