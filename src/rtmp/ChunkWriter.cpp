/*
 * Turns a message into chunks appended to a byte array. The header last written on a chunk stream
 * id is remembered, and the next message there is coded as its difference from that one, so the
 * peer must receive the output in the order it was written.
 */
#include "rtmp/ChunkWriter.h"

namespace {
void basicHeader(QByteArray& out, int fmt, quint32 csid)
{
    if (csid >= 2 && csid <= 63) {
        out.append(char((fmt << 6) | csid));
    } else if (csid >= 64 && csid <= 319) {
        out.append(char(fmt << 6)).append(char(csid - 64));
    } else {
        // The three-byte form holds the id less 64, low byte first: id 320 gives 256, sent as 00
        // 01.
        const quint32 v = csid - 64;
        out.append(char((fmt << 6) | 1)).append(char(v & 0xFF)).append(char(v >> 8));
    }
}
void be24(QByteArray& out, quint32 v)
{
    out.append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
void be32(QByteArray& out, quint32 v)
{
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
void le32(QByteArray& out, quint32 v)
{
    out.append(char(v)).append(char(v >> 8)).append(char(v >> 16)).append(char(v >> 24));
}
} // namespace

void ChunkWriter::write(quint32 csid, const RtmpMessage& m, QByteArray& out)
{
    csid = qBound<quint32>(2, csid, 65599);
    const auto length = quint32(m.payload.size());
    auto it = m_last.find(csid);
    int fmt = 0;
    quint32 tsField = m.timestamp;
    if (it != m_last.end() && it->streamId == m.streamId && m.timestamp >= it->timestamp) {
        const quint32 delta = m.timestamp - it->timestamp;
        tsField = delta;
        if (it->length != length || it->type != m.type)
            fmt = 1;
        else if (it->delta != delta)
            fmt = 2;
        else
            fmt = 3;
    }
    Last last = it != m_last.end() ? *it : Last();
    // Type 3 has no timestamp field that could hold 0xFFFFFF, so it keeps the extended state of
    // the header it repeats.
    const bool extended = fmt == 3 ? last.extended : tsField >= 0xFFFFFF;

    basicHeader(out, fmt, csid);
    if (fmt <= 2)
        be24(out, extended ? 0xFFFFFF : tsField);
    if (fmt <= 1) {
        be24(out, length);
        out.append(char(m.type));
    }
    if (fmt == 0)
        le32(out, m.streamId);
    if (extended)
        be32(out, tsField);

    qsizetype pos = 0;
    for (;;) {
        // 300 bytes at chunk size 128 go out as 128, 128 and 44. An empty payload leaves the loop
        // after its header.
        const qsizetype n = qMin<qsizetype>(m_chunkSize, length - pos);
        out.append(m.payload.constData() + pos, n);
        pos += n;
        if (pos >= qsizetype(length))
            break;
        basicHeader(out, 3, csid);
        if (extended)
            be32(out, tsField);
    }

    if (fmt != 3)
        last.extended = extended;
    last.type = m.type;
    last.streamId = m.streamId;
    last.length = length;
    // After a type 0 the timestamp itself counts as the delta: after one at 0, a like message at 0
    // goes as type 3.
    last.delta = fmt == 0 ? m.timestamp : tsField;
    last.timestamp = m.timestamp;
    m_last.insert(csid, last);
}
