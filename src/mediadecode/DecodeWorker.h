#pragma once

#include "mediadecode/AudioDecoder.h"
#include "mediadecode/VideoDecoder.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Runs the decoders on its own thread. Every call is queued to that thread in order;
// results go back to the owner's thread as queued calls tagged with the generation they
// belong to, so results of data from before a flush can be dropped.
class DecodeWorker : public QObject
{
    Q_OBJECT
public:
    using VideoResult = std::function<void(quint64 gen, std::vector<DecodedVideoFrame>)>;
    using AudioResult = std::function<void(quint64 gen, std::vector<DecodedAudio>)>;

    DecodeWorker(QObject* owner, VideoResult onVideo, AudioResult onAudio);

    // These run on the worker thread.
    void configureVideo(quint64 gen, const QByteArray& avcConfig);
    void configureAudio(quint64 gen, AudioDecoder::Codec codec, const QByteArray& config);
    void decodeVideo(quint64 gen, const QByteArray& data, qint64 dts, qint64 pts, bool keyframe);
    void decodeAudio(quint64 gen, const QByteArray& data, qint64 pts);
    void drainVideo(quint64 gen);
    void flush(quint64 gen);
    // Frees the decoders' buffers; a new configuration builds them again.
    void release(quint64 gen);

private:
    bool current(quint64 gen) const { return gen == m_gen; }
    void traceError(const char* what, const QString& error, int& count);

    QPointer<QObject> m_owner;
    VideoResult m_onVideo;
    AudioResult m_onAudio;
    quint64 m_gen = 0;
    VideoDecoder m_video;
    AudioDecoder m_audio;
    bool m_needKeyframe = true;
    int m_videoErrors = 0, m_audioErrors = 0, m_skippedBeforeKey = 0;
};
