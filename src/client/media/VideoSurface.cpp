#include "client/media/VideoSurface.h"

#include <QPainter>

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void VideoSurface::setSmoothing(bool on)
{
    if (on == m_smoothing)
        return;
    m_smoothing = on;
    update();
}

void VideoSurface::presentFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void VideoSurface::clearFrame()
{
    m_frame = QImage();
    update();
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_frame.isNull()) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    if (m_frame.size() == size()) {
        p.drawImage(0, 0, m_frame);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    p.drawImage(rect(), m_frame);
}
