#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

class QAudioSink;
class QIODevice;

// Plays interleaved 16-bit stereo PCM at AudioDecoder's output rate. Without an audio device
// (as on CI machines) it is a null sink that consumes the audio in real time, so the clock
// that follows it behaves the same. Positions count from the last discard().
class AudioOutput : public QObject
{
    Q_OBJECT
public:
    explicit AudioOutput(QObject* parent = nullptr);
    ~AudioOutput() override;

    bool isNullSink() const { return !m_sink; }

    void write(const QByteArray& pcm);
    // Moves queued audio into the device; call often while running.
    void pump();
    void setRunning(bool running);
    bool isRunning() const { return m_running; }
    // Forgets all audio not yet played and starts counting afresh.
    void discard();

    qint64 playedUs() const;
    qint64 writtenUs() const { return bytesToUs(m_written); }

    void setVolume(double level);
    double volume() const { return m_volume; }

    static qint64 bytesToUs(qint64 bytes);

private:
    QAudioSink* m_sink = nullptr;
    QIODevice* m_device = nullptr;
    QByteArray m_queue; // not yet in the device
    qsizetype m_queueHead = 0;
    qint64 m_written = 0;
    bool m_running = false;
    double m_volume = 1.0;
    QElapsedTimer m_runClock; // null sink
    qint64 m_nullPlayedUs = 0;
};
