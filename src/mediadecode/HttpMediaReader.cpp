/*
 * Demuxes an HTTP address with libavformat on the reader thread and posts the result as FLV tags.
 * run() opens and probes the input, posts the stream facts, then repeats three steps: wait until
 * the playhead needs more data, read one packet, convert and post it. Pending seeks are applied in
 * the waiting step, so the demuxer is touched by this thread alone. Blocking calls are bounded by
 * a deadline set before them, which a callback polled by libavformat checks together with the
 * abort flag.
 */
#include "mediadecode/HttpMediaReader.h"

#include "mediadecode/FlvTagMaker.h"
#include "mediadecode/HttpMediaInput.h"
#include "foundation/util/Trace.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <chrono>

namespace {
// Only plain web addresses; HLS segments and keys go through the same list (crypto is
// the decryption layer of AES-128 segments, over these).
constexpr const char* Protocols = "http,https,tcp,tls,crypto";
constexpr const char* Formats = "flv,mov,mp3,aac,hls,mpegts,wav";
constexpr const char* ProbeBytes = "2000000";
// Microseconds of media, so 3 s; text because the options go through a dictionary.
constexpr const char* ProbeMicroseconds = "3000000";
constexpr int MaxPacketBytes = 16 * 1024 * 1024;
// Keeps the GUI thread's event queue short when it falls behind in taking deliveries.
constexpr int MaxInFlight = 32;
constexpr int MaxMetadataKeys = 64;
constexpr int MaxMetadataText = 4096;

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString avError(int code)
{
    if (code == AVERROR_EXIT) // the interrupt callback, past a deadline
        return QStringLiteral("timed out");
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLatin1(text);
}

// Polled by libavformat during blocking work; a nonzero result makes the call fail with
// AVERROR_EXIT. It reads only atomics, so it does not wait for the GUI thread. A deadline of 0
// means no limit.
int interrupted(void* opaque)
{
    auto* s = static_cast<HttpReaderShared*>(opaque);
    const qint64 deadline = s->deadlineMs.load();
    return s->abort.load() || (deadline > 0 && nowMs() > deadline);
}

// Every input (the address, playlists, segments, keys) opens through here.
int openWhitelisted(AVFormatContext* s, AVIOContext** pb, const char* url, int flags,
                    AVDictionary** options)
{
    AVDictionary* local = nullptr;
    // A caller without options gets a local dictionary, freed below; a dictionary of the caller's
    // stays the caller's to free.
    AVDictionary** opts = options ? options : &local;
    // Replaces whatever value the dictionary already held, so nested opens obey the same list.
    av_dict_set(opts, "protocol_whitelist", Protocols, 0);
    av_dict_set(opts, "tls_verify", "1", 0);
    const int rc = avio_open2(pb, url, flags, &s->interrupt_callback, opts);
    av_dict_free(&local);
    return rc;
}

QByteArray extradata(const AVCodecParameters* p)
{
    return p->extradata_size > 0
               ? QByteArray(reinterpret_cast<const char*>(p->extradata), p->extradata_size)
               : QByteArray();
}

QVariantMap metadataOf(const AVFormatContext* fmt, const AVStream* video, const AVStream* audio)
{
    QVariantMap m;
    const AVDictionaryEntry* e = nullptr;
    // The empty key with the ignore-suffix flag matches each entry in turn; passing the last one
    // back moves on.
    while ((e = av_dict_get(fmt->metadata, "", e, AV_DICT_IGNORE_SUFFIX)) &&
           m.size() < MaxMetadataKeys)
        m.insert(QString::fromUtf8(e->key).left(MaxMetadataText),
                 QString::fromUtf8(e->value).left(MaxMetadataText));
    // Inserted after the file's own tags, so a measured value replaces a tag of the same name;
    // 12500000 / AV_TIME_BASE gives 12.5 s.
    if (fmt->duration > 0)
        m.insert(QStringLiteral("duration"), double(fmt->duration) / AV_TIME_BASE);
    if (video) {
        m.insert(QStringLiteral("width"), double(video->codecpar->width));
        m.insert(QStringLiteral("height"), double(video->codecpar->height));
        if (video->avg_frame_rate.num > 0 && video->avg_frame_rate.den > 0)
            m.insert(QStringLiteral("framerate"), av_q2d(video->avg_frame_rate));
        m.insert(QStringLiteral("videocodecid"), 7.0);
    }
    if (audio) {
        m.insert(QStringLiteral("audiosamplerate"), double(audio->codecpar->sample_rate));
        m.insert(QStringLiteral("audiochannels"), double(audio->codecpar->ch_layout.nb_channels));
        const AVCodecID id = audio->codecpar->codec_id;
        // The FLV sound format numbers; open() lets only these three codecs through, so the last
        // case is MP3.
        m.insert(QStringLiteral("audiocodecid"),
                 id == AV_CODEC_ID_AAC ? 10.0 : id == AV_CODEC_ID_PCM_S16LE ? 3.0 : 2.0);
    }
    return m;
}

// Holds one reader's demuxer, packet and tag maker, used on the reader thread only; what crosses
// threads goes through m_s.
class Reader
{
public:
    Reader(std::shared_ptr<HttpReaderShared> shared, quint64 gen)
        : m_s(std::move(shared)), m_gen(gen)
    {
    }
    ~Reader()
    {
        // Both calls accept null, so a failed open needs no other path.
        av_packet_free(&m_packet);
        avformat_close_input(&m_fmt);
    }

    void run(const QByteArray& url, double startSeconds);

private:
    bool open(const QByteArray& url, QString* why);
    bool waitForRoom(); // applies seeks; false: abort
    void applySeek(double seconds);
    void convert(const AVPacket* pkt, std::vector<HttpMediaDelivery::Tag>& out);
    qint64 toMs(int64_t ts, const AVStream* st) const;
    bool send(HttpMediaDelivery::Kind kind, const QString& reason = {}, QVariantMap meta = {})
    {
        HttpMediaDelivery d;
        d.kind = kind;
        d.reason = reason;
        d.metadata = std::move(meta);
        return m_s->send(m_gen, std::move(d));
    }

    std::shared_ptr<HttpReaderShared> m_s;
    quint64 m_gen; // the position read for; a seek changes it
    AVFormatContext* m_fmt = nullptr;
    AVPacket* m_packet = av_packet_alloc();
    int m_video = -1, m_audio = -1;
    bool m_audioIsAac = false;
    // With neither flag set, the audio stream is MP3.
    bool m_audioIsPcm = false;
    // Start time of the container, taken off timestamps so that the media begins near 0.
    qint64 m_originMs = 0;
    FlvTagMaker m_tags;
    int m_skipped = 0;
    bool m_ended = false;
};

bool Reader::open(const QByteArray& url, QString* why)
{
    // Allocated by hand because the callback and io_open must be in place before the first
    // connection.
    m_fmt = avformat_alloc_context();
    m_fmt->interrupt_callback = {interrupted, m_s.get()};
    m_fmt->io_open = openWhitelisted;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", Protocols, 0);
    av_dict_set(&opts, "format_whitelist", Formats, 0);
    av_dict_set(&opts, "probesize", ProbeBytes, 0);
    av_dict_set(&opts, "analyzeduration", ProbeMicroseconds, 0);
    // One deadline for opening and probing together: 10 s in all, not 10 s each.
    m_s->deadlineMs = nowMs() + HttpMediaInput::OpenTimeoutMs;
    int rc = avformat_open_input(&m_fmt, url.constData(), nullptr, &opts);
    av_dict_free(&opts);
    if (rc < 0) {
        *why = avError(rc);
        return false; // m_fmt is freed
    }
    rc = avformat_find_stream_info(m_fmt, nullptr);
    if (rc < 0) {
        *why = avError(rc);
        return false;
    }
    m_video = av_find_best_stream(m_fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_video >= 0 && m_fmt->streams[m_video]->codecpar->codec_id != AV_CODEC_ID_H264) {
        qCWarning(lcTrace) << "media: video codec"
                           << avcodec_get_name(m_fmt->streams[m_video]->codecpar->codec_id)
                           << "not supported, skipped";
        m_video = -1;
    }
    m_audio = av_find_best_stream(m_fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_audio >= 0) {
        const AVCodecParameters* p = m_fmt->streams[m_audio]->codecpar;
        const AVCodecID id = p->codec_id;
        m_audioIsAac = id == AV_CODEC_ID_AAC;
        m_audioIsPcm = id == AV_CODEC_ID_PCM_S16LE;
        if (m_audioIsPcm && !FlvTagMaker::pcmHeader(p->sample_rate, p->ch_layout.nb_channels)) {
            qCWarning(lcTrace) << "media: PCM at" << p->sample_rate << "Hz with"
                               << p->ch_layout.nb_channels << "channels not supported, skipped";
            m_audio = -1;
        } else if (!m_audioIsAac && !m_audioIsPcm && id != AV_CODEC_ID_MP3) {
            qCWarning(lcTrace) << "media: audio codec" << avcodec_get_name(id)
                               << "not supported, skipped";
            m_audio = -1;
        }
    }
    if (m_video < 0 && m_audio < 0) {
        *why = QStringLiteral("no playable audio or video");
        return false;
    }
    for (unsigned i = 0; i < m_fmt->nb_streams; ++i)
        if (int(i) != m_video && int(i) != m_audio)
            m_fmt->streams[i]->discard = AVDISCARD_ALL;
    if (m_video >= 0)
        m_tags.setVideoConfig(extradata(m_fmt->streams[m_video]->codecpar));
    if (m_audio >= 0 && m_audioIsAac)
        m_tags.setAacConfig(extradata(m_fmt->streams[m_audio]->codecpar));
    // From microseconds; a stream that starts at 1400000 has its origin at 1400 ms.
    m_originMs = m_fmt->start_time != AV_NOPTS_VALUE ? m_fmt->start_time / 1000 : 0;
    return true;
}

// With a 1/90000 time base and an origin of 1400 ms, 216000 becomes 2400 - 1400 = 1000 ms. The
// caller must have ruled out AV_NOPTS_VALUE.
qint64 Reader::toMs(int64_t ts, const AVStream* st) const
{
    return av_rescale_q(ts, st->time_base, AVRational{1, 1000}) - m_originMs;
}

bool Reader::waitForRoom()
{
    std::unique_lock lock(m_s->mutex);
    for (;;) {
        if (m_s->abort)
            return false;
        // The generation is taken under the lock, but the seek runs without it: it may wait on the
        // network, and the GUI thread needs the mutex. The loop then looks again, as another seek
        // may have come meanwhile.
        if (m_s->seekGen != m_gen) {
            m_gen = m_s->seekGen;
            const double to = m_s->seekSeconds;
            lock.unlock();
            applySeek(to);
            lock.lock();
            continue;
        }
        // After the end only a seek brings more data.
        if (!m_ended && m_s->inFlight < MaxInFlight && m_s->aheadMs < m_s->leadMs)
            return true;
        // The time limit matters: abort is set outside the mutex and inFlight drops without a
        // notify, so a wake-up alone could be missed.
        m_s->wake.wait_for(lock, std::chrono::milliseconds(100));
    }
}

void Reader::applySeek(double seconds)
{
    // The previous deadline may have passed while the reader waited for room.
    m_s->deadlineMs = nowMs() + HttpMediaInput::StallTimeoutMs;
    const int64_t target = int64_t(seconds * AV_TIME_BASE) + m_originMs * 1000;
    // With target also the upper bound, the demuxer lands at or before the wanted time; stream -1
    // means AV_TIME_BASE units. For 5 s and an origin of 1400 ms the target is 6400000.
    const int rc = avformat_seek_file(m_fmt, -1, INT64_MIN, target, target, 0);
    // Not fatal: reading goes on from wherever the demuxer stands.
    if (rc < 0)
        qCWarning(lcTrace).noquote() << "media: seek to" << seconds << "s failed:" << avError(rc);
    m_tags.resendHeaders();
    m_ended = false;
}

void Reader::convert(const AVPacket* pkt, std::vector<HttpMediaDelivery::Tag>& out)
{
    const AVStream* st = m_fmt->streams[pkt->stream_index];
    // A view without a copy, valid only until the packet is unreferenced.
    const QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(pkt->data), pkt->size);
    // Either stamp stands in for the other; a packet with neither cannot be placed and is dropped.
    const int64_t pts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
    const int64_t dts = pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pts;
    if (pts == AV_NOPTS_VALUE)
        return;
    if (pkt->stream_index == m_video) {
        size_t size = 0;
        if (const uint8_t* x = av_packet_get_side_data(pkt, AV_PKT_DATA_NEW_EXTRADATA, &size))
            m_tags.setVideoConfig(QByteArray(reinterpret_cast<const char*>(x), qsizetype(size)));
        // The tag keeps its own copy: the packet's data is reused.
        m_tags.video(QByteArray(data.constData(), data.size()), toMs(dts, st), toMs(pts, st),
                     pkt->flags & AV_PKT_FLAG_KEY, out);
    } else if (m_audioIsAac) {
        size_t size = 0;
        if (const uint8_t* x = av_packet_get_side_data(pkt, AV_PKT_DATA_NEW_EXTRADATA, &size))
            m_tags.setAacConfig(QByteArray(reinterpret_cast<const char*>(x), qsizetype(size)));
        m_tags.aac(data, toMs(pts, st), out);
    } else if (m_audioIsPcm) {
        m_tags.pcm(data, toMs(pts, st), st->codecpar->sample_rate,
                   st->codecpar->ch_layout.nb_channels, out);
    } else {
        m_tags.mp3(data, toMs(pts, st), out);
    }
    for (auto& t : out)
        t.body.detach(); // nothing may point into the packet
}

void Reader::run(const QByteArray& url, double startSeconds)
{
    QString why;
    if (!open(url, &why)) {
        qCWarning(lcTrace).noquote() << "media: cannot play an HTTP address:" << why;
        send(HttpMediaDelivery::NotFound, why);
        return;
    }
    // Done before Opened is posted, and under the starting generation, since no seek() asked for
    // it.
    if (startSeconds > 0)
        applySeek(startSeconds);
    if (!send(HttpMediaDelivery::Opened, {},
              metadataOf(m_fmt, m_video >= 0 ? m_fmt->streams[m_video] : nullptr,
                         m_audio >= 0 ? m_fmt->streams[m_audio] : nullptr)))
        return;
    while (waitForRoom()) {
        m_s->deadlineMs = nowMs() + HttpMediaInput::StallTimeoutMs;
        const int rc = av_read_frame(m_fmt, m_packet);
        // Goes round through waitForRoom(), so aborts and seeks are still noticed.
        if (rc == AVERROR(EAGAIN))
            continue;
        if (rc < 0) {
            if (m_s->abort)
                return;
            {
                // An end reached for a position already left is no end.
                std::lock_guard lock(m_s->mutex);
                if (m_s->seekGen != m_gen)
                    continue;
            }
            // A transfer cut short also ends the demuxer's data; it is no end of the media.
            const int ioError = m_fmt->pb ? m_fmt->pb->error : 0;
            if (rc == AVERROR_EOF && (ioError == 0 || ioError == AVERROR_EOF)) {
                // The thread stays on after the end: waitForRoom() returns true again only after a
                // seek.
                m_ended = true;
                send(HttpMediaDelivery::Ended);
                continue;
            }
            const int why = rc == AVERROR_EOF ? ioError : rc;
            qCWarning(lcTrace).noquote() << "media: HTTP media read failed:" << avError(why);
            send(HttpMediaDelivery::Failed, avError(why));
            return;
        }
        HttpMediaDelivery d;
        if (m_packet->size <= 0 || m_packet->size > MaxPacketBytes) {
            if (++m_skipped <= 3)
                qCWarning(lcTrace) << "media: packet of" << m_packet->size << "bytes skipped";
        } else if (m_packet->stream_index == m_video || m_packet->stream_index == m_audio) {
            convert(m_packet, d.tags);
        }
        // The tags own their bytes by now, so the packet can be reused before they are posted.
        av_packet_unref(m_packet);
        if (!d.tags.empty() && !m_s->send(m_gen, std::move(d)))
            return;
    }
}
} // namespace

void runHttpMediaReader(std::shared_ptr<HttpReaderShared> shared, quint64 gen, QByteArray url,
                        double startSeconds)
{
    Reader reader(std::move(shared), gen);
    reader.run(url, startSeconds);
}
