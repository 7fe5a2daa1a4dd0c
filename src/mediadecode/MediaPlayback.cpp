/*
 * Decodes FLV tag bodies and presents them against a clock. Pushed tags are parsed and given
 * 64-bit times; sound goes straight to the decode worker, while compressed video waits in a queue
 * until the clock comes near it. Decoded pictures and sound are held until due, and the timer's
 * tick() moves everything along: it sets the clock by the sound played, writes sound, shows the
 * due picture, feeds the decoder and checks the buffer. The states run from Buffering through
 * Playing and Draining to Ended. A flush raises m_gen, and results carrying an older value are
 * dropped.
 */
#include "mediadecode/MediaPlayback.h"

#include "mediadecode/AudioOutput.h"
#include "mediadecode/DecodeWorker.h"
#include "mediadecode/FlvPayload.h"
#include "mediadecode/VideoFrameSink.h"
#include "foundation/util/Trace.h"

#include <algorithm>
#include <chrono>

namespace {
// Compressed video held ahead of the decoder; beyond it the oldest is dropped.
constexpr qint64 MaxQueuedVideoBytes = 64 * 1024 * 1024;
// Decoded pictures held for presentation, whatever the frame rate and the picture size.
constexpr size_t MaxDecodedFrames = 32;
// The count alone does not bound memory: at 16 MiB a picture this is reached after 16 of them.
constexpr qint64 MaxDecodedFrameBytes = 256 * 1024 * 1024;
// Compressed audio handed to the decoder and not decoded yet.
constexpr qint64 MaxQueuedAudioBytes = 8 * 1024 * 1024;
// Decoded sound held ahead of the device: the buffer time and this much more.
constexpr qint64 DecodedAudioSlackMs = 2000;
constexpr qint64 MaxDecodedAudioBytes = 64 * 1024 * 1024;
constexpr qint64 DecodedAudioBytesPerSecond =
    qint64(AudioDecoder::OutputRate) * AudioDecoder::OutputChannels * 2;
// Packets decoded past the first keyframe to get a picture out while buffering.
constexpr int PosterPackets = 8;
// Audio is written to the device this far ahead of the clock.
constexpr qint64 AudioLeadMs = 300;
constexpr int TickMs = 10;
// While pictures are queued the tick waits for the next one, but never longer than this,
// for the sound written ahead, the decoder's feed and the buffer's state.
constexpr qint64 MaxTickMs = 40;

// Logs counts 1, 2, 3, 100, 200 and so on, so a bad stream cannot flood the log. The caller owns
// the counter, and several messages may share one.
void traceLimited(int& count, const QString& what)
{
    ++count;
    if (count <= 3 || count % 100 == 0)
        qCWarning(lcTrace).noquote() << "media:" << what << "(" << count << "so far)";
}
} // namespace

qint64 MediaPlayback::monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

MediaPlayback::MediaPlayback(QObject* parent) : QObject(parent)
{
    m_output = new AudioOutput(this);
    m_worker = new DecodeWorker(
        this,
        [this](quint64 gen, std::vector<DecodedVideoFrame> f) { onVideoFrames(gen, std::move(f)); },
        [this](quint64 gen, std::vector<DecodedAudio> c) { onAudio(gen, std::move(c)); });
    // From here on calls to the worker are queued to its thread and run in the order made, which
    // keeps a configuration ahead of the data that needs it.
    m_worker->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("media decode"));
    m_thread.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &MediaPlayback::tick);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen] { w->flush(g); });
}

MediaPlayback::~MediaPlayback()
{
    m_timer.stop();
    m_thread.quit();
    // The worker may be deleted only once its thread has ended, and queued decodes point at
    // m_audioToDecode, so the thread must stop before the members go.
    m_thread.wait();
    delete m_worker;
}

// originMs must come from the monotonicMs() clock, as zap() subtracts it; a negative value turns
// the reports off.
void MediaPlayback::beginZap(qint64 originMs)
{
    m_zapOrigin = originMs;
    m_zapMedia = m_zapKey = m_zapDecoded = m_zapShown = false;
}

void MediaPlayback::zap(bool& done, const char* stage)
{
    if (done || m_zapOrigin < 0)
        return;
    done = true;
    const qint64 ms = monotonicMs() - m_zapOrigin;
    qCInfo(lcTrace).noquote() << "zap:" << stage << ms << "ms";
    Q_EMIT zapStage(QString::fromLatin1(stage), ms);
}

void MediaPlayback::emitStatus(const QString& code)
{
    Q_EMIT status(code);
}

void MediaPlayback::flushAll()
{
    // Raised first, so results of earlier decodes still on their way no longer match.
    ++m_gen;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen] { w->flush(g); });
    // The decoders keep their configuration across a flush; send it again for the new
    // generation so that nothing depends on what the worker saw before.
    if (!m_avcConfig.isEmpty())
        QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen, c = m_avcConfig] {
            w->configureVideo(g, c);
        });
    m_videoIn.clear();
    m_frames.clear();
    m_frameBytes = 0;
    m_pcm.clear();
    m_pcmBytes = 0;
    m_segments.clear();
    m_output->discard();
    m_shownSinceFlush = false;
    m_keySent = false;
    m_posterBudget = PosterPackets;
    m_drainSent = false;
    // m_audioToDecode is left alone: decodes already queued still take their sizes off it, and
    // zeroing it would send it below zero.
    m_queuedVideoBytes = 0;
    // Without this the first timestamp of the new position could count as a jump.
    m_videoTrack = {};
    m_audioTrack = {};
}

void MediaPlayback::restart(double positionSeconds)
{
    flushAll();
    m_timeline = false;
    // Reported by time() until the first media sets the timeline; 2.5 s becomes 2500.
    m_pendingTimeMs = positionSeconds > 0 ? qint64(positionSeconds * 1000.0 + 0.5) : 0;
    m_clock.setRunning(false);
    m_clock.reset(m_pendingTimeMs);
    m_lastMediaMs = m_pendingTimeMs;
    m_endOfData = false;
    setState(State::Buffering);
}

void MediaPlayback::stop()
{
    flushAll();
    // The decoders' picture buffers go too; the next start builds them again.
    QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen] { w->release(g); });
    m_timeline = false;
    m_endOfData = false;
    setState(State::Idle);
}

void MediaPlayback::endOfData()
{
    if (m_state == State::Idle || m_endOfData)
        return;
    m_endOfData = true;
    emitStatus(BufferFlush);
    // What has arrived plays out even if it never filled the buffer time.
    if (m_state == State::Buffering || m_state == State::Playing)
        setState(State::Draining);
    checkBuffer();
}

void MediaPlayback::pause()
{
    // The state is kept apart from the pause, so tags pushed meanwhile are still queued.
    m_paused = true;
    updateRunning();
    updateTimer();
}

void MediaPlayback::resume()
{
    m_paused = false;
    updateRunning();
    updateTimer();
    // checkBuffer() does nothing during a pause, so a buffer that filled meanwhile is noticed
    // here.
    checkBuffer();
}

void MediaPlayback::setBufferTime(double seconds)
{
    m_bufferTimeMs = qint64(std::clamp(seconds, 0.0, 3600.0) * 1000.0 + 0.5);
    checkBuffer();
}

double MediaPlayback::time() const
{
    return (m_timeline ? m_clock.now() : m_pendingTimeMs) / 1000.0;
}

double MediaPlayback::bufferLength() const
{
    if (!m_timeline || m_state == State::Idle)
        return 0;
    // Newest media at 5200 ms and the clock at 4000 give 1.2 s; never negative when a tick is
    // late.
    return std::max<qint64>(0, m_lastMediaMs - m_clock.now()) / 1000.0;
}

void MediaPlayback::setVideoSink(QObject* sink)
{
    m_sinkObject = sink;
    m_sink = sink ? qobject_cast<VideoFrameSink*>(sink) : nullptr;
}

void MediaPlayback::setVolume(double level)
{
    m_output->setVolume(level);
}

double MediaPlayback::volume() const
{
    return m_output->volume();
}

bool MediaPlayback::hasAudioDevice() const
{
    return !m_output->isNullSink();
}

// Extends a track's 32-bit timestamps to 64 bits and takes out large jumps, so that mapped times
// go on from the last one.
qint64 MediaPlayback::mapTimestamp(Track& t, quint32 raw, const char* what)
{
    if (!t.seen) {
        t.seen = true;
        t.ext = raw;
        t.offset = 0;
    } else {
        // Unsigned subtraction read as signed survives the wrap: 5 after 4294967290 is a step of
        // 11.
        const qint32 step = qint32(raw - t.lastRaw);
        const qint64 ext = t.ext + step;
        if (step < -MaxBackStepMs || step > MaxForwardStepMs) {
            // Keep the track continuous: the jump is taken out.
            qCWarning(lcTrace).noquote()
                << "media:" << what << "timestamps jump by" << step << "ms; continuing";
            // The new stamp lands 1 ms after the last mapped one. With no earlier offset, a jump
            // from 10000 to 500000 makes the offset -489999, giving 10001, and a following 500040
            // gives 10041.
            t.offset = t.lastMapped + 1 - ext;
        }
        t.ext = ext;
    }
    t.lastRaw = raw;
    t.lastMapped = t.ext + t.offset;
    return t.lastMapped;
}

// Called with each accepted timestamp. The first one of a timeline sets the clock to its own time
// rather than to the position asked for; later ones only move the end of the media forward.
void MediaPlayback::noteMedia(qint64 ms)
{
    if (!m_timeline) {
        m_timeline = true;
        m_clock.setRunning(false);
        m_clock.reset(ms);
        m_lastMediaMs = ms;
    } else {
        m_lastMediaMs = std::max(m_lastMediaMs, ms);
    }
    // Data after the end reopens playback: from Ended the buffer fills anew, from Draining play
    // simply goes on.
    if (m_state == State::Ended) {
        m_endOfData = false;
        setState(State::Buffering);
    } else if (m_state == State::Draining) {
        m_endOfData = false;
        m_drainSent = false;
        setState(State::Playing);
    }
}

void MediaPlayback::pushVideoTag(quint32 timestamp, const QByteArray& body)
{
    if (m_state == State::Idle)
        return;
    m_stats.addVideo(body.size());
    zap(m_zapMedia, "first media");
    const auto tag = flv::parseVideoTag(body);
    if (!tag) {
        traceLimited(m_badVideo, QStringLiteral("video message too short, skipped"));
        return;
    }
    if (tag->frameType == flv::FrameCommand)
        return;
    if (tag->codecId != flv::VideoCodecAvc) {
        traceLimited(m_unknownVideo,
                     QStringLiteral("video codec %1 not supported, skipped").arg(tag->codecId));
        return;
    }
    if (tag->avcPacketType == flv::AvcSequenceHeader) {
        // A repeated header, as sent after a seek, changes nothing; a different one makes
        // feedVideo() wait for a keyframe.
        if (tag->data != m_avcConfig) {
            m_avcConfig = tag->data;
            QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen, c = m_avcConfig] {
                w->configureVideo(g, c);
            });
            m_keySent = false;
        }
        return;
    }
    if (tag->avcPacketType != flv::AvcNalu)
        return; // end of sequence: nothing to do
    if (m_avcConfig.isEmpty()) {
        traceLimited(m_badVideo, QStringLiteral("video before its AVC sequence header, skipped"));
        return;
    }
    // FLV stamps video by decode time; the picture is due at that plus the composition time, as
    // 1000 + 80 = 1080.
    const qint64 dts = mapTimestamp(m_videoTrack, timestamp, "video");
    noteMedia(dts);
    if (tag->isKeyframe())
        zap(m_zapKey, "first keyframe");
    m_queuedVideoBytes += tag->data.size();
    m_videoIn.push_back({tag->data, dts, dts + tag->compositionTime, tag->isKeyframe()});
    while (m_queuedVideoBytes > MaxQueuedVideoBytes && !m_videoIn.empty()) {
        traceLimited(m_badVideo, QStringLiteral("video queue full, oldest data dropped"));
        m_queuedVideoBytes -= m_videoIn.front().data.size();
        m_videoIn.pop_front();
        // Later packets may depend on the dropped ones, so decoding resumes at a keyframe.
        m_keySent = false;
    }
    feedVideo();
    checkBuffer();
}

void MediaPlayback::pushAudioTag(quint32 timestamp, const QByteArray& body)
{
    if (m_state == State::Idle)
        return;
    m_stats.addAudio(body.size());
    zap(m_zapMedia, "first media");
    const auto tag = flv::parseAudioTag(body);
    if (!tag) {
        traceLimited(m_unknownAudio, QStringLiteral("audio message too short, skipped"));
        return;
    }
    const bool mp3 = tag->soundFormat == flv::SoundMp3 || tag->soundFormat == flv::SoundMp3At8k;
    if (tag->soundFormat == flv::SoundAac) {
        if (tag->aacPacketType == flv::AacSequenceHeader) {
            if (tag->data != m_aacConfig || m_audioCodec != AudioDecoder::Aac) {
                m_aacConfig = tag->data;
                m_audioCodec = AudioDecoder::Aac;
                QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen, c = m_aacConfig] {
                    w->configureAudio(g, AudioDecoder::Aac, c);
                });
            }
            return;
        }
        if (m_audioCodec != AudioDecoder::Aac) {
            traceLimited(m_unknownAudio, QStringLiteral("AAC before its AudioSpecificConfig, skipped"));
            return;
        }
    } else if (mp3) {
        // MP3 needs no configuration data, so the first tag after another codec sets the decoder
        // up.
        if (m_audioCodec != AudioDecoder::Mp3) {
            m_audioCodec = AudioDecoder::Mp3;
            QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen] {
                w->configureAudio(g, AudioDecoder::Mp3, {});
            });
        }
    } else if (tag->soundFormat == flv::SoundPcmLe && tag->soundSize == 1) {
        // The header's rate and channel bits are the whole configuration.
        const QByteArray header(1, char(body.at(0) & 0x0f));
        if (m_audioCodec != AudioDecoder::Pcm || header != m_pcmHeader) {
            m_pcmHeader = header;
            m_audioCodec = AudioDecoder::Pcm;
            QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen, header] {
                w->configureAudio(g, AudioDecoder::Pcm, header);
            });
        }
    } else {
        traceLimited(m_unknownAudio,
                     QStringLiteral("sound format %1 not supported, skipped").arg(tag->soundFormat));
        return;
    }
    if (tag->data.isEmpty())
        return;
    // Mapped and noted before the cap is tested, so dropped sound still moves the timeline.
    const qint64 pts = mapTimestamp(m_audioTrack, timestamp, "audio");
    noteMedia(pts);
    const qint64 size = tag->data.size();
    if (m_audioToDecode.load() + size > MaxQueuedAudioBytes) {
        traceLimited(m_unknownAudio, QStringLiteral("audio arrives faster than it decodes, dropped"));
        return;
    }
    // Added before the call is queued, so the worker's subtraction cannot come first.
    m_audioToDecode += size;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen, d = tag->data, pts,
                                         queued = &m_audioToDecode, size] {
        w->decodeAudio(g, d, pts);
        *queued -= size;
    });
    checkBuffer();
}

// Hands compressed video to the decoder only up to DecodeLeadMs past the clock, so decoded
// pictures, which are far larger, do not pile up.
void MediaPlayback::feedVideo()
{
    if (!m_timeline)
        return;
    const qint64 horizon = m_clock.now() + DecodeLeadMs;
    while (!m_videoIn.empty()) {
        VideoPacket& p = m_videoIn.front();
        if (!m_keySent && !p.keyframe) {
            // Useless until a keyframe: the decoder would drop it anyway.
            m_queuedVideoBytes -= p.data.size();
            m_videoIn.pop_front();
            continue;
        }
        // While buffering the clock stands still, so a few packets may pass the horizon until a
        // first picture comes out; only those past it use up the budget.
        const bool poster = !m_shownSinceFlush && m_posterBudget > 0;
        if (p.dts > horizon && !poster)
            break;
        if (poster && p.dts > horizon)
            --m_posterBudget;
        m_keySent = true;
        QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen, d = p.data, dts = p.dts,
                                             pts = p.pts, key = p.keyframe] {
            w->decodeVideo(g, d, dts, pts, key);
        });
        m_queuedVideoBytes -= p.data.size();
        m_videoIn.pop_front();
    }
    // Gets out the pictures the decoder still holds back; once for an end, after the last packet
    // has been handed over.
    if (m_state == State::Draining && m_videoIn.empty() && !m_drainSent) {
        m_drainSent = true;
        QMetaObject::invokeMethod(m_worker, [w = m_worker, g = m_gen] { w->drainVideo(g); });
    }
}

void MediaPlayback::onVideoFrames(quint64 gen, std::vector<DecodedVideoFrame> frames)
{
    if (gen != m_gen || m_state == State::Idle)
        return;
    zap(m_zapDecoded, "first decoded frame");
    for (auto& f : frames) {
        ++m_decodedPictures;
        m_frameBytes += f.picture.sizeInBytes();
        m_frames.push_back(std::move(f));
    }
    size_t over = 0;
    // Counts how many of the oldest must go: 35 small pictures give 3. One picture always stays,
    // even if it alone exceeds the byte cap.
    for (qint64 bytes = m_frameBytes;
         m_frames.size() - over > 1 &&
         (m_frames.size() - over > MaxDecodedFrames || bytes > MaxDecodedFrameBytes);
         ++over)
        bytes -= m_frames[over].picture.sizeInBytes();
    if (over > 0) {
        traceLimited(m_badVideo, QStringLiteral("decoded pictures over the cap, oldest dropped"));
        dropFrontFrames(over);
    }
    present();
}

void MediaPlayback::onAudio(quint64 gen, std::vector<DecodedAudio> chunks)
{
    if (gen != m_gen || m_state == State::Idle)
        return;
    for (auto& c : chunks) {
        m_pcmBytes += c.pcm.size();
        m_pcm.push_back(std::move(c));
    }
    const qint64 cap = maxDecodedAudioBytes();
    if (m_pcmBytes > cap) {
        traceLimited(m_unknownAudio, QStringLiteral("decoded audio over the cap, oldest dropped"));
        while (m_pcmBytes > cap && !m_pcm.empty()) {
            m_pcmBytes -= m_pcm.front().pcm.size();
            m_pcm.pop_front();
        }
    }
    writeAudio();
}

qint64 MediaPlayback::maxDecodedAudioBytes() const
{
    // A 1 s buffer time allows 3 s of sound; the fixed cap limits long buffer times.
    return std::min<qint64>(MaxDecodedAudioBytes, (m_bufferTimeMs + DecodedAudioSlackMs) *
                                                      DecodedAudioBytesPerSecond / 1000);
}

void MediaPlayback::dropFrontFrames(size_t n)
{
    for (size_t i = 0; i < n && !m_frames.empty(); ++i) {
        m_frameBytes -= m_frames.front().picture.sizeInBytes();
        m_frames.pop_front();
    }
}

void MediaPlayback::writeAudio()
{
    if (!m_clock.isRunning())
        return;
    const qint64 now = m_clock.now();
    while (!m_pcm.empty() && m_pcm.front().pts <= now + AudioLeadMs) {
        DecodedAudio& c = m_pcm.front();
        const qint64 durMs = AudioOutput::bytesToUs(c.pcm.size()) / 1000;
        // A chunk of 20 ms at 1000 is dropped at 1080, since 1020 is below 1030, but still written
        // at 1060.
        if (c.pts + durMs < now - 50) { // the clock has passed it
            m_pcmBytes -= c.pcm.size();
            m_pcm.pop_front();
            continue;
        }
        const qint64 at = m_output->writtenUs();
        bool continues = false;
        // A segment ties a device position to a media time. One starting at 0 microseconds for
        // 1000 ms expects 1500 ms at 500000 microseconds; a chunk at 1503 continues it, one at
        // 1520 opens a new segment.
        if (!m_segments.empty()) {
            const AudioSegment& s = m_segments.back();
            continues = std::abs(s.pts + (at - s.writtenUs) / 1000 - c.pts) <= 5;
        }
        if (!continues)
            m_segments.push_back({at, c.pts});
        m_output->write(c.pcm);
        m_pcmBytes -= c.pcm.size();
        m_pcm.pop_front();
    }
    m_output->pump();
}

void MediaPlayback::present()
{
    if (m_frames.empty())
        return;
    if (!m_shownSinceFlush) {
        // The first picture after a start shows at once, while the buffer fills.
        const VideoPicture picture = m_frames.front().picture;
        dropFrontFrames(1);
        show(picture);
        return;
    }
    if (!m_clock.isRunning())
        return;
    const qint64 now = m_clock.now();
    const DecodedVideoFrame* due = nullptr;
    size_t n = 0;
    // Relies on the queue being in pts order. With pictures at 1000, 1040 and 1080 and the clock
    // at 1050, 1040 is shown and 1000 is skipped.
    for (const auto& f : m_frames) {
        if (f.pts > now)
            break;
        due = &f;
        ++n;
    }
    if (!due)
        return;
    const VideoPicture picture = due->picture;
    dropFrontFrames(n);
    show(picture);
}

void MediaPlayback::show(const VideoPicture& picture)
{
    m_shownSinceFlush = true;
    if (picture.width() != m_width || picture.height() != m_height) {
        m_width = picture.width();
        m_height = picture.height();
        emitStatus(DimensionChange);
    }
    if (m_sinkObject && m_sink)
        m_sink->presentFrame(picture);
    zap(m_zapShown, "first frame shown");
    Q_EMIT framePresented();
}

void MediaPlayback::tick()
{
    if (m_clock.isRunning()) {
        m_output->pump();
        const qint64 played = m_output->playedUs();
        // If the device has played all it was given, the clock runs on by itself.
        if (played < m_output->writtenUs() && !m_segments.empty()) {
            // Audio is playing: it is the master.
            while (m_segments.size() > 1 && m_segments[1].writtenUs <= played)
                m_segments.pop_front();
            const AudioSegment& s = m_segments.front();
            // For a segment from 500000 microseconds at 3000 ms, 620000 microseconds played sets
            // the clock to 3120 ms.
            m_clock.syncToAudio(s.pts + (played - s.writtenUs) / 1000);
        }
        writeAudio();
    }
    present();
    feedVideo();
    checkBuffer();
    m_timer.setInterval(nextTickMs());
}

int MediaPlayback::nextTickMs() const
{
    // A wake-up every 10 ms costs more than the 25 pictures a second it serves: with
    // pictures queued, wake when the next one is due.
    if (!m_clock.isRunning() || !m_shownSinceFlush || m_frames.empty())
        return TickMs;
    // Next picture at 1040 and clock at 1012 give 28 ms; an overdue one gives 1, a distant one 40.
    return int(std::clamp<qint64>(m_frames.front().pts - m_clock.now(), 1, MaxTickMs));
}

void MediaPlayback::checkBuffer()
{
    if (!m_timeline || m_paused)
        return;
    const qint64 now = m_clock.now();
    switch (m_state) {
    case State::Buffering:
        // With 2 s of buffer time and the clock at 1000, play begins once media up to 3000 has
        // arrived.
        if (m_lastMediaMs - now >= m_bufferTimeMs) {
            setState(State::Playing);
            emitStatus(BufferFull);
        }
        break;
    case State::Playing:
        if (now >= m_lastMediaMs) {
            // The state changes first, as holdAtLastMedia() acts only on a stopped clock.
            setState(State::Buffering);
            holdAtLastMedia();
            emitStatus(BufferEmpty);
        }
        break;
    case State::Draining:
        if (now >= m_lastMediaMs && m_videoIn.empty()) {
            // Pictures still held are past the end: freed, not kept for good.
            present();
            // Must precede setState(): the timer stops for Ended only when no pictures are held.
            dropFrontFrames(m_frames.size());
            setState(State::Ended);
            holdAtLastMedia();
            emitStatus(BufferEmpty);
        }
        break;
    default:
        break;
    }
}

// A late tick finds the clock past the last media that arrived: the position stays where
// the media ends, so a pause or a resume is not ahead of what was played.
void MediaPlayback::holdAtLastMedia()
{
    // Newest media at 5000 and the clock at 5007 bring it back to 5000.
    if (!m_clock.isRunning() && m_clock.now() > m_lastMediaMs)
        m_clock.reset(m_lastMediaMs);
}

void MediaPlayback::setState(State s)
{
    m_state = s;
    updateRunning();
    updateTimer();
}

void MediaPlayback::updateRunning()
{
    // While buffering, the clock and the sound device stand still too.
    const bool running = !m_paused && (m_state == State::Playing || m_state == State::Draining);
    m_clock.setRunning(running);
    m_output->setRunning(running);
    if (running)
        writeAudio();
}

void MediaPlayback::updateTimer()
{
    // Buffering needs the timer too: its ticks feed the decoder and watch the buffer.
    const bool active = !m_paused && m_state != State::Idle &&
                        !(m_state == State::Ended && m_frames.empty());
    if (active && !m_timer.isActive())
        m_timer.start();
    else if (!active)
        m_timer.stop();
}
