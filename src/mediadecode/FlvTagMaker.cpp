/*
 * Wraps H.264 video and AAC, PCM or MP3 audio into FLV tags appended to the caller's list. Video
 * is held back until an AVC configuration record is known, from extradata or from parameter sets
 * in the stream, and AAC likewise needs its configuration. A configuration goes out as a header
 * tag ahead of the data; a new one, or resendHeaders(), clears the sent flag so that the next
 * packet carries it again. Times are in milliseconds, and negative tag times become 0.
 */
#include "mediadecode/FlvTagMaker.h"

#include "foundation/util/Trace.h"
#include "mediadecode/AudioDecoder.h"

#include <algorithm>

namespace {
// Maps the rate index of an ADTS header to Hz. The zeros mark indexes without a rate; aac()
// rejects them before it divides by the entry.
constexpr int AdtsRates[16] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050,
                               16000, 12000, 11025, 8000,  7350,  0,     0,     0};

quint32 tagTime(qint64 ms)
{
    // A negative time would wrap to a huge unsigned one.
    return quint32(std::max<qint64>(0, ms));
}

QByteArray be16(int v)
{
    QByteArray b(2, Qt::Uninitialized);
    b[0] = char((v >> 8) & 0xff);
    b[1] = char(v & 0xff);
    return b;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (24 - 8 * i)) & 0xff);
    return b;
}

// FLV video header: frame type and codec 7, AVC packet type, composition offset (24 bit).
QByteArray videoHeader(bool key, int packetType, qint64 cts)
{
    // Larger offsets would not fit the signed 24-bit field. The mask then keeps the two's
    // complement form: -40 becomes 0xffffd8, which parseVideoTag() turns back into -40.
    cts = std::clamp<qint64>(cts, -0x800000, 0x7fffff);
    const quint32 c = quint32(cts) & 0xffffff;
    QByteArray h(5, Qt::Uninitialized);
    h[0] = char(((key ? 1 : 2) << 4) | 7);
    h[1] = char(packetType);
    h[2] = char(c >> 16);
    h[3] = char(c >> 8);
    h[4] = char(c);
    return h;
}
} // namespace

QByteArray FlvTagMaker::avcRecord(const QByteArray& sps, const QByteArray& pps)
{
    // Bytes 1 to 3 of the SPS are copied into the record, and both lengths have to fit 16 bits. An
    // empty result tells the caller there is no record.
    if (sps.size() < 4 || sps.size() > 0xffff || pps.size() > 0xffff)
        return {};
    QByteArray r;
    r += char(1);
    r += sps.mid(1, 3); // profile, compatibility, level
    r += char(0xff);    // 4-byte NAL lengths
    r += char(0xe1);    // one SPS
    r += be16(int(sps.size()));
    r += sps;
    r += char(pps.isEmpty() ? 0 : 1);
    if (!pps.isEmpty()) {
        r += be16(int(pps.size()));
        r += pps;
    }
    return r;
}

// Copies out the bytes between 00 00 01 start codes. Bytes before the first code are dropped, and
// data without a code gives an empty list. For example, 00 00 01 67 42 00 00 01 68 gives 67 42 and
// 68.
std::vector<QByteArray> FlvTagMaker::splitAnnexB(const QByteArray& data)
{
    std::vector<QByteArray> nals;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    qsizetype start = -1;
    auto flush = [&](qsizetype end) {
        while (end > start && p[end - 1] == 0)
            --end; // the zero of a 4-byte start code, trailing zeros
        if (start >= 0 && end > start)
            nals.push_back(data.mid(start, end - start));
    };
    for (qsizetype i = 0; i + 2 < n; ++i) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            flush(i);
            start = i + 3;
            // Together with the loop's own step this resumes the scan at the first byte after the
            // start code.
            i += 2;
        }
    }
    if (start >= 0)
        flush(n);
    return nals;
}

void FlvTagMaker::setVideoConfig(const QByteArray& extradata)
{
    // An AVC record begins with version byte 1, while Annex B data begins with the zeros of a
    // start code. The choice also decides how video() reads the packets that follow; empty
    // extradata counts as Annex B.
    m_lengthPrefixed = !extradata.isEmpty() && extradata[0] == char(1);
    if (m_lengthPrefixed)
        m_avcRecord = extradata;
    else
        takeAnnexBConfig(extradata);
    m_videoHeaderSent = false;
}

void FlvTagMaker::setAacConfig(const QByteArray& extradata)
{
    m_asc = extradata;
    m_audioHeaderSent = false;
}

void FlvTagMaker::resendHeaders()
{
    m_videoHeaderSent = false;
    m_audioHeaderSent = false;
}

void FlvTagMaker::takeAnnexBConfig(const QByteArray& data)
{
    for (const QByteArray& nal : splitAnnexB(data)) {
        // The low five bits are the NAL type: 0x67 gives 7, an SPS, and 0x68 gives 8, a PPS.
        // splitAnnexB() returns no empty units, so the first byte exists.
        const int type = nal[0] & 0x1f;
        if (type == 7)
            m_sps = nal;
        else if (type == 8)
            m_pps = nal;
    }
    // The two sets may arrive in different packets; each is kept in its member until the other is
    // there.
    if (m_sps.isEmpty() || m_pps.isEmpty())
        return;
    const QByteArray record = avcRecord(m_sps, m_pps);
    // Streams often repeat their parameter sets, so the header is sent again only when the record
    // differs.
    if (!record.isEmpty() && record != m_avcRecord) {
        m_avcRecord = record;
        m_videoHeaderSent = false;
    }
}

void FlvTagMaker::sendVideoHeader(quint32 ts, std::vector<Tag>& out)
{
    // The flag stays false while there is no record, and video() reads it after this call to
    // decide whether to drop the frame.
    if (m_videoHeaderSent || m_avcRecord.isEmpty())
        return;
    m_videoHeaderSent = true;
    out.push_back({9, ts, videoHeader(true, 0, 0) + m_avcRecord});
}

void FlvTagMaker::video(const QByteArray& data, qint64 dtsMs, qint64 ptsMs, bool keyframe,
                        std::vector<Tag>& out)
{
    const quint32 ts = tagTime(dtsMs);
    // The offset counts from the clamped time the tag carries, so that adding the two gives the
    // pts again: dts -40 and pts 0 give tag time 0 and offset 0, not 40.
    const qint64 cts = ptsMs - std::max<qint64>(0, dtsMs);
    QByteArray body;
    if (m_lengthPrefixed) {
        body = data;
    } else {
        // Annex B: length-prefixed NAL units; parameter sets also make the configuration.
        takeAnnexBConfig(data);
        for (const QByteArray& nal : splitAnnexB(data)) {
            if ((nal[0] & 0x1f) == 9)
                continue; // access unit delimiter
            body += be32(quint32(nal.size()));
            body += nal;
        }
    }
    // A packet that held nothing but delimiters, for instance, produces no tag.
    if (body.isEmpty())
        return;
    sendVideoHeader(ts, out);
    if (!m_videoHeaderSent)
        return; // nothing to decode it with yet
    out.push_back({9, ts, videoHeader(keyframe, 1, cts) + body});
}

void FlvTagMaker::aac(const QByteArray& data, qint64 ptsMs, std::vector<Tag>& out)
{
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    // The mask checks the rest of the sync word and the layer bits but ignores the version and
    // checksum bits, so f0, f1, f8 and f9 are accepted as second byte.
    const bool adts = n >= 7 && p[0] == 0xff && (p[1] & 0xf6) == 0xf0;
    if (!adts) {
        if (m_asc.isEmpty()) {
            ++m_badAudio;
            if (m_badAudio <= 3)
                qCWarning(lcTrace) << "media: AAC without its configuration, skipped";
            return;
        }
        if (!m_audioHeaderSent) {
            m_audioHeaderSent = true;
            // The second byte is 0 for the configuration and 1 for raw frames. The explicit length
            // is needed because the literal contains a zero byte.
            out.push_back({8, tagTime(ptsMs), QByteArray("\xaf\x00", 2) + m_asc});
        }
        out.push_back({8, tagTime(ptsMs), QByteArray("\xaf\x01", 2) + data});
        return;
    }
    // One or more ADTS frames of 1024 samples each.
    qsizetype pos = 0;
    int frame = 0;
    while (n - pos >= 7 && p[pos] == 0xff && (p[pos + 1] & 0xf6) == 0xf0) {
        const uchar* h = p + pos;
        // A clear low bit means a 2-byte checksum follows the 7 header bytes.
        const int headerLen = (h[1] & 1) ? 7 : 9;
        const int profile = (h[2] >> 6) & 3;
        const int rateIndex = (h[2] >> 2) & 0xf;
        const int channels = ((h[2] & 1) << 2) | (h[3] >> 6);
        // The 13-bit length includes the header: low bits 0, then 0x40 and 0x1f, give 512, which
        // leaves 505 payload bytes after a 7-byte header.
        const int frameLen = ((h[3] & 3) << 11) | (h[4] << 3) | (h[5] >> 5);
        if (frameLen <= headerLen || frameLen > n - pos || AdtsRates[rateIndex] == 0) {
            ++m_badAudio;
            if (m_badAudio <= 3)
                qCWarning(lcTrace) << "media: damaged ADTS frame, skipped";
            // Without a usable length the next frame cannot be located, so the rest of the packet
            // is dropped. Frames already appended stay.
            return;
        }
        // Builds the AudioSpecificConfig: 5 bits object type, 4 bits rate index, 4 bits channels.
        // Profile 1, index 4 and 2 channels give 0x1000 | 0x200 | 0x10 = 0x1210.
        const int config = ((profile + 1) << 11) | (rateIndex << 7) | (channels << 3);
        const QByteArray asc = be16(config);
        if (asc != m_asc) {
            m_asc = asc;
            m_audioHeaderSent = false;
        }
        // Working from the frame count keeps rounding from adding up: at 44100 Hz frame 10 starts
        // at 232 ms, where ten steps of 23 ms would give 230.
        const qint64 t = ptsMs + qint64(frame) * 1024 * 1000 / AdtsRates[rateIndex];
        if (!m_audioHeaderSent) {
            m_audioHeaderSent = true;
            out.push_back({8, tagTime(t), QByteArray("\xaf\x00", 2) + m_asc});
        }
        out.push_back(
            {8, tagTime(t),
             QByteArray("\xaf\x01", 2) + data.mid(pos + headerLen, frameLen - headerLen)});
        pos += frameLen;
        ++frame;
    }
}

std::optional<char> FlvTagMaker::pcmHeader(int rate, int channels)
{
    if (channels < 1 || channels > 2)
        return std::nullopt;
    // Only an exact match counts, so 48000 Hz gets no header. 44100 Hz stereo gives 0x30 | 0x0c |
    // 0x02 | 1 = 0x3f, with the 16-bit flag that AudioDecoder::configure() requires.
    for (int bits = 0; bits < 4; ++bits)
        if (AudioDecoder::flvRate(bits) == rate)
            return char((3 << 4) | (bits << 2) | 0x02 | (channels - 1));
    return std::nullopt;
}

void FlvTagMaker::pcm(const QByteArray& data, qint64 ptsMs, int rate, int channels,
                      std::vector<Tag>& out)
{
    // A rate or channel count the header cannot express yields no tag and no message.
    if (const auto header = pcmHeader(rate, channels))
        out.push_back({8, tagTime(ptsMs), QByteArray(1, *header) + data});
}

void FlvTagMaker::mp3(const QByteArray& data, qint64 ptsMs, std::vector<Tag>& out)
{
    // Sound format 2; rate, size and channel bits are not read by the decoder.
    out.push_back({8, tagTime(ptsMs), QByteArray("\x2f", 1) + data});
}
