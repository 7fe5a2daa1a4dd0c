/*
 * Guards a video and an audio decoder with a generation number and passes their output to the
 * owner's thread. A call whose generation differs from m_gen is ignored, and only flush() changes
 * m_gen, so a flush has to come before any work of a new generation. Decoded frames are moved into
 * a queued call that carries the same number. Video waits for a keyframe after a configuration,
 * flush or drain, and data that fails to decode is traced and skipped.
 */
#include "mediadecode/DecodeWorker.h"

#include "foundation/util/Trace.h"

extern "C" {
#include <libavutil/log.h>
}

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {
// FFmpeg's own messages go to the trace: errors only, and few of them.
void avLogToTrace(void*, int level, const char* format, va_list args)
{
    if (level > AV_LOG_ERROR)
        return;
    // FFmpeg may log from several threads at once, hence the atomic. The first 50 errors pass,
    // then each thousandth: number 51 is dropped, number 1000 is printed.
    static std::atomic<int> count{0};
    const int n = ++count;
    if (n > 50 && n % 1000 != 0)
        return;
    char line[512];
    vsnprintf(line, sizeof line, format, args);
    qCWarning(lcTrace).noquote() << "media: decoder:" << QString::fromUtf8(line).trimmed();
}
} // namespace

DecodeWorker::DecodeWorker(QObject* owner, VideoResult onVideo, AudioResult onAudio)
    : m_owner(owner), m_onVideo(std::move(onVideo)), m_onAudio(std::move(onAudio))
{
    // The log callback is global to the process, so it is installed once however many workers
    // exist.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(avLogToTrace); });
}

void DecodeWorker::traceError(const char* what, const QString& error, int& count)
{
    // One line for the first faults, then one per hundred, so bad data cannot flood the trace.
    ++count;
    // Prints counts 1, 2, 3, 100, 200 and so on. Video and audio pass separate counters, so faults
    // in one do not silence the other.
    if (count <= 3 || count % 100 == 0)
        qCWarning(lcTrace).noquote() << "media:" << what << "skipped:" << error << "(" << count
                                     << "so far)";
}

void DecodeWorker::flush(quint64 gen)
{
    // The number is taken over without a check, since this is how a new generation begins. Calls
    // with the old number that run afterwards do nothing.
    m_gen = gen;
    m_video.flush();
    m_audio.flush();
    m_needKeyframe = true;
    m_skippedBeforeKey = 0;
}

void DecodeWorker::release(quint64 gen)
{
    if (current(gen))
        m_video.release();
}

void DecodeWorker::configureVideo(quint64 gen, const QByteArray& avcConfig)
{
    if (!current(gen))
        return;
    QString error;
    if (!m_video.configure(avcConfig, &error))
        qCWarning(lcTrace).noquote() << "media: video configuration skipped:" << error;
    // Inter frames refer to pictures the newly configured decoder has not seen, so decoding has to
    // start at a keyframe.
    m_needKeyframe = true;
}

void DecodeWorker::configureAudio(quint64 gen, AudioDecoder::Codec codec, const QByteArray& config)
{
    if (!current(gen))
        return;
    QString error;
    if (!m_audio.configure(codec, config, &error))
        qCWarning(lcTrace).noquote() << "media: audio configuration skipped:" << error;
}

void DecodeWorker::decodeVideo(quint64 gen, const QByteArray& data, qint64 dts, qint64 pts,
                               bool keyframe)
{
    if (!current(gen))
        return;
    if (!m_video.isConfigured()) {
        traceError("video without decoder configuration", QStringLiteral("no AVC sequence header"),
                   m_videoErrors);
        return;
    }
    if (m_needKeyframe && !keyframe) {
        ++m_skippedBeforeKey;
        return;
    }
    // Cleared before the outcome is known: the inter frames that follow are tried even if this
    // keyframe fails to decode.
    m_needKeyframe = false;
    std::vector<DecodedVideoFrame> frames;
    QString error;
    if (!m_video.decode(data, dts, pts, frames, &error))
        traceError("video data", error, m_videoErrors);
    // The queued call owns a copy of the callback and the moved frames, so it does not refer to
    // this worker. m_owner turns null once the owner is destroyed, and the frames are then
    // dropped.
    if (!frames.empty() && m_owner)
        QMetaObject::invokeMethod(
            m_owner, [cb = m_onVideo, gen, f = std::move(frames)]() mutable { cb(gen, std::move(f)); },
            Qt::QueuedConnection);
}

void DecodeWorker::drainVideo(quint64 gen)
{
    if (!current(gen))
        return;
    std::vector<DecodedVideoFrame> frames;
    m_video.drain(frames);
    m_needKeyframe = true;
    if (!frames.empty() && m_owner)
        QMetaObject::invokeMethod(
            m_owner, [cb = m_onVideo, gen, f = std::move(frames)]() mutable { cb(gen, std::move(f)); },
            Qt::QueuedConnection);
}

void DecodeWorker::decodeAudio(quint64 gen, const QByteArray& data, qint64 pts)
{
    if (!current(gen))
        return;
    if (!m_audio.isConfigured()) {
        traceError("audio without decoder configuration",
                   QStringLiteral("no AudioSpecificConfig"), m_audioErrors);
        return;
    }
    std::vector<DecodedAudio> chunks;
    QString error;
    if (!m_audio.decode(data, pts, chunks, &error))
        traceError("audio data", error, m_audioErrors);
    // This does not depend on the decode succeeding: decodePacket() collects frames even when the
    // packet is refused, and those are still delivered.
    if (!chunks.empty() && m_owner)
        QMetaObject::invokeMethod(
            m_owner, [cb = m_onAudio, gen, c = std::move(chunks)]() mutable { cb(gen, std::move(c)); },
            Qt::QueuedConnection);
}
