#pragma once

#include <QImage>
#include <QObject>

// Where the scanner's pictures come from: the device camera, or a picture given to it.
class QrFrameSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the device has no camera.
    virtual bool hasCamera() const = 0;
    // False when the camera cannot deliver a picture.
    virtual bool deliversPictures() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // The latest picture; a null image before the first.
    virtual QImage currentFrame() const = 0;

Q_SIGNALS:
    void frameChanged();
};
