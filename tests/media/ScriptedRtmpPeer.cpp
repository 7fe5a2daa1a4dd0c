/*
 * Plays the server side of RTMP on a loopback socket. Incoming bytes gather in m_in; onReadyRead
 * takes off the handshake and then has parseChunk cut out chunks until one is incomplete. A
 * completed message goes to onMessage, which records commands and user control events and answers
 * connect and createStream at once. After the handshake all output goes through write(). Since
 * parsing is driven by socket signals, a test must let the event loop run before it looks at what
 * was recorded.
 */
#include "ScriptedRtmpPeer.h"

#include <QtEndian>

namespace mediatest {

namespace {
// --- a small AMF0 of its own ---
void putString(QByteArray& out, const QString& s)
{
    // The 16-bit length counts UTF-8 bytes, not characters, high byte first: 300 bytes give 01 2C.
    const QByteArray u = s.toUtf8();
    out.append(char(u.size() >> 8)).append(char(u.size() & 0xff)).append(u);
}

void putValue(QByteArray& out, const QVariant& v)
{
    // An invalid QVariant is how callers ask for null. Types without a branch of their own,
    // integers among them, go out as an AMF0 number, which is a big-endian double.
    if (!v.isValid()) {
        out.append('\x05');
    } else if (v.typeId() == QMetaType::Bool) {
        out.append('\x01').append(v.toBool() ? '\x01' : '\x00');
    } else if (v.typeId() == QMetaType::QString) {
        out.append('\x02');
        putString(out, v.toString());
    } else if (v.typeId() == QMetaType::QVariantMap) {
        out.append('\x03');
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it) {
            putString(out, it.key());
            putValue(out, it.value());
        }
        // The explicit length is needed because the literal begins with zero bytes and would
        // otherwise count as empty. An empty key and the marker 9 end the object.
        out.append("\x00\x00\x09", 3);
    } else {
        out.append('\x00');
        const double d = v.toDouble();
        quint64 bits;
        memcpy(&bits, &d, 8);
        char b[8];
        qToBigEndian(bits, b);
        out.append(b, 8);
    }
}

struct Reader
{
    // Only a reference is held, so the byte array must outlive the reader.
    const QByteArray& d;
    qsizetype p = 0;
    bool ok = true;
    // A failure sticks: after one read past the end each later need() fails too. u8() then yields
    // 0, the number marker, whose own need(8) fails, so nested values and loops unwind without
    // touching the data.
    bool need(qsizetype n) { return ok = ok && p + n <= d.size(); }
    quint8 u8() { return need(1) ? quint8(d[p++]) : 0; }
    QString str()
    {
        if (!need(2))
            return {};
        const int n = (quint8(d[p]) << 8) | quint8(d[p + 1]);
        p += 2;
        if (!need(n))
            return {};
        const QString s = QString::fromUtf8(d.constData() + p, n);
        p += n;
        return s;
    }
    QVariantMap props()
    {
        QVariantMap m;
        while (ok) {
            const QString k = str();
            // Only an empty key followed by 9 ends the object; an empty key before another marker
            // is stored as a property.
            if (k.isEmpty() && need(1) && quint8(d[p]) == 9) {
                ++p;
                break;
            }
            m.insert(k, value());
        }
        return m;
    }
    QVariant value()
    {
        switch (u8()) {
        case 0: {
            if (!need(8))
                return {};
            const quint64 bits = qFromBigEndian<quint64>(d.constData() + p);
            p += 8;
            double v;
            memcpy(&v, &bits, 8);
            return v;
        }
        case 1:
            return bool(u8());
        case 2:
            return str();
        case 3:
            return props();
        case 5:
        case 6:
            return {};
        case 8:
            // The entry count of an ECMA array is skipped, since its entries end with the same
            // marker as an object's.
            p += 4;
            return props();
        case 10: {
            if (!need(4))
                return {};
            const quint32 n = qFromBigEndian<quint32>(d.constData() + p);
            p += 4;
            QVariantList list;
            // The count comes from the input, so testing ok stops a huge one at the first failed
            // read.
            for (quint32 i = 0; i < n && ok; ++i)
                list << value();
            return list;
        }
        default:
            // The length of an unknown type cannot be told, so nothing after it could be read
            // correctly.
            ok = false;
            return {};
        }
    }
};
} // namespace

bool ScriptedRtmpPeer::listen()
{
    // Leftover bytes, half-read messages or a raised chunk size from the previous client would
    // garble the new stream. The recorded commands and user controls are not cleared, so they add
    // up over connections.
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One client at a time: a new connection starts afresh.
        m_socket = m_server.nextPendingConnection();
        ++connections;
        m_in.clear();
        m_phase = 0;
        m_inChunkSize = 128;
        m_chunks.clear();
        m_nextStreamId = 1;
        connect(m_socket, &QTcpSocket::readyRead, this, &ScriptedRtmpPeer::onReadyRead);
    });
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QList<ScriptedRtmpPeer::Command> ScriptedRtmpPeer::commandsNamed(const QString& name) const
{
    QList<Command> out;
    for (const auto& c : commands)
        if (c.name == name)
            out << c;
    return out;
}

void ScriptedRtmpPeer::onReadyRead()
{
    m_in.append(m_socket->readAll());
    // C0 is one byte and C1 1536, hence 1537. These are plain ifs in a row because one read may
    // bring C1, C2 and the first chunks together.
    if (m_phase == 0 && m_in.size() >= 1537) {
        QByteArray s0s1s2(1, '\x03');
        s0s1s2.append(QByteArray(1536, '\x01'));
        s0s1s2.append(m_in.mid(1, 1536)); // S2 echoes C1
        m_in.remove(0, 1537);
        m_socket->write(s0s1s2);
        m_phase = 1;
    }
    if (m_phase == 1 && m_in.size() >= 1536) {
        m_in.remove(0, 1536);
        m_phase = 2;
    }
    while (m_phase == 2 && parseChunk()) {
    }
}

// Returns false while the chunk is incomplete, leaving m_in and the stored header values as they
// were, so the next call parses it again from its first byte. That is why the header is read into
// the copy `next`, which is stored only after the last length check.
bool ScriptedRtmpPeer::parseChunk()
{
    const auto* d = reinterpret_cast<const uchar*>(m_in.constData());
    qsizetype n = m_in.size(), p = 0;
    if (n < 1)
        return false;
    const int fmt = d[0] >> 6;
    quint32 csid = d[0] & 0x3f;
    p = 1;
    // Ids from 2 to 63 fit in the first byte; 0 and 1 announce one or two more bytes. With 1
    // followed by 05 01 the id is 64 + 5 + 256 = 325.
    if (csid == 0) {
        if (n < 2)
            return false;
        csid = 64 + d[1];
        p = 2;
    } else if (csid == 1) {
        if (n < 3)
            return false;
        csid = 64 + d[1] + 256 * d[2];
        p = 3;
    }
    // Fields that a shorter header leaves out keep their values from the previous chunk with the
    // same id.
    const int headerSize = fmt == 0 ? 11 : fmt == 1 ? 7 : fmt == 2 ? 3 : 0;
    if (n < p + headerSize)
        return false;
    ChunkState& c = m_chunks[csid];
    ChunkState next = c;
    quint32 ts = 0;
    if (headerSize >= 3)
        ts = (d[p] << 16) | (d[p + 1] << 8) | d[p + 2];
    if (headerSize >= 7) {
        next.length = (d[p + 3] << 16) | (d[p + 4] << 8) | d[p + 5];
        next.type = d[p + 6];
    }
    if (headerSize == 11)
        next.streamId = qFromLittleEndian<quint32>(d + p + 7);
    p += headerSize;
    // 0xffffff announces four more bytes of timestamp. They are skipped, and the stored 0xffffff
    // tells later type 3 chunks that they carry them as well.
    if (ts == 0xffffff || (fmt == 3 && next.timestamp >= 0xffffff)) {
        if (n < p + 4)
            return false;
        p += 4;
    }
    // At chunk size 128 a message of 300 bytes is taken as 128, 128 and 44.
    const qsizetype take = std::min<qsizetype>(m_inChunkSize, next.length - next.partial.size());
    if (n < p + take)
        return false;
    next.partial.append(m_in.constData() + p, take);
    m_in.remove(0, p + take);
    if (headerSize >= 3)
        next.timestamp = ts;
    c = next;
    if (c.partial.size() >= qsizetype(c.length)) {
        const QByteArray payload = c.partial;
        c.partial.clear();
        onMessage(c.type, c.streamId, payload);
    }
    return true;
}

void ScriptedRtmpPeer::onMessage(quint8 type, quint32 streamId, const QByteArray& payload)
{
    const auto* d = reinterpret_cast<const uchar*>(payload.constData());
    if (type == 1 && payload.size() >= 4) {
        m_inChunkSize = qFromBigEndian<quint32>(d) & 0x7fffffff;
        return;
    }
    if (type == 4 && payload.size() >= 6) {
        const quint16 event = qFromBigEndian<quint16>(d);
        const quint32 id = qFromBigEndian<quint32>(d + 2);
        const quint32 value = payload.size() >= 10 ? qFromBigEndian<quint32>(d + 6) : 0;
        userControls << UserControl{event, id, value};
        return;
    }
    if (type != 20)
        return;
    Reader r{payload};
    const QString name = r.value().toString();
    const double txn = r.value().toDouble();
    QVariantList args;
    // The command object, or the null in its place, is kept as the first argument. A malformed
    // value ends the loop, but the command is still recorded.
    while (r.ok && r.p < payload.size())
        args << r.value();
    commands << Command{streamId, name, args};
    QByteArray out;
    // The transaction id goes back unchanged, since the client matches an answer to its call by
    // it. Other commands get no answer here; the test sends what should follow.
    if (name == QLatin1String("connect")) {
        const bool ok = connectAnswer == QLatin1String("NetConnection.Connect.Success");
        putValue(out, ok ? QStringLiteral("_result") : QStringLiteral("_error"));
        putValue(out, txn);
        putValue(out, QVariantMap{{QStringLiteral("fmsVer"), QStringLiteral("scripted/1")}});
        putValue(out, QVariantMap{{QStringLiteral("level"),
                                   ok ? QStringLiteral("status") : QStringLiteral("error")},
                                  {QStringLiteral("code"), connectAnswer}});
        write(3, 20, 0, 0, out);
    } else if (name == QLatin1String("createStream")) {
        putValue(out, QStringLiteral("_result"));
        putValue(out, txn);
        putValue(out, QVariant());
        putValue(out, double(m_nextStreamId++));
        write(3, 20, 0, 0, out);
    }
}

void ScriptedRtmpPeer::write(quint32 csid, quint8 type, quint32 streamId, quint32 timestamp,
                             const QByteArray& payload)
{
    // One full header is followed by a one-byte type 3 header before each further 128 bytes, so
    // 300 bytes of payload become 12 + 300 + 2 = 314. 128 is the protocol's default chunk size and
    // needs no announcement. The id must lie between 2 and 63 to fit in the first byte.
    QByteArray out;
    out.append(char(csid));
    const quint32 ts = std::min<quint32>(timestamp, 0xffffff);
    out.append(char(ts >> 16)).append(char(ts >> 8)).append(char(ts));
    const quint32 len = quint32(payload.size());
    out.append(char(len >> 16)).append(char(len >> 8)).append(char(len));
    out.append(char(type));
    char sid[4];
    // The stream id is the one little-endian field of the chunk header.
    qToLittleEndian(streamId, sid);
    out.append(sid, 4);
    for (qsizetype p = 0; p < payload.size(); p += 128) {
        if (p > 0)
            out.append(char(0xc0 | csid));
        out.append(payload.mid(p, 128));
    }
    if (m_socket)
        m_socket->write(out);
}

void ScriptedRtmpPeer::sendStatus(quint32 streamId, const QString& code)
{
    QByteArray out;
    putValue(out, QStringLiteral("onStatus"));
    putValue(out, 0.0);
    putValue(out, QVariant());
    putValue(out, QVariantMap{{QStringLiteral("level"), QStringLiteral("status")},
                              {QStringLiteral("code"), code}});
    write(5, 20, streamId, 0, out);
}

void ScriptedRtmpPeer::callClient(const QString& name, double txn, const QVariantList& args)
{
    QByteArray out;
    putValue(out, name);
    putValue(out, txn);
    putValue(out, QVariant());
    for (const QVariant& a : args)
        putValue(out, a);
    write(3, 20, 0, 0, out);
}

void ScriptedRtmpPeer::dropClient()
{
    // abort() discards unsent data and does not wait for it to be written, as disconnectFromHost()
    // would.
    if (m_socket)
        m_socket->abort();
}

void ScriptedRtmpPeer::sendData(quint32 streamId, const QVariantList& values)
{
    QByteArray out;
    for (const QVariant& v : values)
        putValue(out, v);
    write(5, 18, streamId, 0, out);
}

void ScriptedRtmpPeer::sendMetaData(quint32 streamId, const QVariantMap& values)
{
    QByteArray out;
    putValue(out, QStringLiteral("onMetaData"));
    putValue(out, values);
    write(5, 18, streamId, 0, out);
}

void ScriptedRtmpPeer::sendMedia(quint32 streamId, quint8 type, quint32 timestamp,
                                 const QByteArray& body)
{
    // Sound has a chunk stream of its own, apart from pictures and other types.
    write(type == 8 ? 4 : 6, type, streamId, timestamp, body);
}

} // namespace mediatest
