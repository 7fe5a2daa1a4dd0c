/*
 * Routes the first video input through a capture session into a video sink. Each frame is
 * converted to a QImage and stored before frameChanged is emitted, so a listener that asks for the
 * current picture gets the new one. With no camera the constructor stops early, and start and stop
 * do nothing.
 */
#include "client/qrcode/CameraFrameSource.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QVideoFrame>

CameraFrameSource::CameraFrameSource(QObject* parent) : QrFrameSource(parent)
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty())
        return;
    m_camera = std::make_unique<QCamera>(cameras.first());
    // The nearest mode that keeps the asked-for area.
    QCameraFormat best;
    for (const QCameraFormat& f : cameras.first().videoFormats()) {
        const QSize r = f.resolution();
        if (r.width() < CAMERA_WIDTH || r.height() < CAMERA_HEIGHT)
            continue;
        // Fewest pixels win: 320x240 (76800) beats 640x480 (307200). At equal sizes the rate
        // nearer 15 wins, so 15 replaces 30.
        if (best.isNull() || r.width() * r.height() < best.resolution().width() * best.resolution().height() ||
            (r == best.resolution() && qAbs(f.maxFrameRate() - CAMERA_FPS) < qAbs(best.maxFrameRate() - CAMERA_FPS)))
            best = f;
    }
    if (!best.isNull())
        m_camera->setCameraFormat(best);
    m_session.setCamera(m_camera.get());
    m_session.setVideoSink(&m_sink);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        m_frame = frame.toImage();
        Q_EMIT frameChanged();
    });
}

bool CameraFrameSource::deliversPictures() const
{
    if (!m_camera)
        return false;
    const QSize r = m_camera->cameraFormat().resolution();
    // An unset camera format reports its resolution as -1 by -1.
    return !(r.width() == -1 && r.height() == -1) && !m_camera->cameraDevice().videoFormats().isEmpty();
}

void CameraFrameSource::start()
{
    if (m_camera)
        m_camera->start();
}

void CameraFrameSource::stop()
{
    if (m_camera)
        m_camera->stop();
}
