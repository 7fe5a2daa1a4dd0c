#include "rtmp/ChunkReader.h"

namespace {
quint32 be24(const uchar* p)
{
    return (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
}
quint32 be32(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}
quint32 le32(const uchar* p)
{
    return (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0];
}
constexpr int kHeaderSize[4] = {11, 7, 3, 0};
} // namespace

bool ChunkReader::fail(const QString& why)
{
    if (m_error.isEmpty())
        m_error = why;
    return false;
}

bool ChunkReader::feed(QByteArrayView data, const Sink& sink)
{
    if (failed())
        return false;
    m_buffer.append(data.data(), data.size());
    for (;;) {
        RtmpMessage message;
        bool complete = false;
        const Step step = readChunk(message, complete);
        if (step == Step::Error)
            return false;
        if (step == Step::NeedMore)
            break;
        if (!complete)
            continue;
        if (!applyControl(message))
            return false;
        // The sink may end the owner of this reader; nothing here is touched after false.
        if (!sink(std::move(message)))
            return false;
    }
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    return true;
}

bool ChunkReader::applyControl(const RtmpMessage& m)
{
    if (m.streamId != 0 && (m.type == Rtmp::SetChunkSize || m.type == Rtmp::Abort))
        return true; // control messages count only on the connection's own stream
    const auto* p = reinterpret_cast<const uchar*>(m.payload.constData());
    if (m.type == Rtmp::SetChunkSize) {
        if (m.payload.size() < 4)
            return fail(QStringLiteral("short Set Chunk Size"));
        const quint32 size = be32(p) & 0x7FFFFFFF;
        if (size == 0)
            return fail(QStringLiteral("chunk size 0"));
        m_chunkSize = size;
    } else if (m.type == Rtmp::Abort) {
        if (m.payload.size() < 4)
            return fail(QStringLiteral("short Abort"));
        auto it = m_streams.find(be32(p));
        if (it != m_streams.end()) {
            m_partialBytes -= it->partial.size();
            it->partial = QByteArray();
        }
    }
    return true;
}

ChunkReader::Step ChunkReader::readChunk(RtmpMessage& complete, bool& hasComplete)
{
    const qsizetype avail = m_buffer.size() - m_pos;
    const auto* p = reinterpret_cast<const uchar*>(m_buffer.constData() + m_pos);
    if (avail < 1)
        return Step::NeedMore;
    const int fmt = p[0] >> 6;
    quint32 csid = p[0] & 0x3F;
    qsizetype at = 1;
    if (csid == 0) {
        if (avail < 2)
            return Step::NeedMore;
        csid = 64 + p[1];
        at = 2;
    } else if (csid == 1) {
        if (avail < 3)
            return Step::NeedMore;
        csid = 64 + p[1] + (quint32(p[2]) << 8);
        at = 3;
    }
    if (avail < at + kHeaderSize[fmt])
        return Step::NeedMore;

    auto it = m_streams.find(csid);
    const bool known = it != m_streams.end() && it->head.hasHeader;
    if (fmt != 0 && !known) {
        fail(QStringLiteral("chunk on stream %1 without a first header").arg(csid));
        return Step::Error;
    }
    Head h = known ? it->head : Head();
    const qsizetype inProgress = known ? it->partial.size() : 0;

    quint32 tsField = 0;
    if (fmt <= 2)
        tsField = be24(p + at);
    if (fmt <= 1) {
        h.length = be24(p + at + 3);
        h.type = p[at + 6];
    }
    if (fmt == 0)
        h.streamId = le32(p + at + 7);
    at += kHeaderSize[fmt];

    const bool extended = fmt == 3 ? h.extended : tsField == 0xFFFFFF;
    if (extended) {
        if (avail < at + 4)
            return Step::NeedMore;
        tsField = be32(p + at); // type 3 repeats the extended field
        at += 4;
    }

    // A full header while a message is in progress drops that message.
    const bool continuation = fmt == 3 && inProgress > 0;
    if (!continuation) {
        if (h.length > Rtmp::kMaxMessageSize) {
            fail(QStringLiteral("message of %1 bytes").arg(h.length));
            return Step::Error;
        }
        if (fmt == 0) {
            h.timestamp = tsField;
            h.delta = tsField;
        } else if (fmt == 1 || fmt == 2) {
            h.delta = tsField;
            h.timestamp += tsField;
        } else {
            h.timestamp += h.delta;
        }
        if (fmt != 3)
            h.extended = extended;
    }

    const qsizetype already = continuation ? inProgress : 0;
    const qsizetype n = qMin<qsizetype>(m_chunkSize, qsizetype(h.length) - already);
    if (avail < at + n)
        return Step::NeedMore;
    if (it == m_streams.end() && m_streams.size() >= kMaxChunkStreams) {
        fail(QStringLiteral("too many chunk streams"));
        return Step::Error;
    }
    const qsizetype dropped = continuation ? 0 : inProgress;
    if (m_partialBytes - dropped + n > kMaxPartialBytes) {
        fail(QStringLiteral("too much partial data"));
        return Step::Error;
    }

    // Commit the chunk.
    ChunkStream& cs = it != m_streams.end() ? *it : m_streams[csid];
    h.hasHeader = true;
    cs.head = h;
    m_partialBytes -= dropped;
    if (!continuation) {
        cs.partial = QByteArray();
        cs.partial.reserve(qMin<qsizetype>(h.length, 64 * 1024));
    }
    cs.partial.append(reinterpret_cast<const char*>(p + at), n);
    m_partialBytes += n;
    m_pos += at + n;

    if (cs.partial.size() == qsizetype(h.length)) {
        complete.type = h.type;
        complete.streamId = h.streamId;
        complete.timestamp = h.timestamp;
        complete.payload = std::move(cs.partial);
        cs.partial = QByteArray();
        m_partialBytes -= complete.payload.size();
        hasComplete = true;
    }
    return Step::Chunk;
}
