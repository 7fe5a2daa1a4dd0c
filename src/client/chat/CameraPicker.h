#pragma once

#include "client/chat/PicturePicker.h"

#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;

namespace chat {

// A still picture from the device's first camera, taken as soon as it is ready. Devices
// without a camera do not support it.
class CameraPicker : public PicturePicker
{
    Q_OBJECT
public:
    explicit CameraPicker(QObject* parent = nullptr);
    ~CameraPicker() override;

    bool isSupported() const override;
    void launch() override;

private:
    void stop();

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
};

} // namespace chat
