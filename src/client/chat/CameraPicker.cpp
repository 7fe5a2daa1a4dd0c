/*
 * Takes a JPEG picture after launch. launch builds a capture session, the ready signal triggers
 * the shot, and the result leaves through picked or failed. Each of these outcomes queues stop,
 * which clears the session for the next launch.
 */
#include "client/chat/CameraPicker.h"

#include <QBuffer>
#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>

namespace chat {

CameraPicker::CameraPicker(QObject* parent) : PicturePicker(parent) {}

// Defaulted here, where the camera types are complete, as the unique_ptr members need for
// deletion.
CameraPicker::~CameraPicker() = default;

bool CameraPicker::isSupported() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void CameraPicker::launch()
{
    // A camera object means a picture is still under way. It lasts until the queued stop, so a
    // launch made directly from a picked or failed handler does nothing.
    if (m_camera)
        return;
    m_session = std::make_unique<QMediaCaptureSession>();
    m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    m_capture = std::make_unique<QImageCapture>();
    m_session->setCamera(m_camera.get());
    m_session->setImageCapture(m_capture.get());
    connect(m_capture.get(), &QImageCapture::readyForCaptureChanged, this, [this](bool ready) {
        if (ready && m_capture)
            m_capture->capture();
    });
    connect(m_capture.get(), &QImageCapture::imageCaptured, this, [this](int, const QImage& image) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        const bool encoded = image.save(&buffer, "JPG", 90);
        // Put off to the event loop, because stop destroys the capture object that is emitting
        // this signal.
        QTimer::singleShot(0, this, [this] { stop(); });
        if (encoded)
            Q_EMIT picked(jpeg);
        else
            Q_EMIT failed(QStringLiteral("the picture could not be encoded"));
    });
    const auto fail = [this](const QString& text) {
        QTimer::singleShot(0, this, [this] { stop(); });
        Q_EMIT failed(text);
    };
    connect(m_capture.get(), &QImageCapture::errorOccurred, this,
            [fail](int, QImageCapture::Error, const QString& text) { fail(text); });
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [fail](QCamera::Error, const QString& text) { fail(text); });
    m_camera->start();
}

void CameraPicker::stop()
{
    if (m_camera)
        m_camera->stop();
    // The session goes last, after the parts attached to it.
    m_capture.reset();
    m_camera.reset();
    m_session.reset();
}

} // namespace chat
