#include "client/components/OverlayCache.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QWidget>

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
    return QGraphicsEffect::eventFilter(watched, event);
}

void OverlayCache::draw(QPainter* painter)
{
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (!m_valid || m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), dpr)) {
        m_picture = sourcePixmap(Qt::DeviceCoordinates, &m_offset, QGraphicsEffect::NoPad);
        m_valid = true;
        ++m_renders;
    }
    if (m_picture.isNull())
        return;
    const QTransform was = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(m_offset, m_picture);
    painter->setWorldTransform(was);
}
