// NetConnection: reading the server's side of the connection.
#include "rtmp/Amf0Reader.h"
#include "rtmp/Amf0Writer.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetConnectionClient.h"
#include "rtmp/RtmpSession.h"
#include "rtmp/RtmpStreamSink.h"
#include "foundation/util/Trace.h"

namespace {
constexpr quint32 kControlChunkStream = 2;

quint32 be32(const QByteArray& b, qsizetype at)
{
    // Reads four bytes from at without a bounds check; callers compare the size first. The
    // unsigned view keeps bytes from 0x80 up from turning negative in the shifts.
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}
quint32 be24(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
}
QByteArray u32(quint32 v)
{
    QByteArray b;
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    return b;
}
bool isDefinedType(quint8 t)
{
    // 0, 7, 10 to 14, 21 and everything above 22 fail here, and handleMessage() then ends the
    // connection. Known types without a handler pass and are skipped.
    return (t >= 1 && t <= 6) || t == 8 || t == 9 || (t >= 15 && t <= 20) || t == 22;
}
// The info object of an answer: the first value after the command object that has a code.
AmfValue infoOf(const QList<AmfValue>& values)
{
    // Index 0 is passed over as the command object. A connect answer of null and an info object
    // therefore gives the second value; with no match the result is a default value, whose code
    // reads as no known one.
    for (qsizetype i = 1; i < values.size(); ++i)
        if (values[i].hasProperties() && values[i].property(QStringLiteral("code")).isString())
            return values[i];
    return {};
}
} // namespace

// Takes in whatever the socket has. Until the handshake is done the bytes collect in a buffer;
// after that they go to the chunk reader, which calls handleMessage() for each complete message.
// The acknowledgement is considered once, after the whole read.
void NetConnection::onReadyRead(RtmpSession* s)
{
    if (s != m_session)
        return;
    s->quickAck(); // the kernel leaves quick-ack mode by itself; renew it with every read
    QByteArray data = s->socket->readAll();
    // Handshake bytes are counted as well, so the total matches what has come over the connection.
    s->bytesIn += quint64(data.size());
    if (!s->handshakeDone) {
        s->handshakeBuffer.append(data);
        QByteArray c2;
        const auto state = s->handshake.feed(s->handshakeBuffer, c2);
        if (state == RtmpHandshake::State::NeedMore)
            return;
        if (state == RtmpHandshake::State::Failed) {
            teardown(NetStatusEvent::CONNECT_FAILED,
                     QStringLiteral("handshake: ") + s->handshake.error());
            return;
        }
        s->handshakeDone = true;
        // What the handshake leaves in its buffer is already chunk data, since the server may send
        // both in one piece. It is read further down like any later input.
        data = std::move(s->handshakeBuffer);
        s->handshakeBuffer = QByteArray();
        qCInfo(lcTrace) << "rtmp: handshake done in" << m_clock.elapsed() << "ms";

        // C2, our chunk size and connect go out in one write: no round trip is spent.
        QByteArray out = c2;
        RtmpMessage chunkSize;
        chunkSize.type = Rtmp::SetChunkSize;
        chunkSize.payload = u32(Rtmp::kOutChunkSize);
        s->writer.write(kControlChunkStream, chunkSize, out);
        // The order matters: the announcement itself is still cut at the old size, and the
        // messages after it, connect first, use the new one.
        s->writer.setChunkSize(Rtmp::kOutChunkSize);

        QByteArray body;
        Amf0Writer w(body);
        // Transaction 1 is reserved for connect. handleCommand() knows the answer by it, and
        // call() numbers from 2.
        w.writeString(QStringLiteral("connect")).writeNumber(1);
        w.write(AmfValue::object({
            {QStringLiteral("app"), AmfValue::string(m_app)},
            {QStringLiteral("flashVer"), AmfValue::string(QStringLiteral("LNX 1,0,0,0"))},
            {QStringLiteral("tcUrl"), AmfValue::string(m_url)},
            {QStringLiteral("fpad"), AmfValue::boolean(false)},
            {QStringLiteral("capabilities"), AmfValue::number(15)},
            {QStringLiteral("audioCodecs"), AmfValue::number(0x0FFF)},
            {QStringLiteral("videoCodecs"), AmfValue::number(0x00FF)},
            {QStringLiteral("videoFunction"), AmfValue::number(1)},
            {QStringLiteral("objectEncoding"), AmfValue::number(0)},
        }));
        // The extra arguments follow the command object directly, in the order given to
        // NetConnection::connect().
        for (const QVariant& a : std::as_const(m_connectArgs))
            w.write(AmfValue::fromVariant(a));
        RtmpMessage connect;
        connect.type = Rtmp::Amf0Command;
        connect.payload = body;
        // Written through the session's writer into the shared buffer and not through
        // sendMessage(), which would make a write of its own. The writer still records the header,
        // so later commands on chunk stream 3 build on it.
        s->writer.write(3, connect, out);
        s->socket->write(out);
        if (data.isEmpty())
            return;
    }

    QPointer<NetConnection> self(this);
    const bool ok =
        s->reader.feed(data, [this, s](RtmpMessage&& m) { return handleMessage(s, std::move(m)); });
    // A handler may have destroyed the connection or ended the session. This test comes before the
    // one on ok, because a reading stopped by a handler also returns false and is not an error of
    // the reader.
    if (!self || s != m_session)
        return;
    if (!ok) {
        protocolError(s->reader.error());
        return;
    }
    sendAckIfDue();
}

// Sends a message to its handler by type. The result is the reader's signal: true goes on to the
// next message, false stops, and is returned when the session has ended or the connection is gone.
bool NetConnection::handleMessage(RtmpSession* s, RtmpMessage&& m)
{
    if (!isDefinedType(m.type)) {
        protocolError(QStringLiteral("message of unknown type %1").arg(m.type));
        return false;
    }
    switch (m.type) {
    case Rtmp::UserControl:
    case Rtmp::WindowAckSize:
    case Rtmp::SetPeerBandwidth:
        return handleControl(s, m);
    case Rtmp::Audio:
    case Rtmp::Video:
    case Rtmp::Amf0Data:
        return routeMedia(s, m.type, m.streamId, m.timestamp, m.payload);
    case Rtmp::Amf0Command:
        return handleCommand(s, m);
    case Rtmp::Aggregate:
        return routeAggregate(s, m);
    default:
        // Set Chunk Size and Abort are applied by the reader; acknowledgements and the
        // AMF3 and shared-object messages (never asked for) are skipped.
        return true;
    }
}

bool NetConnection::handleControl(RtmpSession* s, const RtmpMessage& m)
{
    const QByteArray& p = m.payload;
    if (m.type == Rtmp::WindowAckSize) {
        if (p.size() < 4) {
            protocolError(QStringLiteral("short Window Acknowledgement Size"));
            return false;
        }
        // Takes effect at the end of this read, when sendAckIfDue() compares it with the bytes
        // received.
        s->window = be32(p, 0);
        return true;
    }
    if (m.type == Rtmp::SetPeerBandwidth) {
        if (p.size() < 4) {
            protocolError(QStringLiteral("short Set Peer Bandwidth"));
            return false;
        }
        const quint32 window = be32(p, 0);
        // The server's bandwidth is answered with a window of the same size, but not again while
        // the value stays the same. If output is queued the answer is held, and a newer value
        // replaces the one waiting.
        if (window != s->sentWindow) {
            s->sentWindow = window;
            if (s->queuedBytes() > 0)
                s->windowDue = window;
            else
                sendMessage(kControlChunkStream, Rtmp::WindowAckSize, 0, u32(window));
        }
        return true;
    }
    // User Control: a 16-bit event type and its data (4 bytes for the ones read here).
    if (p.size() < 2) {
        protocolError(QStringLiteral("short User Control message"));
        return false;
    }
    // The casts keep a byte from 0x80 up from being sign-extended; 01 02 gives 258.
    const quint16 event = quint16((uchar(p[0]) << 8) | uchar(p[1]));
    switch (event) {
    case Rtmp::PingRequest:
    case Rtmp::StreamBegin:
    case Rtmp::StreamEof:
    case Rtmp::StreamDry:
    case Rtmp::StreamIsRecorded:
        if (p.size() < 6) {
            protocolError(QStringLiteral("short User Control event %1").arg(event));
            return false;
        }
        break;
    // Other events are skipped before any length check, so an unfamiliar one does not end the
    // connection.
    default:
        return true;
    }
    // For a ping this is the value to send back; for the other events it is the message stream id.
    const quint32 value = be32(p, 2);
    if (event == Rtmp::PingRequest) {
        // Pings that arrive while output waits share one slot, so a server that pings without
        // reading gets a single answer, to the latest.
        if (s->queuedBytes() > 0) {
            s->pingDue = value; // answered once the socket drains
            return true;
        }
        QByteArray body;
        body.append(char(0)).append(char(Rtmp::PingResponse)).append(u32(value));
        sendMessage(kControlChunkStream, Rtmp::UserControl, 0, body);
        return true;
    }
    RtmpStreamSink* sink = m_sinks.value(value);
    if (!sink)
        return true;
    QPointer<NetConnection> self(this);
    sink->rtmpUserControl(event);
    // The sink may have closed or destroyed the connection. self is tested first because m_session
    // is a member and cannot be read after destruction.
    return self && m_session == s;
}

bool NetConnection::routeMedia(RtmpSession* s, quint8 type, quint32 streamId, quint32 timestamp,
                               const QByteArray& payload)
{
    QList<AmfValue> values;
    if (type == Rtmp::Amf0Data) {
        // Parsed before a sink is looked for, so a malformed data message ends the connection even
        // when no stream would have received it.
        Amf0Reader r(payload);
        if (!r.readAll(values)) {
            protocolError(QStringLiteral("data message: ") + r.error());
            return false;
        }
        // Data that does not begin with a name is skipped; it is valid AMF and no reason to end
        // the connection.
        if (values.isEmpty() || !values.first().isString())
            return true;
    }
    RtmpStreamSink* sink = m_sinks.value(streamId);
    // With two or more streams attached the owner cannot be told, and the message is dropped.
    if (!sink && streamId == 0 && m_sinks.size() == 1) {
        // Some servers send every media message on stream 0; with one stream playing it
        // can only be that one's.
        sink = m_sinks.cbegin().value();
        if (!m_streamZeroTraced) {
            m_streamZeroTraced = true;
            qCInfo(lcTrace) << "rtmp: media on stream 0 goes to stream" << m_sinks.cbegin().key();
        }
    }
    if (!sink)
        return true;
    QPointer<NetConnection> self(this);
    if (type == Rtmp::Audio) {
        sink->rtmpAudio(timestamp, payload);
    } else if (type == Rtmp::Video) {
        sink->rtmpVideo(timestamp, payload);
    } else {
        // The name is taken out of the list, so the sink receives just the values that follow it.
        const QString name = values.takeFirst().toString();
        sink->rtmpData(name, values);
    }
    return self && m_session == s;
}

// An aggregate holds FLV tags (11-byte header, body, 4-byte back pointer); their times are
// taken relative to the first tag and moved to the aggregate's own timestamp.
bool NetConnection::routeAggregate(RtmpSession* s, const RtmpMessage& m)
{
    const QByteArray& p = m.payload;
    qsizetype at = 0;
    bool first = true;
    quint32 firstTs = 0;
    // Fewer than 11 bytes cannot hold a tag header, so such a rest is ignored and is not an error.
    while (p.size() - at >= 11) {
        const quint8 type = quint8(p[at]);
        const quint32 size = be24(p, at + 1);
        // The fourth byte holds the top 8 bits of the time: 00 00 01 01 gives 0x01000001.
        const quint32 ts = be24(p, at + 4) | (quint32(uchar(p[at + 7])) << 24);
        // The space left is computed by subtraction, with the header already known to fit. The
        // back pointer is not part of the test.
        if (qsizetype(size) > p.size() - at - 11) {
            protocolError(QStringLiteral("aggregate tag beyond its message"));
            return false;
        }
        if (first) {
            firstTs = ts;
            first = false;
        }
        const QByteArray body = p.mid(at + 11, size);
        // The last back pointer may be absent: a 10-byte body in a 21-byte payload moves at to 25,
        // the rest becomes negative and the loop ends.
        at += 11 + qsizetype(size) + 4;
        if (type == Rtmp::Audio || type == Rtmp::Video || type == Rtmp::Amf0Data) {
            // Tags at 1000 and 1040 in an aggregate stamped 5000 are delivered at 5000 and 5040.
            // The unsigned arithmetic also holds when the times wrap. On false the session may be
            // gone, so the remaining tags are left.
            if (!routeMedia(s, type, m.streamId, m.timestamp + (ts - firstTs), body))
                return false;
        }
    }
    return true;
}

bool NetConnection::handleCommand(RtmpSession* s, const RtmpMessage& m)
{
    QList<AmfValue> values;
    Amf0Reader r(m.payload);
    if (!r.readAll(values)) {
        protocolError(QStringLiteral("command: ") + r.error());
        return false;
    }
    if (values.size() < 2 || !values[0].isString())
        return true;
    const QString name = values[0].toString();
    // A transaction that is not a number counts as 0, which matches no pending call and asks for
    // no answer.
    const double txn = values[1].isNumber() ? values[1].toNumber() : 0;
    const QList<AmfValue> rest = values.mid(2);
    QPointer<NetConnection> self(this);

    if (name == QLatin1String("_result") || name == QLatin1String("_error")) {
        const bool ok = name == QLatin1String("_result");
        // A repeated answer to connect, arriving when the connection is up, falls through to the
        // test for ids below 2 and is ignored.
        if (txn == 1 && m_state == State::Connecting)
            return handleConnectAnswer(ok, rest);
        auto it = m_pending.find(qint64(txn));
        if (txn < 2 || it == m_pending.end())
            return true;
        // Copied and erased before the callback runs, since the callback may issue another call()
        // and change the table, or destroy the connection along with it.
        const Pending p = it.value();
        m_pending.erase(it);
        if (p.hasContext && !p.context)
            return true;
        p.cb(ok, rest);
        return self && m_session == s;
    }

    if (name == QLatin1String("onStatus")) {
        const AmfValue info = infoOf(values.mid(1));
        // A status on a message stream belongs to its sink and is dropped without one. On stream 0
        // it concerns the connection and is handled below.
        if (m.streamId != 0) {
            if (RtmpStreamSink* sink = m_sinks.value(m.streamId)) {
                sink->rtmpStatus(info);
                return self && m_session == s;
            }
            return true;
        }
        const QString code = info.stringProperty(QStringLiteral("code"));
        // Success is accepted only as the answer to connect, which also sets the state; as a bare
        // status it is ignored.
        if (!code.startsWith(QLatin1String("NetConnection.")) ||
            code == NetStatusEvent::CONNECT_SUCCESS)
            return true;
        const QString description = info.stringProperty(QStringLiteral("description"));
        if (code == NetStatusEvent::CONNECT_CLOSED) {
            // Closed means lost after Success; before it, the attempt failed.
            teardown(m_state == State::Connected ? code : NetStatusEvent::CONNECT_FAILED,
                     description);
            return false;
        }
        // While the answer is awaited, any other Connect status ends the attempt and is reported
        // under its own code.
        if (m_state == State::Connecting &&
            code.startsWith(QLatin1String("NetConnection.Connect."))) {
            teardown(code, description);
            return false;
        }
        // Here the connection stays as it is, and the listener gets the server's full info object.
        report(code, info.stringProperty(QStringLiteral("level")), description,
               info.toVariant().toMap());
        return self && m_session == s;
    }

    // The call comes first in the chain, so the session is tested as it stands after the answer
    // was sent.
    return handleServerCall(name, txn) && self && m_session == s;
}

bool NetConnection::handleConnectAnswer(bool ok, const QList<AmfValue>& values)
{
    const AmfValue info = infoOf(values);
    const QString code = info.stringProperty(QStringLiteral("code"));
    const QString description = info.stringProperty(QStringLiteral("description"));
    // Both are required: a _result with no Success code in it does not bring the connection up.
    if (ok && code == NetStatusEvent::CONNECT_SUCCESS) {
        // Set before the report, so that a listener can create streams or send commands from
        // within its handler.
        m_state = State::Connected;
        m_connectTimer.stop();
        qCInfo(lcTrace) << "rtmp: connected in" << m_clock.elapsed() << "ms";
        RtmpSession* s = m_session;
        QPointer<NetConnection> self(this);
        report(code, QStringLiteral("status"), description, info.toVariant().toMap());
        return self && m_session == s;
    }
    QString reported;
    // The known refusals keep their code. For anything else the kind of answer decides: an unknown
    // code in an _error becomes Rejected, in a _result Failed.
    if (code == NetStatusEvent::CONNECT_REJECTED || code == NetStatusEvent::CONNECT_APPSHUTDOWN ||
        code == NetStatusEvent::CONNECT_INVALIDAPP || code == NetStatusEvent::CONNECT_FAILED)
        reported = code;
    else
        reported = ok ? NetStatusEvent::CONNECT_FAILED : NetStatusEvent::CONNECT_REJECTED;
    teardown(reported,
             description.isEmpty() && !ok ? QStringLiteral("refused by the server") : description);
    return false;
}

// Answers the few calls the client knows. The result is true on every path, as a call that goes
// unanswered is no reason to stop reading.
bool NetConnection::handleServerCall(const QString& name, double txn)
{
    if (name == QLatin1String("onBWCheck") || name == QLatin1String("onBWDone"))
        return true;
    AmfValue answer;
    if (name == QLatin1String("getMobileId")) {
        if (!m_client)
            return true;
        answer = AmfValue::string(m_client->getMobileId());
    } else if (name == QLatin1String("getPlayingInfo")) {
        if (!m_client)
            return true;
        answer = AmfValue::fromVariant(m_client->getPlayingInfo());
        // A value that did not convert to a strict array is replaced by an empty one, so the
        // server receives an array in either case.
        if (answer.type() != AmfValue::Type::StrictArray)
            answer = AmfValue::strictArray();
    } else {
        qCInfo(lcTrace) << "rtmp: server call ignored:" << name;
        return true;
    }
    // Transaction 0 means that no answer is expected. The client has been asked by then, but
    // nothing is sent.
    if (txn != 0)
        sendCommandMessage(0, QStringLiteral("_result"), txn, {answer});
    return true;
}
