#pragma once

#include "rtmp/ChunkReader.h"
#include "rtmp/ChunkWriter.h"
#include "rtmp/RtmpHandshake.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSslSocket>

#include <optional>

// The wire state of one connection attempt: its socket, handshake and chunk streams.
// A NetConnection makes a new one for every connect and lets the old one go with
// deleteLater, so a reader that is still unwinding never loses its buffers.
class RtmpSession : public QObject
{
public:
    RtmpSession()
    {
        socket = new QSslSocket(this);
        clock.start();
    }

    // Acknowledge every segment at once. A server that writes its answers in several small
    // sends without TCP_NODELAY otherwise waits for our delayed ACK (some 40 ms) each time.
    void quickAck();

    // Plain TCP for rtmp://, TLS for rtmps:// (the RTMP handshake starts once encrypted).
    QSslSocket* socket = nullptr;
    QString tlsErrors;
    QElapsedTimer clock;
    RtmpHandshake handshake;
    bool handshakeDone = false;
    QByteArray handshakeBuffer;
    ChunkReader reader;
    ChunkWriter writer;
    quint64 bytesIn = 0;
    quint64 ackedAt = 0;
    quint32 window = 0;     // the peer's Window Acknowledgement Size
    quint32 sentWindow = 0; // ours, last sent
    // Answers held back while earlier output still waits to be sent: only the latest of
    // each goes out once the socket has drained, so a flooding server cannot grow the queue.
    std::optional<quint32> pingDue;
    std::optional<quint32> windowDue;
    bool overflowed = false; // over the send cap: nothing more is written

    // What is written but not yet handed to the kernel.
    qint64 queuedBytes() const { return socket->bytesToWrite() + socket->encryptedBytesToWrite(); }
};
