/*
 * Builds the client's opening bytes and consumes the server's reply in one piece; feed alters
 * neither buffer nor c2 until the whole reply is in.
 */
#include "rtmp/RtmpHandshake.h"

#include <QRandomGenerator>
#include <cstring>

QByteArray RtmpHandshake::start(quint32 uptimeMs)
{
    m_c1 = QByteArray(kPacketSize, '\0');
    m_c1[0] = char(uptimeMs >> 24);
    m_c1[1] = char(uptimeMs >> 16);
    m_c1[2] = char(uptimeMs >> 8);
    m_c1[3] = char(uptimeMs);
    quint32 random[(kPacketSize - 8) / 4];
    QRandomGenerator::global()->fillRange(random);
    std::memcpy(m_c1.data() + 8, random, sizeof random);
    return QByteArray(1, char(3)) + m_c1;
}

RtmpHandshake::State RtmpHandshake::feed(QByteArray& buffer, QByteArray& c2)
{
    if (!m_error.isEmpty())
        return State::Failed;
    // Checked before the size, so a wrong version fails on the first byte instead of waiting for
    // all 3073 (1 + 2 * 1536).
    if (!buffer.isEmpty() && quint8(buffer[0]) != 3) {
        m_error = QStringLiteral("server speaks RTMP version %1").arg(quint8(buffer[0]));
        return State::Failed;
    }
    if (buffer.size() < 1 + 2 * kPacketSize)
        return State::NeedMore;
    c2 = buffer.mid(1, kPacketSize);
    buffer.remove(0, 1 + 2 * kPacketSize);
    return State::Done;
}
