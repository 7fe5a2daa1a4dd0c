#pragma once

#include "rtmp/RtmpMessage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

// Reassembles RTMP messages from the chunk stream: basic headers of 1 to 3 bytes, message
// headers of types 0 to 3, extended timestamps, and the peer's Set Chunk Size and Abort,
// which it applies itself (they are still delivered). Bounded: a message over
// kMaxMessageSize, too many chunk streams in flight or too much partial data is an error.
// After an error the reader takes nothing more.
class ChunkReader
{
public:
    static constexpr int kMaxChunkStreams = 64;
    static constexpr qsizetype kMaxPartialBytes = 16 * 1024 * 1024;

    using Sink = std::function<bool(RtmpMessage&&)>; // false stops the reading

    // Consumes what it can of data; the rest waits for the next call. Calls sink for every
    // complete message. Returns false on a protocol error (see error()) or when the sink
    // stopped the reading.
    bool feed(QByteArrayView data, const Sink& sink);

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    quint32 chunkSize() const { return m_chunkSize; }
    qsizetype buffered() const { return m_buffer.size() - m_pos; }

private:
    struct Head
    {
        bool hasHeader = false;
        bool extended = false; // the last full header carried an extended timestamp
        quint8 type = 0;
        quint32 streamId = 0;
        quint32 length = 0;
        quint32 timestamp = 0;
        quint32 delta = 0;
    };
    struct ChunkStream
    {
        Head head;
        QByteArray partial; // payload received so far of the message in progress
    };

    enum class Step
    {
        NeedMore,
        Chunk,
        Error,
    };
    Step readChunk(RtmpMessage& complete, bool& hasComplete);
    bool applyControl(const RtmpMessage& m);
    bool fail(const QString& why);

    QByteArray m_buffer;
    qsizetype m_pos = 0;
    quint32 m_chunkSize = 128;
    qsizetype m_partialBytes = 0;
    QHash<quint32, ChunkStream> m_streams;
    QString m_error;
};
