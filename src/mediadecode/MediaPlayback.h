#pragma once

#include "mediadecode/AudioDecoder.h"
#include "mediadecode/PlaybackClock.h"
#include "mediadecode/StreamStatistics.h"
#include "mediadecode/VideoDecoder.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <deque>

class AudioOutput;
class DecodeWorker;
class VideoFrameSink;

// Decodes and presents the audio and video of one stream from FLV tag bodies (RTMP messages
// 8 and 9, or the tags of an FLV file) on the audio clock, keeps the buffer accounting and
// the statistics, and reports the client-generated status codes. Lives on the GUI thread;
// decoding runs on a worker thread. Status codes arrive through `status`, synchronously.
class MediaPlayback : public QObject
{
    Q_OBJECT
public:
    static inline const QString BufferFull = QStringLiteral("NetStream.Buffer.Full");
    static inline const QString BufferEmpty = QStringLiteral("NetStream.Buffer.Empty");
    static inline const QString BufferFlush = QStringLiteral("NetStream.Buffer.Flush");
    static inline const QString DimensionChange = QStringLiteral("NetStream.Video.DimensionChange");

    // Video is decoded this far ahead of the clock; it bounds the decoded frames held.
    static constexpr qint64 DecodeLeadMs = 300;
    // A step of a track's timestamps outside this range is a discontinuity, not a gap.
    static constexpr qint64 MaxBackStepMs = 1000;
    static constexpr qint64 MaxForwardStepMs = 10000;

    explicit MediaPlayback(QObject* parent = nullptr);
    ~MediaPlayback() override;

    // Starts afresh: drops everything buffered, and the next data sets the playhead.
    // `positionSeconds` is what `time` reads until then (the seek target), if given.
    void restart(double positionSeconds = -1);
    // The sender has no more data: Buffer.Flush, then what is buffered plays out.
    void endOfData();
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Stops presenting and drops everything; restart() begins again.
    void stop();

    void pushVideoTag(quint32 timestamp, const QByteArray& body);
    void pushAudioTag(quint32 timestamp, const QByteArray& body);

    void setBufferTime(double seconds);
    double bufferTime() const { return m_bufferTimeMs / 1000.0; }
    double time() const;
    double bufferLength() const;
    const StreamStatistics& statistics() const { return m_stats; }
    // What the stream holds in memory now.
    qint64 decodedAudioBytes() const { return m_pcmBytes; }
    qint64 audioBytesToDecode() const { return m_audioToDecode.load(); }
    qint64 decodedPictureBytes() const { return m_frameBytes; }
    int decodedPictures() const { return m_decodedPictures; } // since the playback began
    int videoWidth() const { return m_width; }
    int videoHeight() const { return m_height; }

    // `sink` is a QObject implementing VideoFrameSink, or null to detach.
    void setVideoSink(QObject* sink);
    QObject* videoSink() const { return m_sinkObject; }
    void setVolume(double level);
    double volume() const;
    bool hasAudioDevice() const;

    // Zap stages are logged with their time from this origin (a monotonicMs() value).
    void beginZap(qint64 originMs);
    static qint64 monotonicMs();

Q_SIGNALS:
    void status(const QString& code);
    void zapStage(const QString& stage, qint64 elapsedMs);
    void framePresented();

private:
    enum class State { Idle, Buffering, Playing, Draining, Ended };
    struct Track
    {
        bool seen = false;
        quint32 lastRaw = 0;
        qint64 ext = 0; // unwrapped
        qint64 offset = 0;
        qint64 lastMapped = 0;
    };
    struct VideoPacket
    {
        QByteArray data;
        qint64 dts, pts;
        bool keyframe;
    };
    struct AudioSegment
    {
        qint64 writtenUs;
        qint64 pts;
    };

    qint64 mapTimestamp(Track& track, quint32 raw, const char* what);
    void noteMedia(qint64 ms);
    void onVideoFrames(quint64 gen, std::vector<DecodedVideoFrame> frames);
    void onAudio(quint64 gen, std::vector<DecodedAudio> chunks);
    void tick();
    int nextTickMs() const;
    void feedVideo();
    void writeAudio();
    void present();
    void checkBuffer();
    void holdAtLastMedia();
    void setState(State s);
    void updateRunning();
    void updateTimer();
    void show(const VideoPicture& picture);
    void zap(bool& done, const char* stage);
    void flushAll();
    void emitStatus(const QString& code);
    void dropFrontFrames(size_t n);
    qint64 maxDecodedAudioBytes() const;

    QThread m_thread;
    DecodeWorker* m_worker = nullptr;
    AudioOutput* m_output = nullptr;
    QTimer m_timer;
    PlaybackClock m_clock;
    StreamStatistics m_stats;
    QPointer<QObject> m_sinkObject;
    VideoFrameSink* m_sink = nullptr;

    State m_state = State::Idle;
    bool m_paused = false;
    quint64 m_gen = 1;
    qint64 m_bufferTimeMs = 100;
    bool m_timeline = false;    // the playhead is set by data
    qint64 m_pendingTimeMs = 0; // `time` before that
    qint64 m_lastMediaMs = 0;   // newest timestamp received
    bool m_endOfData = false;
    bool m_shownSinceFlush = false;

    Track m_videoTrack, m_audioTrack;
    QByteArray m_avcConfig, m_aacConfig, m_pcmHeader;
    int m_audioCodec = -1;
    int m_unknownVideo = 0, m_unknownAudio = 0, m_badVideo = 0;
    bool m_keySent = false;
    int m_posterBudget = 0;
    bool m_drainSent = false;
    qint64 m_queuedVideoBytes = 0;
    qint64 m_frameBytes = 0; // of m_frames
    int m_decodedPictures = 0;
    qint64 m_pcmBytes = 0;   // of m_pcm
    std::atomic<qint64> m_audioToDecode{0}; // handed to the worker, not decoded yet
    std::deque<VideoPacket> m_videoIn;
    std::deque<DecodedVideoFrame> m_frames;
    std::deque<DecodedAudio> m_pcm;
    std::deque<AudioSegment> m_segments;
    int m_width = 0, m_height = 0;

    qint64 m_zapOrigin = -1;
    bool m_zapMedia = false, m_zapKey = false, m_zapDecoded = false, m_zapShown = false;
};
