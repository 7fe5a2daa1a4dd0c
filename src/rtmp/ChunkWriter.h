#pragma once

#include "rtmp/RtmpMessage.h"

#include <QByteArray>
#include <QHash>

// Cuts messages into chunks, with the smallest message header the chunk stream allows
// (type 0 for a new stream id or a timestamp that goes back, 1 for a new length or type,
// 2 for a new delta, 3 otherwise) and extended timestamps from 0xFFFFFF on.
class ChunkWriter
{
public:
    // Appends the chunks of one message to out.
    void write(quint32 chunkStreamId, const RtmpMessage& message, QByteArray& out);

    // Takes effect for the next message; announce it with a Set Chunk Size first.
    void setChunkSize(quint32 size) { m_chunkSize = qMax<quint32>(1, size); }
    quint32 chunkSize() const { return m_chunkSize; }

private:
    struct Last
    {
        quint8 type = 0;
        quint32 streamId = 0;
        quint32 length = 0;
        quint32 timestamp = 0;
        quint32 delta = 0;
        bool extended = false;
    };
    QHash<quint32, Last> m_last;
    quint32 m_chunkSize = 128;
};
