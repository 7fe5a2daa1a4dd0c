#pragma once

#include "client/qrcode/QrFrameSource.h"

// A picture that stands for the camera: a file, or an image made by the caller.
class ImageFrameSource : public QrFrameSource
{
    Q_OBJECT
public:
    explicit ImageFrameSource(QObject* parent = nullptr) : QrFrameSource(parent) {}

    bool loadFile(const QString& path) { return setFrame(QImage(path)); }
    bool setFrame(const QImage& frame)
    {
        m_frame = frame;
        Q_EMIT frameChanged();
        return !frame.isNull();
    }

    bool hasCamera() const override { return true; }
    bool deliversPictures() const override { return true; }
    void start() override {}
    void stop() override {}
    QImage currentFrame() const override { return m_frame; }

private:
    QImage m_frame;
};
