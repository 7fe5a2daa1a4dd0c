/*
 * Plays the server side of RTMP for one client at a time, with faults a test can choose. Socket
 * data goes through onData(), which answers the handshake and then hands the bytes to
 * readChunks(); that joins chunks into messages for handle(), which decodes, records and, if
 * configured, answers them. Outgoing messages are built from the PeerAmf encoders and cut into
 * chunks by send(). Both directions keep their own chunk size, which must change at the same point
 * in the stream as it does for the client.
 */
#include "ScriptedPeer.h"

#include <cstring>

namespace {
QByteArray u16(quint16 v)
{
    QByteArray b;
    b.append(char(v >> 8)).append(char(v & 0xFF));
    return b;
}
QByteArray u24(quint32 v)
{
    QByteArray b;
    b.append(char((v >> 16) & 0xFF)).append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
    return b;
}
QByteArray u32(quint32 v)
{
    return u16(quint16(v >> 16)) + u16(quint16(v & 0xFFFF));
}
// Reads n bytes, highest first, without checking the length; the AMF readers test the bounds
// before calling it.
quint32 rd(const QByteArray& b, int at, int n)
{
    quint32 v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// A minimal AMF0 reader for what the client sends.
bool readValue(const QByteArray& b, int& at, PeerValue& out);
bool readKey(const QByteArray& b, int& at, QString& key)
{
    if (at + 2 > b.size())
        return false;
    const int n = int(rd(b, at, 2));
    at += 2;
    if (at + n > b.size())
        return false;
    key = QString::fromUtf8(b.mid(at, n));
    at += n;
    return true;
}
// Reads key and value pairs until the end mark, an empty key followed by 0x09 (bytes 00 00 09).
// Running out of data first is a failure, though pairs already read stay in out.
bool readProps(const QByteArray& b, int& at, PeerValue& out)
{
    for (;;) {
        QString key;
        if (!readKey(b, at, key))
            return false;
        if (key.isEmpty() && at < b.size() && quint8(b[at]) == 0x09) {
            ++at;
            return true;
        }
        PeerValue v;
        if (!readValue(b, at, v))
            return false;
        out.props.append({key, v});
    }
}
// Reads one value and moves at past it; objects and arrays recurse. False means cut-off data or an
// unhandled type, and at may then stand in the middle of a value.
bool readValue(const QByteArray& b, int& at, PeerValue& out)
{
    if (at >= b.size())
        return false;
    out.kind = quint8(b[at++]);
    switch (out.kind) {
    case 0x00: {
        if (at + 8 > b.size())
            return false;
        // The double travels highest byte first, so 3F F0 and six zero bytes become
        // 0x3FF0000000000000, which is 1.0.
        quint64 bits = (quint64(rd(b, at, 4)) << 32) | rd(b, at + 4, 4);
        std::memcpy(&out.number, &bits, 8);
        at += 8;
        return true;
    }
    case 0x01:
        if (at >= b.size())
            return false;
        out.boolean = b[at++] != 0;
        return true;
    case 0x02:
        return readKey(b, at, out.text);
    case 0x03:
        return readProps(b, at, out);
    case 0x05:
    case 0x06:
        return true;
    case 0x08:
        // Skips the entry count; the end mark decides where the pairs stop.
        at += 4;
        return at <= b.size() && readProps(b, at, out);
    case 0x0A: {
        if (at + 4 > b.size())
            return false;
        const quint32 n = rd(b, at, 4);
        at += 4;
        // A count larger than the data ends at the first read past the end, as each value takes at
        // least one byte.
        for (quint32 i = 0; i < n; ++i) {
            PeerValue v;
            if (!readValue(b, at, v))
                return false;
            out.items.append(v);
        }
        return true;
    }
    default:
        return false;
    }
}
} // namespace

PeerValue PeerValue::prop(const QString& key) const
{
    // The first match wins if a key is repeated; a missing key gives a default PeerValue.
    for (const auto& p : props)
        if (p.first == key)
            return p.second;
    return {};
}

namespace PeerAmf {
QByteArray str(const QString& s)
{
    const QByteArray u = s.toUtf8();
    // The length field has 16 bits, so the text may take up to 65535 bytes in UTF-8. "hi" becomes
    // 02 00 02 68 69.
    return QByteArray(1, char(0x02)) + u16(quint16(u.size())) + u;
}
QByteArray num(double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, 8);
    return QByteArray(1, char(0x00)) + u32(quint32(bits >> 32)) + u32(quint32(bits));
}
QByteArray boolean(bool b)
{
    return QByteArray(1, char(0x01)) + QByteArray(1, char(b ? 1 : 0));
}
QByteArray null()
{
    return QByteArray(1, char(0x05));
}
static QByteArray props(const QList<QPair<QString, QByteArray>>& props)
{
    QByteArray out;
    for (const auto& p : props) {
        const QByteArray k = p.first.toUtf8();
        out += u16(quint16(k.size())) + k + p.second;
    }
    // The explicit length is needed because the text would otherwise end at its first zero byte.
    return out + QByteArray("\x00\x00\x09", 3);
}
QByteArray object(const QList<QPair<QString, QByteArray>>& p)
{
    return QByteArray(1, char(0x03)) + props(p);
}
QByteArray ecma(const QList<QPair<QString, QByteArray>>& p)
{
    return QByteArray(1, char(0x08)) + u32(quint32(p.size())) + props(p);
}
QByteArray status(const QString& level, const QString& code)
{
    return object({{QStringLiteral("level"), str(level)},
                   {QStringLiteral("code"), str(code)},
                   {QStringLiteral("description"), str(QStringLiteral("scripted"))}});
}
} // namespace PeerAmf

ScriptedPeer::ScriptedPeer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedPeer::onConnection);
}

QString ScriptedPeer::url(const QString& app) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(port()).arg(app);
}

QList<PeerMessage> ScriptedPeer::commands(const QString& name) const
{
    QList<PeerMessage> out;
    // Matches come as copies in order of arrival; m_received is not cleared on a new connection,
    // so earlier clients' commands count too.
    for (const PeerMessage& m : m_received)
        if (m.type == 20 && m.name() == name)
            out.append(m);
    return out;
}

void ScriptedPeer::onConnection()
{
    QTcpSocket* s = m_server.nextPendingConnection();
    if (m_client) { // one client at a time
        s->close();
        s->deleteLater();
        return;
    }
    m_client = s;
    // Each connection starts from the handshake with no half-read chunks, and with RTMP's default
    // chunk size of 128 in both directions.
    m_clientGone = false;
    m_handshakeDone = false;
    m_c2Done = false;
    m_buffer.clear();
    m_in.clear();
    m_inChunkSize = m_outChunkSize = 128;
    connect(s, &QTcpSocket::readyRead, this, &ScriptedPeer::onData);
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
        m_clientGone = true;
        s->deleteLater();
    });
}

void ScriptedPeer::setReading(bool reading)
{
    m_reading = reading;
    if (!m_client)
        return;
    // A full read buffer makes the socket stop reading, so the kernel's buffers fill.
    m_client->setReadBufferSize(reading ? 0 : 1);
    if (!reading)
        m_client->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    // Data held back while paused may bring no new readyRead, so onData() is queued once to pick
    // it up.
    if (reading)
        QMetaObject::invokeMethod(this, &ScriptedPeer::onData, Qt::QueuedConnection);
}

void ScriptedPeer::flood(const QByteArray& unit, qint64 total)
{
    // Repeats whole units up to at least 256 KiB and sends only whole batches, so total is a
    // minimum: with a batch of 262144 bytes, 600000 becomes three batches, 786432 bytes. The unit
    // must not be empty, or the loop would not end.
    m_floodBatch.clear();
    while (m_floodBatch.size() < 256 * 1024)
        m_floodBatch += unit;
    m_floodLeft = total;
    if (m_client)
        connect(m_client, &QIODevice::bytesWritten, this, &ScriptedPeer::floodMore,
                Qt::UniqueConnection);
    floodMore();
}

void ScriptedPeer::floodMore()
{
    // Keeps about 1 MiB waiting in the socket; bytesWritten calls this again as it drains.
    while (m_client && m_floodLeft > 0 && m_client->bytesToWrite() < 1024 * 1024) {
        m_client->write(m_floodBatch);
        m_floodLeft -= m_floodBatch.size();
    }
}

void ScriptedPeer::onData()
{
    if (!m_client || !m_reading)
        return;
    m_buffer += m_client->readAll();
    if (!m_handshakeDone) {
        // C0 is one version byte and C1 is 1536 bytes, so nothing is answered before 1537 have
        // arrived.
        if (handshake == Handshake::Silent || m_buffer.size() < 1537)
            return;
        if (handshake == Handshake::WrongVersion) {
            // Version 6 instead of 3, with filler the size of S1 and S2. m_handshakeDone stays
            // false, so no chunks are read afterwards.
            m_client->write(QByteArray(1, char(6)) + QByteArray(3072, 'x'));
            return;
        }
        const QByteArray c1 = m_buffer.mid(1, 1536);
        // S0, S1 and S2 in one write; S2 must echo the client's C1.
        m_client->write(QByteArray(1, char(3)) + QByteArray(1536, 's') + c1);
        m_buffer.remove(0, 1537);
        m_handshakeDone = true;
    }
    if (m_handshakeDone && !m_c2Done && m_buffer.size() >= 1536) {
        m_buffer.remove(0, 1536); // C2
        m_c2Done = true;
    }
    if (m_c2Done)
        readChunks();
}

void ScriptedPeer::readChunks()
{
    for (;;) {
        if (m_buffer.isEmpty())
            return;
        const int fmt = quint8(m_buffer[0]) >> 6;
        const quint32 csid = quint8(m_buffer[0]) & 0x3F; // the client uses 2 and 3
        // Header bytes after the first one for formats 0 to 3; the shorter forms reuse the missing
        // fields from the last chunk on the same csid.
        static const int sizes[4] = {11, 7, 3, 0};
        int at = 1;
        if (m_buffer.size() < at + sizes[fmt])
            return;
        // A working copy. If the chunk is incomplete the function returns with buffer and stored
        // state unchanged, and the same header is read again when more data comes.
        In st = m_in.value(csid);
        quint32 ts = 0;
        if (fmt <= 2)
            ts = rd(m_buffer, at, 3);
        if (fmt <= 1) {
            st.length = rd(m_buffer, at + 3, 3);
            st.type = quint8(m_buffer[at + 6]);
        }
        if (fmt == 0) {
            st.streamId = quint32(quint8(m_buffer[at + 7])) |
                          (quint32(quint8(m_buffer[at + 8])) << 8) |
                          (quint32(quint8(m_buffer[at + 9])) << 16) |
                          (quint32(quint8(m_buffer[at + 10])) << 24);
        }
        at += sizes[fmt];
        const bool starts = st.partial.isEmpty();
        // A 300-byte message at chunk size 128 comes as 128, 128 and 44 bytes.
        const int n = int(qMin<quint32>(m_inChunkSize, st.length - quint32(st.partial.size())));
        if (m_buffer.size() < at + n)
            return;
        // Only a message's first chunk moves the time; continuation chunks are also format 3 and
        // would otherwise add the delta again. Format 0 at 1000, then format 1 with 40, then a new
        // message in format 3 gives 1000, 1040, 1080.
        if (starts) {
            if (fmt == 0)
                st.timestamp = st.delta = ts;
            else if (fmt != 3)
                st.timestamp += (st.delta = ts);
            else
                st.timestamp += st.delta;
        }
        st.partial += m_buffer.mid(at, n);
        m_buffer.remove(0, at + n);
        if (st.partial.size() == int(st.length)) {
            PeerMessage m;
            m.type = st.type;
            m.streamId = st.streamId;
            m.timestamp = st.timestamp;
            m.payload = st.partial;
            st.partial.clear();
            // Saved before handle(), keeping length, type and time for the next short header.
            m_in.insert(csid, st);
            handle(std::move(m));
            // Listeners of messageReceived run inside handle() and may have closed the connection.
            if (!m_client)
                return;
        } else {
            m_in.insert(csid, st);
        }
    }
}

void ScriptedPeer::handle(PeerMessage&& m)
{
    // Type 1 sets the client's chunk size, which applies from the next chunk read.
    if (m.type == 1)
        m_inChunkSize = rd(m.payload, 0, 4);
    if (m.type == 20 || m.type == 18) {
        int at = 0;
        while (at < m.payload.size()) {
            PeerValue v;
            // Values decoded before an unreadable one are kept.
            if (!readValue(m.payload, at, v))
                break;
            m.values.append(v);
        }
    }
    m_received.append(m);
    const PeerMessage& r = m_received.last();
    if (r.type == 20 && r.name() == QLatin1String("connect") &&
        connectAnswer == ConnectAnswer::Success) {
        // Window size and peer bandwidth go out before the result, on csid 2, the channel for
        // protocol control messages.
        send(5, 0, u32(5000000), 0, 2);
        send(6, 0, u32(5000000) + QByteArray(1, char(2)), 0, 2);
        sendCommand(
            0, QStringLiteral("_result"), r.txn(),
            PeerAmf::object({{QStringLiteral("fmsVer"), PeerAmf::str(QStringLiteral("peer"))}}) +
                PeerAmf::status(QStringLiteral("status"),
                                QStringLiteral("NetConnection.Connect.Success")));
    } else if (r.type == 20 && r.name() == QLatin1String("createStream") && answerCreateStream) {
        sendCommand(0, QStringLiteral("_result"), r.txn(),
                    PeerAmf::null() + PeerAmf::num(m_nextStreamId++));
    }
    // Comes after recording and answering, so a listener already finds the message in commands().
    Q_EMIT messageReceived();
}

void ScriptedPeer::send(quint8 type, quint32 streamId, const QByteArray& payload, quint32 timestamp,
                        quint32 csid)
{
    QByteArray out;
    // Format 0 with a one-byte header, so csid must lie between 2 and 63.
    out.append(char(csid & 0x3F));
    out += u24(timestamp) + u24(quint32(payload.size()));
    out.append(char(type));
    // The stream id is sent lowest byte first, unlike the other header fields.
    out.append(char(streamId & 0xFF)).append(char((streamId >> 8) & 0xFF));
    out.append(char((streamId >> 16) & 0xFF)).append(char((streamId >> 24) & 0xFF));
    // Further chunks get a one-byte format 3 header: 300 bytes at chunk size 128 make 12 + 300 + 2
    // = 314 bytes. An empty payload still sends its header.
    for (int at = 0; at < payload.size() || at == 0; at += int(m_outChunkSize)) {
        if (at > 0)
            out.append(char(0xC0 | (csid & 0x3F)));
        out += payload.mid(at, int(m_outChunkSize));
        if (payload.isEmpty())
            break;
    }
    sendRaw(out);
}

void ScriptedPeer::sendCommand(quint32 streamId, const QString& name, double txn,
                               const QByteArray& rest)
{
    send(20, streamId, PeerAmf::str(name) + PeerAmf::num(txn) + rest);
}

void ScriptedPeer::sendRaw(const QByteArray& bytes)
{
    if (m_client)
        m_client->write(bytes);
}

void ScriptedPeer::setChunkSize(quint32 size)
{
    // The announcement itself must go out under the old size; only what follows uses the new one.
    send(1, 0, u32(size), 0, 2);
    m_outChunkSize = size;
}

void ScriptedPeer::closeClient()
{
    if (m_client)
        m_client->disconnectFromHost();
}
