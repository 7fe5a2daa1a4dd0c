// Stream negotiation: STARTTLS, SASL, resource binding and the legacy session.
#include "xmpp/SaslClient.h"
#include "xmpp/XmppClient.h"
#include "xmpp/XmppNamespaces.h"
#include "foundation/util/Trace.h"

#include <QSslSocket>

void XmppClient::handleNegotiation(const XmppElement& e)
{
    const QString& name = e.name();
    if (e.ns() == XmppNs::Stream && name == QLatin1String("features") && m_step == Step::None) {
        handleFeatures(e);
        return;
    }
    if (e.ns() == XmppNs::Tls && m_step == Step::StartTls) {
        if (name == QLatin1String("proceed")) {
            m_step = Step::Tls;
            m_socket->startClientEncryption();
            return;
        }
        if (name == QLatin1String("failure")) {
            XmppError err;
            err.kind = XmppError::Tls;
            err.condition = QStringLiteral("tls-failed");
            err.message = QStringLiteral("The server refused STARTTLS");
            teardown(err, false);
            return;
        }
    }
    if (e.ns() == XmppNs::Sasl && m_step == Step::Sasl && m_sasl) {
        const QByteArray data = QByteArray::fromBase64(e.text().trimmed().toLatin1());
        if (name == QLatin1String("challenge")) {
            QByteArray response;
            if (m_sasl->respond(data, response)) {
                write(XmppElement(QStringLiteral("response"), XmppNs::Sasl)
                          .appendText(QString::fromLatin1(response.toBase64())));
            } else if (m_sasl->verifySuccess(data)) {
                // The server's proof came as a challenge; the success will be empty.
                m_saslVerified = true;
                write(XmppElement(QStringLiteral("response"), XmppNs::Sasl));
            } else {
                write(XmppElement(QStringLiteral("abort"), XmppNs::Sasl));
                fail(XmppError::Sasl, QStringLiteral("malformed-request"),
                     QStringLiteral("The server's authentication challenge is not valid"));
            }
            return;
        }
        if (name == QLatin1String("success")) {
            const bool plain = m_sasl->mechanism() == QLatin1String("PLAIN");
            const bool verified =
                data.isEmpty() ? (m_saslVerified || plain) : m_sasl->verifySuccess(data);
            if (!verified) {
                fail(XmppError::Sasl, QStringLiteral("server-not-verified"),
                     QStringLiteral("The server could not prove that it knows the password"));
                return;
            }
            qCInfo(lcTrace) << "XMPP: authenticated with" << m_sasl->mechanism();
            m_sasl.reset();
            m_authenticated = true;
            restartStream();
            return;
        }
        if (name == QLatin1String("failure")) {
            XmppError err;
            err.kind = XmppError::Sasl;
            for (const auto& c : e.children()) {
                if (c.name() == QLatin1String("text"))
                    err.message = c.text();
                else if (err.condition.isEmpty())
                    err.condition = c.name();
            }
            if (err.condition.isEmpty())
                err.condition = QStringLiteral("not-authorized");
            if (err.message.isEmpty())
                err.message = QStringLiteral("Authentication failed");
            teardown(err, true);
            return;
        }
    }
    if (e.ns() == XmppNs::Client && e.name() == QLatin1String("iq") &&
        (m_step == Step::Bind || m_step == Step::Session)) {
        handleIq(XmppStanza(e));
        return;
    }
    fail(XmppError::Stream, QStringLiteral("unsupported-stanza-type"),
         QStringLiteral("Unexpected <%1 xmlns=\"%2\"> while the stream is being negotiated")
             .arg(name, e.ns()),
         QStringLiteral("unsupported-stanza-type"));
}

void XmppClient::handleFeatures(const XmppElement& features)
{
    if (!m_socket->isEncrypted()) {
        if (features.hasChild(QStringLiteral("starttls"), XmppNs::Tls)) {
            m_step = Step::StartTls;
            write(XmppElement(QStringLiteral("starttls"), XmppNs::Tls));
            return;
        }
        // Credentials never travel without TLS.
        fail(XmppError::Policy, QStringLiteral("encryption-required"),
             QStringLiteral("The server offers no STARTTLS; no credentials were sent"));
        return;
    }
    if (!m_authenticated) {
        startSasl(features.child(QStringLiteral("mechanisms"), XmppNs::Sasl));
        return;
    }
    const XmppElement session = features.child(QStringLiteral("session"), XmppNs::Session);
    m_sessionRequired = !session.isNull() && !session.hasChild(QStringLiteral("optional"));
    if (!features.hasChild(QStringLiteral("bind"), XmppNs::Bind)) {
        fail(XmppError::Stream, QStringLiteral("unsupported-feature"),
             QStringLiteral("The server offers no resource binding"));
        return;
    }
    bindResource();
}

void XmppClient::startSasl(const XmppElement& mechanisms)
{
    QStringList offered;
    for (const auto& m : mechanisms.children()) {
        if (m.name() == QLatin1String("mechanism"))
            offered << m.text().trimmed();
    }
    const QString chosen = SaslClient::choose(offered, m_socket->isEncrypted());
    if (chosen.isEmpty()) {
        fail(XmppError::Sasl, QStringLiteral("invalid-mechanism"),
             QStringLiteral("The server offers no supported authentication mechanism (%1)")
                 .arg(offered.join(QLatin1String(", "))));
        return;
    }
    m_sasl = SaslClient::create(chosen, m_account.user, m_account.password);
    m_step = Step::Sasl;
    const QByteArray initial = m_sasl->initialResponse();
    write(XmppElement(QStringLiteral("auth"), XmppNs::Sasl)
              .setAttribute(QStringLiteral("mechanism"), chosen)
              .appendText(initial.isEmpty() ? QStringLiteral("=")
                                            : QString::fromLatin1(initial.toBase64())));
}

void XmppClient::bindResource()
{
    m_step = Step::Bind;
    XmppElement bind(QStringLiteral("bind"), XmppNs::Bind);
    if (!m_account.resource.isEmpty())
        bind.appendChild(
            XmppElement(QStringLiteral("resource"), XmppNs::Bind).appendText(m_account.resource));
    XmppElement iq(QStringLiteral("iq"), XmppNs::Client);
    iq.setAttribute(QStringLiteral("type"), QStringLiteral("set")).appendChild(bind);
    trackIq(iq, [this](const XmppStanza& reply) {
        const QString jid = reply.element()
                                .child(QStringLiteral("bind"), XmppNs::Bind)
                                .child(QStringLiteral("jid"), XmppNs::Bind)
                                .text()
                                .trimmed();
        if (reply.type() != QLatin1String("result") || jid.isEmpty()) {
            XmppError err = reply.error();
            err.kind = XmppError::Stream;
            if (err.message.isEmpty())
                err.message = QStringLiteral("The resource could not be bound");
            teardown(err, true);
            return;
        }
        m_jid = jid;
        qCInfo(lcTrace) << "XMPP: bound as" << m_jid;
        if (m_sessionRequired)
            startSession();
        else
            enterLoggedIn();
    });
}

void XmppClient::startSession()
{
    m_step = Step::Session;
    XmppElement iq(QStringLiteral("iq"), XmppNs::Client);
    iq.setAttribute(QStringLiteral("type"), QStringLiteral("set"))
        .appendChild(XmppElement(QStringLiteral("session"), XmppNs::Session));
    trackIq(iq, [this](const XmppStanza& reply) {
        if (reply.type() != QLatin1String("result")) {
            XmppError err = reply.error();
            err.kind = XmppError::Stream;
            err.message = QStringLiteral("The session could not be opened");
            teardown(err, true);
            return;
        }
        enterLoggedIn();
    });
}

void XmppClient::enterLoggedIn()
{
    m_state = State::LoggedIn;
    m_step = Step::None;
    m_negotiationWatch.stop();
    if (m_keepAliveMs > 0)
        m_keepAlive.start(m_keepAliveMs);
    fetchRoster();
    Q_EMIT loggedIn();
}
