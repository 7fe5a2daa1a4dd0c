/*
 * Keeps a rendered picture of a panel and blends that instead of painting the panel again. An
 * event filter on the panel and its child widgets, together with sourceChanged(), clears m_valid
 * when something may have altered the look or place. The next draw() then renders the source,
 * trims it to its painted part and stores picture, offset and pixel ratio together. Later draws
 * reuse these until the flag is cleared or the ratio differs.
 */
#include "client/components/OverlayCache.h"

#include <QChildEvent>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

OverlayCache* OverlayCache::attach(QWidget* panel)
{
    auto* cache = new OverlayCache(panel);
    panel->setGraphicsEffect(cache); // the panel owns its effect
    return cache;
}

OverlayCache::OverlayCache(QWidget* panel) : QGraphicsEffect(panel)
{
    watch(panel);
}

void OverlayCache::watch(QObject* object)
{
    // Qt keeps one entry per filter object, so watching a widget again when it is re-added does
    // not double its events.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            watch(child);
}

void OverlayCache::invalidate()
{
    m_valid = false;
    update();
}

// The flags are ignored because a change of either pixels or position makes the kept picture or
// its offset stale.
void OverlayCache::sourceChanged(ChangeFlags)
{
    m_valid = false;
}

bool OverlayCache::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        break; // the drawing of the picture itself
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            watch(child);
        m_valid = false;
        break;
    default:
        m_valid = false;
        break;
    }
    // The base filter returns false, so the event still reaches its widget.
    return QGraphicsEffect::eventFilter(watched, event);
}

// The part of a picture that is not wholly transparent: a panel sized for more than it
// draws (room for further rows) is blended with each frame only where it paints.
QRect OverlayCache::paintedRect(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.rect();
    // The scan below reads each pixel as a 32-bit QRgb, so other layouts are converted first.
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied ||
                                image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int left = argb.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int first = 0;
        while (first < argb.width() && qAlpha(row[first]) == 0)
            ++first;
        if (first == argb.width())
            continue;
        int last = argb.width() - 1;
        // Needs no lower bound: the row is known to hold a visible pixel at `first`. Alphas 0, 9,
        // 9, 0 give first 1 and last 2.
        while (qAlpha(row[last]) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    // Both corners are inclusive, so left 1 and right 2 make a width of 2.
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void OverlayCache::draw(QPainter* painter)
{
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (!m_valid || !qFuzzyCompare(m_dpr, dpr)) {
        QPoint offset;
        const QPixmap whole = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        const QRect painted = whole.isNull() ? QRect() : paintedRect(whole.toImage());
        if (painted.isEmpty())
            m_picture = QPixmap();
        else if (painted == whole.rect())
            m_picture = whole;
        else {
            m_picture = whole.copy(painted);
            m_picture.setDevicePixelRatio(whole.devicePixelRatio());
        }
        // Trimming moves the origin: a source at (100, 50) whose paint starts at (10, 20) is kept
        // at (110, 70).
        m_offset = offset + painted.topLeft();
        m_dpr = dpr;
        // Set after rendering, so an event that arrives during it does not leave the new picture
        // marked stale.
        m_valid = true;
        ++m_renders;
    }
    if (m_picture.isNull())
        return;
    const QTransform was = painter->worldTransform();
    // The offset is already in device coordinates; the painter's transform would shift it a second
    // time.
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(m_offset, m_picture);
    painter->setWorldTransform(was);
}
