#pragma once

#include <QList>
#include <QObject>

// A source of mono samples at 44100 per second, each from -1 to 1: the device's default
// microphone, or generated samples where there is none (tests).
class AudioSampleSource : public QObject
{
    Q_OBJECT
public:
    static constexpr int SAMPLE_RATE = 44100;

    using QObject::QObject;
    virtual bool isAvailable() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void samplesCaptured(const QList<float>& samples);
    // Access granted, the device changed, ...: the elapsed count starts again.
    void statusChanged();
};
