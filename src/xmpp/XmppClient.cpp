/*
 * Runs the transport of one XMPP connection: socket events feed the parser, and handleItem()
 * passes each parsed element to the negotiation or, once logged in, to the stanza code. Errors,
 * timeouts and orderly ends meet in teardown(), which lets go of the socket, settles the state and
 * then reports. Slots may reconnect or end the connection in the middle of a read, so m_generation
 * marks which connection running code belongs to and m_parserEpoch which stream within it.
 */
#include "xmpp/XmppClient.h"

#include <memory>

#include "xmpp/SaslClient.h"
#include "xmpp/XmppNamespaces.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace {
constexpr qint64 ReadChunk = 64 * 1024;
// With 64 KiB a chunk, one turn reads at most 256 KiB before the event loop runs again.
constexpr int ReadChunksPerTurn = 4;
constexpr int CloseGraceMs = 3000;
const QByteArray StreamEnd = "</stream:stream>";

qsizetype maxStanzaBytes()
{
    bool ok = false;
    const qsizetype v =
        Settings::instance().value(QStringLiteral("chat/xmpp_max_stanza_bytes")).toLongLong(&ok);
    // A setting that is missing, not a number, zero or negative falls back to the parser's
    // default.
    return ok && v > 0 ? v : XmppStreamParser::DefaultMaxStanzaBytes;
}
} // namespace

XmppClient::XmppClient(QObject* parent) : QObject(parent), m_parser(maxStanzaBytes())
{
    const QString trace = Settings::instance().value(QStringLiteral("chat/xmpp_trace_bodies"));
    m_traceBodies = trace == QLatin1String("true") || trace == QLatin1String("1");
    bool ok = false;
    const int keepAlive =
        Settings::instance().value(QStringLiteral("chat/xmpp_keepalive_ms")).toInt(&ok);
    // Zero is accepted here because it switches the keep-alive off; the connect timeout below must
    // be positive.
    if (ok && keepAlive >= 0)
        m_keepAliveMs = keepAlive;
    m_presenceTimer.setSingleShot(true);
    m_presenceTimer.setTimerType(Qt::PreciseTimer);
    m_presenceTimer.setInterval(1);
    connect(&m_presenceTimer, &QTimer::timeout, this, &XmppClient::flushPresences);
    connect(&m_keepAlive, &QTimer::timeout, this, &XmppClient::onKeepAlive);
    const int connectTimeout =
        Settings::instance().value(QStringLiteral("chat/xmpp_connect_timeout_ms")).toInt(&ok);
    if (ok && connectTimeout > 0)
        m_connectTimeoutMs = connectTimeout;
    m_negotiationWatch.setSingleShot(true);
    connect(&m_negotiationWatch, &QTimer::timeout, this,
            [this] { timedOut(QStringLiteral("no answer from the server")); });
}

// Runs once per interval. At 30000 ms a dead link is noticed 30 to 60 seconds after it fails: one
// tick sends the ping that stays unanswered, the next one finds it still pending.
void XmppClient::onKeepAlive()
{
    // The last ping went unanswered for a whole interval: the link is gone.
    if (!m_pendingPing.isEmpty()) {
        timedOut(QStringLiteral("no answer to a ping"));
        return;
    }
    sendPing();
}

void XmppClient::timedOut(const QString& what)
{
    XmppError err;
    err.kind = XmppError::Socket;
    err.condition = QStringLiteral("connection-timeout");
    // The text names the limit that ran out, so m_state has to be read before teardown() sets it
    // to Disconnected.
    err.message = what + QStringLiteral(" within %1 ms")
                             .arg(m_state == State::LoggedIn ? m_keepAliveMs : m_connectTimeoutMs);
    teardown(err, false);
}

XmppClient::~XmppClient()
{
    if (m_socket) {
        // The signals are cut first; otherwise abort() could run onSocketLost() and send reports
        // from an object being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket;
    }
}

QString XmppClient::nextId(const QString& prefix)
{
    static quint64 counter = 0;
    return prefix + QString::number(++counter);
}

void XmppClient::setKeepAliveInterval(int ms)
{
    m_keepAliveMs = qMax(0, ms);
    // Stopping comes first because no start follows when ms is 0. Before the login only the value
    // is stored.
    m_keepAlive.stop();
    if (m_keepAliveMs > 0 && isLoggedIn())
        m_keepAlive.start(m_keepAliveMs);
}

void XmppClient::connectToServer(const XmppAccount& account)
{
    // An open connection is dropped without a report: the new one takes its place.
    dropSocket(true);
    // A read loop or scheduled read begun for the previous connection compares this number and
    // stops.
    ++m_generation;
    m_account = account;
    m_domain = account.domain.isEmpty() ? account.host : account.domain;
    m_jid.clear();
    m_state = State::Connecting;
    m_step = Step::None;
    m_streamOpenedOnce = m_authenticated = m_sessionRequired = m_saslVerified = false;
    m_tlsErrors.clear();
    m_sasl.reset();
    m_pending.clear();
    m_pendingPing.clear();
    m_roster.clear();
    m_rosterIndex.clear();
    m_presenceBatch.clear();
    // Replies to these requests can no longer be matched once m_pending is empty. The cached cards
    // in m_vcards survive a reconnect.
    m_vcardsAsked.clear();
    m_parser.reset();

    m_socket = new QSslSocket(this);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    conf.setProtocol(QSsl::TlsV1_2OrLater);
    const QString caFile = Settings::instance().value(QStringLiteral("chat/xmpp_ca_file"));
    if (!caFile.isEmpty()) {
        const auto certs = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (certs.isEmpty())
            qCWarning(lcTrace) << "XMPP: no certificate could be read from the CA file" << caFile;
        conf.addCaCertificates(certs);
    }
    m_socket->setSslConfiguration(conf);
    // Without this Qt would check the certificate against the name given to connectToHost(), which
    // may differ from the XMPP domain.
    m_socket->setPeerVerifyName(m_domain);
    connect(m_socket, &QSslSocket::connected, this, &XmppClient::onSocketConnected);
    connect(m_socket, &QSslSocket::encrypted, this, &XmppClient::onSocketEncrypted);
    connect(m_socket, &QSslSocket::readyRead, this, &XmppClient::onSocketReadyRead);
    connect(m_socket, &QSslSocket::disconnected, this, &XmppClient::onSocketLost);
    connect(m_socket, &QSslSocket::errorOccurred, this, &XmppClient::onSocketLost);
    // The texts are kept for onSocketLost(), which reports them when the handshake fails. The
    // errors are not ignored here, so the handshake does not go on.
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        QStringList texts;
        for (const auto& e : errors)
            texts << e.errorString();
        m_tlsErrors = texts.join(QLatin1String("; "));
    });
    qCInfo(lcTrace) << "XMPP: connecting to" << account.host << account.port << "domain"
                    << m_domain;
    m_negotiationWatch.start(m_connectTimeoutMs);
    m_socket->connectToHost(account.host, account.port);
}

void XmppClient::disconnectFromServer()
{
    if (m_state == State::Disconnected)
        return;
    teardown(std::nullopt, true);
}

void XmppClient::onSocketConnected()
{
    // The watch starts afresh at each stage, so TCP connect, TLS and every later answer get the
    // full timeout of their own.
    m_negotiationWatch.start(m_connectTimeoutMs);
    m_state = State::Negotiating;
    openStream();
}

void XmppClient::openStream()
{
    m_step = Step::StreamHeader;
    // Written as text because the opening tag stays open for the life of the stream; StreamEnd
    // closes it.
    const QString header =
        QLatin1String("<?xml version='1.0'?><stream:stream to=\"") +
        XmppElement::escape(m_domain, true) +
        QLatin1String("\" version=\"1.0\" xml:lang=\"en\" xmlns=\"jabber:client\" "
                      "xmlns:stream=\"http://etherx.jabber.org/streams\">");
    writeRaw(header.toUtf8());
    Q_EMIT dataSent(header);
}

void XmppClient::restartStream()
{
    // A restarted stream is a new XML document, so the parser must forget the old one. The new
    // epoch makes onSocketReadyRead() drop items already parsed from it.
    m_parser.reset();
    ++m_parserEpoch;
    openStream();
}

void XmppClient::onSocketEncrypted()
{
    qCInfo(lcTrace) << "XMPP: TLS established with" << m_domain;
    m_negotiationWatch.start(m_connectTimeoutMs);
    restartStream();
}

void XmppClient::onSocketReadyRead()
{
    m_readScheduled = false;
    // A slot may delete the client while items are handled, so this pointer is tested before any
    // member is read again.
    QPointer<XmppClient> self(this);
    const quint64 generation = m_generation;
    // A few chunks a turn: a server that sends without pause cannot hold the event loop.
    for (int chunks = 0; chunks < ReadChunksPerTurn; ++chunks) {
        if (!self || m_generation != generation || !m_socket || m_socket->bytesAvailable() <= 0)
            return;
        const QByteArray chunk = m_socket->read(ReadChunk);
        const auto items = m_parser.feed(chunk);
        const quint64 epoch = m_parserEpoch;
        for (const auto& item : items) {
            handleItem(item);
            // A report may have ended or replaced the connection, or a stream restart
            // (TLS, SASL) made the rest belong to the old stream.
            if (!self || m_generation != generation)
                return;
            // Only the item loop ends here. The next chunk goes to the parser that restartStream()
            // has reset.
            if (m_parserEpoch != epoch)
                break;
        }
    }
    // readyRead announces new data only, so bytes left over after the last chunk need a turn of
    // their own.
    if (m_socket && m_socket->bytesAvailable() > 0)
        scheduleRead();
}

void XmppClient::scheduleRead()
{
    // At most one read waits in the event loop. If the connection was replaced meanwhile, the
    // callback just clears the flag.
    if (m_readScheduled)
        return;
    m_readScheduled = true;
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation)
            onSocketReadyRead();
        else
            m_readScheduled = false;
    });
}

void XmppClient::handleItem(const XmppStreamParser::Item& item)
{
    // Any parsed item counts as an answer, so the timeout limits the server's silence, not the
    // length of the whole login.
    if (m_state != State::LoggedIn)
        m_negotiationWatch.start(m_connectTimeoutMs);
    switch (item.kind) {
    case XmppStreamParser::Item::Error:
        fail(XmppError::Stream, item.condition, item.message, item.condition);
        return;
    case XmppStreamParser::Item::StreamClose:
        Q_EMIT dataReceived(QString::fromLatin1(StreamEnd));
        qCInfo(lcTrace) << "XMPP: the server closed the stream";
        teardown(std::nullopt, true);
        return;
    case XmppStreamParser::Item::StreamOpen: {
        QString header = QStringLiteral("<stream:stream");
        for (const auto& a : item.element.attributes())
            header += QLatin1Char(' ') + a.first + QLatin1String("=\"") +
                      XmppElement::escape(a.second, true) + QLatin1Char('"');
        Q_EMIT dataReceived(header + QLatin1Char('>'));
        m_step = Step::None;
        // A header arrives again after each stream restart, yet connected is reported for the
        // first one only.
        if (!m_streamOpenedOnce) {
            m_streamOpenedOnce = true;
            Q_EMIT connected();
        }
        return;
    }
    case XmppStreamParser::Item::Element:
        break;
    }
    const XmppElement& e = item.element;
    Q_EMIT dataReceived(traceText(e));
    // Stream errors can come before or after the login, so they are caught ahead of the dispatch
    // by state.
    if (e.ns() == XmppNs::Stream && e.name() == QLatin1String("error")) {
        XmppError err;
        err.kind = XmppError::Stream;
        err.readChildren(e, XmppNs::StreamErrors);
        teardown(err, true);
        return;
    }
    if (m_state == State::LoggedIn)
        handleStanza(e);
    else
        handleNegotiation(e);
}

void XmppClient::onSocketLost()
{
    // Both disconnected and errorOccurred lead here. The first one clears m_socket through
    // teardown(), so one loss is reported once.
    if (!m_socket || m_state == State::Disconnected)
        return;
    const bool tls =
        !m_tlsErrors.isEmpty() || m_socket->error() == QAbstractSocket::SslHandshakeFailedError;
    XmppError err;
    err.kind = tls ? XmppError::Tls : XmppError::Socket;
    err.condition = tls ? QStringLiteral("tls-failed") : QStringLiteral("remote-connection-failed");
    // Collected certificate errors take precedence over the socket's general text.
    err.message = tls && !m_tlsErrors.isEmpty() ? m_tlsErrors : m_socket->errorString();
    if (m_parser.insideStanza())
        err.message += QLatin1String(" (in the middle of a stanza)");
    teardown(err, false);
}

void XmppClient::write(const XmppElement& element)
{
    writeRaw(element.toXml(XmppNs::Client).toUtf8());
    Q_EMIT dataSent(traceText(element));
}

void XmppClient::writeRaw(const QByteArray& data)
{
    // Without a connected socket the bytes are dropped, not queued.
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(data);
}

void XmppClient::fail(XmppError::Kind kind, const QString& condition, const QString& message,
                      const QString& streamCondition)
{
    if (m_state == State::Disconnected)
        return;
    qCWarning(lcTrace) << "XMPP error:" << condition << message;
    // The stream error has to go out before teardown(), which writes the closing tag and gives up
    // the socket. An empty streamCondition ends the stream without naming a reason to the server.
    if (!streamCondition.isEmpty()) {
        const QString xml = QLatin1String("<stream:error><") + streamCondition +
                            QLatin1String(" xmlns=\"") + XmppNs::StreamErrors +
                            QLatin1String("\"/></stream:error>");
        writeRaw(xml.toUtf8());
        Q_EMIT dataSent(xml);
    }
    XmppError err;
    err.kind = kind;
    err.condition = condition;
    err.message = message;
    teardown(err, true);
}

void XmppClient::teardown(const std::optional<XmppError>& error, bool closeStream)
{
    if (m_state == State::Disconnected)
        return;
    QPointer<XmppClient> self(this);
    // Presences already received are delivered before the end is reported.
    flushPresences();
    if (!self)
        return;
    dropSocket(closeStream);
    ++m_generation;
    // Set before the two end reports go out, so a slot that calls disconnectFromServer() from one
    // of them returns at once.
    m_state = State::Disconnected;
    m_step = Step::None;
    m_keepAlive.stop();
    m_negotiationWatch.stop();
    m_pending.clear();
    m_pendingPing.clear();
    m_sasl.reset();
    if (error) {
        qCWarning(lcTrace) << "XMPP: connection ended:" << error->condition << error->message;
        Q_EMIT errorOccurred(*error);
        if (!self)
            return;
    } else {
        qCInfo(lcTrace) << "XMPP: disconnected";
    }
    Q_EMIT disconnected();
}

void XmppClient::dropSocket(bool closeStream)
{
    if (!m_socket)
        return;
    QSslSocket* s = m_socket;
    // Given up before the closing tag is written, so a slot of dataSent that sends something finds
    // no socket.
    m_socket = nullptr;
    s->disconnect(this);
    // The closing socket outlives this client: a client deleted right after
    // disconnectFromServer() still ends its stream cleanly.
    s->setParent(nullptr);
    if (closeStream && s->state() == QAbstractSocket::ConnectedState) {
        s->write(StreamEnd);
        Q_EMIT dataSent(QString::fromLatin1(StreamEnd));
        // Wait for the server's closing tag before closing the socket.
        auto tail = std::make_shared<QByteArray>();
        // The closing tag may arrive split over several reads, so the last 16 bytes, its full
        // length, are carried over: 10 bytes now and 6 later still match. The lambda holds only
        // the socket and the buffer because the client may be gone by then.
        connect(s, &QIODevice::readyRead, s, [s, tail] {
            *tail += s->readAll();
            if (tail->contains(StreamEnd))
                s->disconnectFromHost();
            else if (tail->size() > StreamEnd.size())
                *tail = tail->right(StreamEnd.size());
        });
    } else if (s->state() != QAbstractSocket::UnconnectedState) {
        s->disconnectFromHost();
    }
    // A socket that is already unconnected emits no further disconnected signal, so its deletion
    // cannot wait for one.
    if (s->state() == QAbstractSocket::UnconnectedState) {
        s->deleteLater();
        return;
    }
    // Never wait long for the server.
    connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
    // A stream being closed gets 3000 ms; otherwise the abort comes on the next turn of the event
    // loop. With the socket as context, the timer lapses if the socket is deleted earlier. A
    // repeated deleteLater() does no harm.
    QTimer::singleShot(closeStream ? CloseGraceMs : 0, s, [s] {
        s->abort();
        s->deleteLater();
    });
}

QString XmppClient::traceText(const XmppElement& element) const
{
    const bool sasl = element.ns() == XmppNs::Sasl;
    const bool maskBody = !m_traceBodies && element.name() == QLatin1String("message") &&
                          element.hasChild(QStringLiteral("body"));
    if (!sasl && !maskBody)
        return element.toXml(XmppNs::Client);
    // The element itself must stay unchanged, since it is still to be handled or has just been
    // sent; only a copy is altered for the trace.
    XmppElement copy(element.name(), element.ns());
    for (const auto& a : element.attributes())
        copy.setAttribute(a.first, a.second);
    // The SASL payload is the element's own text, so that alone is masked and the children are
    // copied as they are.
    if (sasl) {
        if (!element.text().isEmpty())
            copy.appendText(Trace::mask(element.text()));
        for (const auto& c : element.children())
            copy.appendChild(c);
        return copy.toXml(XmppNs::Client);
    }
    for (const auto& c : element.children()) {
        if (c.name() == QLatin1String("body") && (c.ns() == XmppNs::Client || c.ns().isEmpty())) {
            XmppElement b(c.name(), c.ns());
            // The length stays visible for the trace: a body "hello" shows as "[5 characters]".
            b.appendText(QStringLiteral("[%1 characters]").arg(c.text().size()));
            copy.appendChild(b);
        } else {
            copy.appendChild(c);
        }
    }
    return copy.toXml(XmppNs::Client);
}
