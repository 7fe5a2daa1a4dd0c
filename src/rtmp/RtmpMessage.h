#pragma once

#include <QByteArray>
#include <QtGlobal>

// One RTMP message as the chunk layer delivers and takes it.
struct RtmpMessage
{
    quint8 type = 0;
    quint32 streamId = 0;  // message stream id; 0 is the connection's own
    quint32 timestamp = 0; // milliseconds
    QByteArray payload;
};

namespace Rtmp {
// Message types.
enum MessageType : quint8
{
    SetChunkSize = 1,
    Abort = 2,
    Acknowledgement = 3,
    UserControl = 4,
    WindowAckSize = 5,
    SetPeerBandwidth = 6,
    Audio = 8,
    Video = 9,
    Amf3Data = 15,
    Amf3SharedObject = 16,
    Amf3Command = 17,
    Amf0Data = 18,
    Amf0SharedObject = 19,
    Amf0Command = 20,
    Aggregate = 22,
};

// User Control event types.
enum UserControlEvent : quint16
{
    StreamBegin = 0,
    StreamEof = 1,
    StreamDry = 2,
    SetBufferLength = 3,
    StreamIsRecorded = 4,
    PingRequest = 6,
    PingResponse = 7,
};

// Largest message accepted from a peer: far above any frame a TV stream carries.
constexpr quint32 kMaxMessageSize = 8 * 1024 * 1024;
// Chunk size sent for our own messages.
constexpr quint32 kOutChunkSize = 4096;
} // namespace Rtmp
