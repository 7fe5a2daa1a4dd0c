/*
 * Each of h0 to h3 starts with basic() and appends its big-endian fields through be(), returning a
 * header alone, so the caller adds the payload after it.
 */
#pragma once

// Hand-written RTMP wire bytes for the tests: chunk headers of each type.
#include <QByteArray>
#include <QStringBuilder>

namespace wire {
inline QByteArray hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}
inline QByteArray be(quint32 v, int n)
{
    QByteArray b;
    for (int i = n - 1; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}
inline QByteArray basic(int fmt, quint32 csid)
{
    // The id takes one byte up to 63, two up to 319 and three beyond: 320 with fmt 0 gives 01 00
    // 01, low byte of 256 first.
    if (csid < 64)
        return QByteArray(1, char((fmt << 6) | csid));
    if (csid < 320)
        return QByteArray(1, char(fmt << 6)) + QByteArray(1, char(csid - 64));
    return QByteArray(1, char((fmt << 6) | 1)) + QByteArray(1, char((csid - 64) & 0xFF)) +
           QByteArray(1, char((csid - 64) >> 8));
}
inline QByteArray h0(quint32 csid, quint32 ts, quint32 len, quint8 type, quint32 msid)
{
    QByteArray b = basic(0, csid) + be(ts >= 0xFFFFFF ? 0xFFFFFF : ts, 3) + be(len, 3);
    b.append(char(type));
    // The message stream id is little-endian, unlike the other fields, so be() can't write it.
    b.append(char(msid)).append(char(msid >> 8)).append(char(msid >> 16)).append(char(msid >> 24));
    if (ts >= 0xFFFFFF)
        b += be(ts, 4);
    return b;
}
inline QByteArray h1(quint32 csid, quint32 delta, quint32 len, quint8 type)
{
    return basic(1, csid) + be(delta, 3) + be(len, 3) + QByteArray(1, char(type));
}
inline QByteArray h2(quint32 csid, quint32 delta)
{
    return basic(2, csid) + be(delta, 3);
}
inline QByteArray h3(quint32 csid)
{
    return basic(3, csid);
}
} // namespace wire
