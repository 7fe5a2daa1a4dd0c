// Fuzzes the AMF0 reader and the chunk reader with the server's bytes.
// Byte 0 picks the target; the rest is the input. Both check that what they read
// survives a write and a second read unchanged.
#include "rtmp/Amf0Reader.h"
#include "rtmp/Amf0Writer.h"
#include "rtmp/ChunkReader.h"
#include "rtmp/ChunkWriter.h"

#include <cstdlib>

namespace {
QByteArray encodeAll(const QList<AmfValue>& values)
{
    QByteArray out;
    Amf0Writer w(out);
    for (const AmfValue& v : values)
        w.write(v);
    return out;
}

void fuzzAmf(QByteArrayView data)
{
    Amf0Reader r(data);
    QList<AmfValue> values;
    r.readAll(values);
    // Once through the writer the encoding is stable.
    const QByteArray once = encodeAll(values);
    Amf0Reader again(once);
    QList<AmfValue> back;
    if (!again.readAll(back) || encodeAll(back) != once)
        std::abort();
}

void fuzzChunks(QByteArrayView data)
{
    if (data.isEmpty())
        return;
    // The first byte cuts the input into reads of that size, as a socket would.
    const qsizetype step = 1 + quint8(data[0]) * 7;
    data = data.sliced(1);
    ChunkReader reader;
    QList<RtmpMessage> messages;
    auto sink = [&](RtmpMessage&& m) {
        if (m.type == Rtmp::Amf0Command || m.type == Rtmp::Amf0Data)
            fuzzAmf(m.payload);
        if (m.type != Rtmp::SetChunkSize && m.type != Rtmp::Abort)
            messages.append(std::move(m));
        return true;
    };
    for (qsizetype at = 0; at < data.size(); at += step)
        if (!reader.feed(data.sliced(at, qMin(step, data.size() - at)), sink))
            break;

    // Rewritten by the chunk writer, the messages read back the same.
    ChunkWriter writer;
    QByteArray wire;
    for (const RtmpMessage& m : std::as_const(messages))
        writer.write(3, m, wire);
    ChunkReader second;
    qsizetype i = 0;
    const bool ok = second.feed(wire, [&](RtmpMessage&& m) {
        const RtmpMessage& o = messages.at(i++);
        if (m.type != o.type || m.streamId != o.streamId || m.timestamp != o.timestamp ||
            m.payload != o.payload)
            std::abort();
        return true;
    });
    if (!ok || i != messages.size())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        fuzzChunks(input);
    else
        fuzzAmf(input);
    return 0;
}
