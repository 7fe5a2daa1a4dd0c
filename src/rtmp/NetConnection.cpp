/*
 * Runs a connection from connect() to teardown() and sends what goes out on it. An attempt opens a
 * session, whose socket signals drive the handshake, the reading and the delayed answers; commands
 * and control messages leave through sendMessage(). Two guards keep old work away from a new
 * attempt: socket handlers compare their session with m_session, and queued calls compare the
 * generation they were made in. Listeners and sinks may close, restart or destroy the connection
 * while they are being told, so state is settled before they are called.
 */
#include "rtmp/NetConnection.h"

#include "rtmp/Amf0Writer.h"
#include "rtmp/NetConnectionClient.h"
#include "rtmp/RtmpSession.h"
#include "rtmp/RtmpStreamSink.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <QNetworkInformation>
#include <QSslConfiguration>
#include <QUrl>

namespace {
constexpr quint32 kControlChunkStream = 2;
constexpr quint32 kCommandChunkStream = 3;
const QString kLevelStatus = QStringLiteral("status");
const QString kLevelError = QStringLiteral("error");

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    b[0] = char(v >> 24);
    b[1] = char(v >> 16);
    b[2] = char(v >> 8);
    b[3] = char(v);
    return b;
}
} // namespace

// The timer and the network watcher live as long as the object, across attempts, so their handlers
// check the state at the moment they fire.
NetConnection::NetConnection(QObject* parent) : QObject(parent)
{
    m_connectTimer.setSingleShot(true);
    QObject::connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Connecting)
            teardown(NetStatusEvent::CONNECT_FAILED,
                     QStringLiteral("no answer within %1 ms").arg(m_connectTimeoutMs));
    });
    // instance() is null while no backend is loaded; notifyNetworkChange() can then still be
    // called from outside.
    if (auto* info = QNetworkInformation::instance()) {
        QObject::connect(info, &QNetworkInformation::reachabilityChanged, this,
                         &NetConnection::notifyNetworkChange);
        QObject::connect(info, &QNetworkInformation::transportMediumChanged, this,
                         &NetConnection::notifyNetworkChange);
    }
}

NetConnection::~NetConnection()
{
    if (m_session) {
        // The signals are cut before abort(), which would otherwise call back into an object being
        // destroyed.
        m_session->socket->disconnect(this);
        m_session->socket->abort();
        m_session->deleteLater();
        m_session = nullptr;
    }
    // The sinks are walked in a copy with the member already empty, so a sink that calls
    // detachStream() from here does not disturb the loop.
    const auto sinks = m_sinks;
    m_sinks.clear();
    for (RtmpStreamSink* sink : sinks)
        sink->rtmpConnectionClosed();
}

void NetConnection::connect(const QString& url, const QVariantList& args)
{
    if (m_state != State::Idle && m_state != State::Closed)
        teardown(QString(), QString());
    // Needed even after a teardown in an earlier call: close() followed at once by connect()
    // leaves a queued Closed report, and this step makes it stale so that the new attempt does not
    // receive it.
    ++m_generation;
    m_url = url;
    m_connectArgs = args;
    m_plain = url.isEmpty();
    m_nextTxn = 2;
    m_streamZeroTraced = false;
    m_state = State::Connecting;
    m_clock.start();

    if (m_plain) {
        const quint64 generation = m_generation;
        // Success is queued so that it arrives after connect() has returned; a close() or another
        // connect() in between cancels it.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation != m_generation || m_state != State::Connecting)
                return;
            m_state = State::Connected;
            report(NetStatusEvent::CONNECT_SUCCESS, kLevelStatus, QString());
        });
        return;
    }

    const QUrl u(url);
    const bool secure = u.scheme().compare(QLatin1String("rtmps"), Qt::CaseInsensitive) == 0;
    const bool valid = u.isValid() &&
                       (secure || u.scheme().compare(QLatin1String("rtmp"), Qt::CaseInsensitive) == 0) &&
                       !u.host().isEmpty() && u.path().size() > 1;
    if (!valid) {
        // No session or timer has been started yet, so the state is set directly and teardown() is
        // not needed.
        m_state = State::Closed;
        reportLater(NetStatusEvent::CONNECT_FAILED, kLevelError,
                    QStringLiteral("not an rtmp:// or rtmps:// address with an application"));
        return;
    }
    m_app = u.path().mid(1);
    if (u.hasQuery())
        m_app += QLatin1Char('?') + u.query(QUrl::FullyEncoded);
    m_connectTimer.start(m_connectTimeoutMs);
    startSession(u.host(), quint16(u.port(secure ? 443 : 1935)), secure);
}

void NetConnection::startSession(const QString& host, quint16 port, bool secure)
{
    auto* s = new RtmpSession;
    // m_session is set before the signals are connected, because the handlers ignore a session
    // that is not the current one.
    m_session = s;
    QSslSocket* socket = s->socket;
    if (secure) {
        // The server's certificate is verified against the system's authorities and the
        // one of setting "rtmp/ca_file" (if any); errors are never ignored.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
        conf.setProtocol(QSsl::TlsV1_2OrLater);
        const QString caFile = Settings::instance().value(QStringLiteral("rtmp/ca_file"));
        if (!caFile.isEmpty()) {
            const auto certs = QSslCertificate::fromPath(caFile, QSsl::Pem);
            if (certs.isEmpty())
                qCWarning(lcTrace) << "rtmp: no certificate could be read from the CA file" << caFile;
            // These are added to the authorities already in the configuration. With an empty list
            // the attempt goes on with the system's own.
            conf.addCaCertificates(certs);
        }
        socket->setSslConfiguration(conf);
        socket->setPeerVerifyName(host);
        // Over TLS the RTMP handshake waits for encrypted() and not for connected(), so that its
        // first bytes go out under the encryption.
        QObject::connect(socket, &QSslSocket::encrypted, this, [this, s] { onTcpConnected(s); });
        // The texts are only collected here. The socket then fails by itself, and the
        // errorOccurred handler below uses them for a fuller reason than the socket's own.
        QObject::connect(socket, &QSslSocket::sslErrors, this, [s](const QList<QSslError>& errors) {
            QStringList texts;
            for (const QSslError& e : errors)
                texts << e.errorString();
            s->tlsErrors = texts.join(QLatin1String("; "));
        });
    } else {
        QObject::connect(socket, &QTcpSocket::connected, this, [this, s] { onTcpConnected(s); });
    }
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
    QObject::connect(socket, &QIODevice::bytesWritten, this, [this, s] { onBytesWritten(s); });
    // Both signals may announce the same data. onBytesWritten() looks at the queue and at what is
    // due, so an extra call sends nothing twice.
    QObject::connect(socket, &QSslSocket::encryptedBytesWritten, this, [this, s] { onBytesWritten(s); });
    QObject::connect(socket, &QTcpSocket::disconnected, this,
                     [this, s] { onSocketGone(s, QStringLiteral("closed by the server")); });
    // A failing socket can emit both errorOccurred and disconnected. The first to arrive ends the
    // session and the second finds its connection cut, so one end is reported.
    QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this, s, socket] {
        onSocketGone(s, s->tlsErrors.isEmpty() ? socket->errorString()
                                               : QStringLiteral("TLS: ") + s->tlsErrors);
    });
    qCInfo(lcTrace) << "rtmp: connecting to" << host << port << (secure ? "over TLS" : "");
    if (secure)
        socket->connectToHostEncrypted(host, port);
    else
        socket->connectToHost(host, port);
}

void NetConnection::onTcpConnected(RtmpSession* s)
{
    if (s != m_session)
        return;
    // Without this option small messages such as commands and ping answers could wait in the
    // kernel for earlier data to be acknowledged.
    s->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    s->quickAck();
    qCInfo(lcTrace) << "rtmp: tcp connected in" << m_clock.elapsed() << "ms";
    s->socket->write(s->handshake.start(quint32(s->clock.elapsed())));
}

void NetConnection::onSocketGone(RtmpSession* s, const QString& why)
{
    if (s != m_session)
        return;
    if (m_state == State::Connected)
        teardown(NetStatusEvent::CONNECT_CLOSED, why);
    else
        teardown(NetStatusEvent::CONNECT_FAILED, why);
}

// The work is queued because sendMessage() calls this in the middle of other methods, which go on
// using the session. If two drops are queued, the first one's teardown changes the generation and
// the second does nothing.
void NetConnection::drop(const QString& why)
{
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, why, generation] {
        if (generation == m_generation && m_session)
            onSocketGone(m_session, why);
    });
}

void NetConnection::onBytesWritten(RtmpSession* s)
{
    // Answers held back by handleControl() and sendAckIfDue() wait until nothing is queued, so a
    // slow server cannot make them pile up.
    if (s != m_session || s->overflowed || s->queuedBytes() > 0)
        return;
    // Drained: the answers held back go out, the latest of each.
    if (s->windowDue) {
        const quint32 window = *s->windowDue;
        s->windowDue.reset();
        sendMessage(kControlChunkStream, Rtmp::WindowAckSize, 0, be32(window));
    }
    if (s->pingDue) {
        QByteArray body;
        body.append(char(0)).append(char(Rtmp::PingResponse)).append(be32(*s->pingDue));
        s->pingDue.reset();
        sendMessage(kControlChunkStream, Rtmp::UserControl, 0, body);
    }
    // If an answer sent just above is still queued, the acknowledgement waits for the next drain.
    sendAckIfDue();
}

void NetConnection::close()
{
    // Read before teardown() changes the state: closing an attempt that was still connecting
    // reports nothing.
    const bool wasUp = m_state == State::Connected;
    if (m_state == State::Idle || m_state == State::Closed)
        return;
    teardown(QString(), QString());
    // Queued after the teardown, since a report queued before it would carry the old generation
    // and be dropped.
    if (wasUp)
        reportLater(NetStatusEvent::CONNECT_CLOSED, kLevelStatus, QString());
}

void NetConnection::notifyNetworkChange()
{
    if (m_state == State::Connected && !m_plain)
        report(NetStatusEvent::CONNECT_NETWORKCHANGE, kLevelStatus, QString());
}

// The common end of a connection. An empty code means our own close or a restart: the socket is
// closed in an orderly way and nothing is reported here. With a code the socket is aborted and the
// code is reported last. The state changes first, so a nested call returns at once.
void NetConnection::teardown(const QString& code, const QString& description)
{
    if (m_state == State::Idle || m_state == State::Closed)
        return;
    m_state = State::Closed;
    ++m_generation;
    m_connectTimer.stop();
    if (m_session) {
        RtmpSession* s = m_session;
        m_session = nullptr;
        // Cut before the socket is closed, so that its disconnected signal does not come back as a
        // lost connection.
        s->socket->disconnect(this);
        if (code.isEmpty() && s->socket->state() == QAbstractSocket::ConnectedState) {
            // Our own close: the streams' closeStream and deleteStream go out first. What
            // came in is read away, so the close is a clean one and not a reset that
            // would discard them.
            s->socket->readAll();
            s->socket->flush();
            s->socket->disconnectFromHost();
        } else {
            s->socket->abort();
        }
        // Deletion is deferred because this can run inside the session's own reader or a signal of
        // its socket, which are still on the call stack.
        s->deleteLater();
    }
    if (!code.isEmpty())
        qCInfo(lcTrace) << "rtmp:" << code << description << "after" << m_clock.elapsed() << "ms";
    failPendingLater();

    // Sinks are told first, each only while it is still attached. One of them may already
    // have started a new attempt, which must not hear of the old one's end.
    QPointer<NetConnection> self(this);
    const quint64 generation = m_generation;
    const auto ids = m_sinks.keys();
    for (quint32 id : ids) {
        // A sink told earlier may have detached this one, and take() then gives null. Taking it
        // out before the call also lets the sink detach itself or start anew.
        RtmpStreamSink* sink = m_sinks.take(id);
        if (sink)
            sink->rtmpConnectionClosed();
        if (!self)
            return;
    }
    if (!code.isEmpty() && generation == m_generation)
        report(code, code == NetStatusEvent::CONNECT_CLOSED ? kLevelStatus : kLevelError,
               description);
}

void NetConnection::report(const QString& code, const QString& level, const QString& description,
                           const QVariantMap& extra)
{
    // The server's info comes first and is then overwritten. Its description stays when the
    // argument is empty.
    QVariantMap info = extra;
    info.insert(QStringLiteral("code"), code);
    info.insert(QStringLiteral("level"), level);
    if (!description.isEmpty() || !info.contains(QStringLiteral("description")))
        info.insert(QStringLiteral("description"), description);
    dispatchEvent(NetStatusEvent(info));
}

void NetConnection::reportLater(const QString& code, const QString& level,
                                const QString& description)
{
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, code, level, description, generation] {
        if (generation == m_generation)
            report(code, level, description);
    });
}

void NetConnection::failPendingLater()
{
    // Moved out of the member first, so answers arriving on a later connection find nothing of the
    // old one's calls, whose transaction ids start again at 2.
    const auto pending = m_pending;
    m_pending.clear();
    for (const Pending& p : pending) {
        // A context that was given but has since been destroyed differs from none given: the first
        // drops the callback, the second runs it on the connection itself.
        if (p.hasContext && !p.context)
            continue;
        QObject* ctx = p.hasContext ? p.context.data() : this;
        QTimer::singleShot(0, ctx, [cb = p.cb] { cb(false, {}); });
    }
}

// ---- Sending

void NetConnection::sendMessage(quint32 csid, quint8 type, quint32 streamId,
                                const QByteArray& payload)
{
    // Before the handshake is done, after an overflow or on a plain connection the message is
    // dropped without a word to the caller.
    if (!m_session || !m_session->handshakeDone || m_session->overflowed)
        return;
    RtmpMessage m;
    m.type = type;
    m.streamId = streamId;
    m.timestamp = 0;
    m.payload = payload;
    QByteArray out;
    m_session->writer.write(csid, m, out);
    m_session->socket->write(out);
    // Checked after the write, so the message that crosses the limit is still handed to the
    // socket. The flag then blocks later ones, and the warning and the drop happen once.
    if (m_session->queuedBytes() > kMaxSendQueueBytes) {
        m_session->overflowed = true;
        qCWarning(lcTrace) << "rtmp: over" << kMaxSendQueueBytes
                           << "bytes wait to be sent; the server is not reading";
        drop(QStringLiteral("the server does not read what is sent"));
    }
}

void NetConnection::sendCommandMessage(quint32 streamId, const QString& name, double txn,
                                       const QList<AmfValue>& args)
{
    QByteArray body;
    Amf0Writer w(body);
    w.writeString(name).writeNumber(txn).writeNull();
    for (const AmfValue& a : args)
        w.write(a);
    sendMessage(kCommandChunkStream, Rtmp::Amf0Command, streamId, body);
}

void NetConnection::sendCommand(quint32 streamId, const QString& name, const QList<AmfValue>& args)
{
    // A plain connection passes this test too; sendMessage() then drops the command for want of a
    // session.
    if (m_state == State::Connected)
        sendCommandMessage(streamId, name, 0, args);
}

void NetConnection::call(const QString& name, const QList<AmfValue>& args, QObject* context,
                         ResultCallback cb)
{
    Pending p;
    p.context = context;
    p.hasContext = context != nullptr;
    p.cb = std::move(cb);
    if (m_state != State::Connected || m_plain) {
        // Even an immediate failure is delivered from the event loop, so callers need not expect
        // the callback inside call().
        QTimer::singleShot(0, context ? context : this, [cb = p.cb] { cb(false, {}); });
        return;
    }
    const double txn = m_nextTxn++;
    m_pending.insert(qint64(txn), p);
    sendCommandMessage(0, name, txn, args);
}

void NetConnection::createStream(QObject* context, StreamIdCallback cb)
{
    call(QStringLiteral("createStream"), {}, context,
         [cb = std::move(cb)](bool ok, const QList<AmfValue>& values) {
             quint32 id = 0;
             // values: the command object (null), then the stream id.
             if (ok && values.size() >= 2 && values[1].isNumber()) {
                 const double d = values[1].toNumber();
                 // The range is tested before the conversion, which is undefined for a double that
                 // does not fit. 1 is taken; 0, 1.5 and 4294967296 leave the id at 0, meaning
                 // failure.
                 if (d >= 1 && d <= 4294967295.0 && d == double(quint32(d)))
                     id = quint32(d);
             }
             cb(id);
         });
}

void NetConnection::attachStream(quint32 streamId, RtmpStreamSink* sink)
{
    // Stream 0 carries the connection's own messages and cannot be attached. A second sink for the
    // same id replaces the first, which is not told.
    if (streamId != 0 && sink)
        m_sinks.insert(streamId, sink);
}

void NetConnection::detachStream(quint32 streamId)
{
    m_sinks.remove(streamId);
}

void NetConnection::sendUserControl(quint16 event, quint32 streamId, quint32 value)
{
    if (m_state != State::Connected)
        return;
    QByteArray body;
    // Event type in two bytes, then the stream id in four, high byte first. A buffer length of
    // 3000 ms on stream 1 adds 00 00 00 01 00 00 0B B8 after the type.
    body.append(char(event >> 8)).append(char(event));
    body.append(be32(streamId));
    if (event == Rtmp::SetBufferLength)
        body.append(be32(value));
    sendMessage(kControlChunkStream, Rtmp::UserControl, 0, body);
}

void NetConnection::sendAckIfDue()
{
    RtmpSession* s = m_session;
    // A window of 0 means no acknowledgements. With a window of 1000 and the last one sent at 5000
    // bytes, the next is due once 6000 have been read.
    if (!s || s->window == 0 || s->bytesIn - s->ackedAt < s->window)
        return;
    // One acknowledgement at a time: while one waits to be sent the next is held back,
    // and the one sent after the drain counts everything read by then.
    if (s->queuedBytes() > 0)
        return;
    s->ackedAt = s->bytesIn;
    // The message carries the running total, not the bytes since the last one, and just its low 32
    // bits.
    sendMessage(kControlChunkStream, Rtmp::Acknowledgement, 0, be32(quint32(s->bytesIn)));
}

// The session is gone on return, so a message handler that calls this must return false to stop
// the reader.
void NetConnection::protocolError(const QString& why)
{
    qCWarning(lcTrace) << "rtmp: protocol error:" << why;
    teardown(m_state == State::Connected ? NetStatusEvent::CONNECT_CLOSED
                                         : NetStatusEvent::CONNECT_FAILED,
             why);
}
