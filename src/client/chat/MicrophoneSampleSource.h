#pragma once

#include "client/chat/AudioSampleSource.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QPointer>
#include <memory>

class QAudioSource;
class QIODevice;

// The default microphone through QAudioSource: 44100 Hz, one channel, 16-bit (or float
// where the device offers only that).
class MicrophoneSampleSource : public AudioSampleSource
{
    Q_OBJECT
public:
    explicit MicrophoneSampleSource(QObject* parent = nullptr);
    ~MicrophoneSampleSource() override;

    bool isAvailable() const override { return !m_device.isNull(); }
    void start() override;
    void stop() override;

private:
    void readAvailable();

    QAudioDevice m_device;
    QAudioFormat m_format;
    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_io;
};
