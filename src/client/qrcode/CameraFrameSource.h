#pragma once

#include "client/qrcode/QrFrameSource.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoSink>
#include <memory>

// The device's first camera, asked for 320 by 240 at 15 frames a second (the nearest mode
// that keeps that area when there is no exact match).
class CameraFrameSource : public QrFrameSource
{
    Q_OBJECT
public:
    static constexpr int CAMERA_WIDTH = 320;
    static constexpr int CAMERA_HEIGHT = 240;
    static constexpr int CAMERA_FPS = 15;

    explicit CameraFrameSource(QObject* parent = nullptr);

    bool hasCamera() const override { return m_camera != nullptr; }
    bool deliversPictures() const override;
    void start() override;
    void stop() override;
    QImage currentFrame() const override { return m_frame; }

private:
    std::unique_ptr<QCamera> m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QImage m_frame;
};
