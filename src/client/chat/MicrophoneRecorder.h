#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class AudioSampleSource;

// Records from a sample source: with each batch the milliseconds since the recording
// began (counted in samples); stop ends the capture and hands over the WAV file's bytes
// within the call. Recording again discards what was captured.
class MicrophoneRecorder : public QObject
{
    Q_OBJECT
public:
    explicit MicrophoneRecorder(AudioSampleSource* source, QObject* parent = nullptr);

    void record();
    void stop();
    bool isRecording() const { return m_recording; }

Q_SIGNALS:
    void progress(qint64 elapsedMs);
    void complete(const QByteArray& wav);

private:
    void onSamples(const QList<float>& samples);

    QPointer<AudioSampleSource> m_source;
    QByteArray m_pcm;
    qint64 m_countFrom = 0; // sample index the elapsed time counts from
    bool m_recording = false;
};
