#pragma once

#include <QByteArray>
#include <QString>

// The client side of the simple handshake, version 3: C0 and C1 go out together; once
// S0, S1 and S2 are in, C2 (the echo of S1) goes out and the chunk stream begins.
class RtmpHandshake
{
public:
    static constexpr int kPacketSize = 1536;
    enum class State
    {
        NeedMore,
        Done,
        Failed,
    };

    // C0 and C1: version 3, our time, zeros, random bytes.
    QByteArray start(quint32 uptimeMs);
    // Takes server bytes from the front of buffer. On Done, c2 holds the answer and
    // buffer keeps whatever followed S2.
    State feed(QByteArray& buffer, QByteArray& c2);
    const QString& error() const { return m_error; }

private:
    QByteArray m_c1;
    QString m_error;
};
