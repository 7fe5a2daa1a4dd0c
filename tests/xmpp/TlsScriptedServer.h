/*
 * Finds its way through the login by searching the buffered client bytes for marker strings,
 * without parsing XML. The number of stream headers seen selects the features to offer: STARTTLS,
 * then PLAIN, then bind and session. That count and the buffer belong to the server object and are
 * never reset, so one instance serves one login. The key and cert paths must be set before the
 * client connects.
 */
#pragma once

// A scripted XMPP server with real TLS: it speaks one client stream up to the login and then
// writes what a test or benchmark gives it.
#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace tlsscripted {
// The stream element stays open, as the features and all later stanzas are its children.
inline const QByteArray Header =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' from='localhost' id='s1' version='1.0'>";
inline const QByteArray StartTlsFeatures =
    "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
    "</stream:features>";
inline const QByteArray PlainFeatures =
    "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
    "<mechanism>PLAIN</mechanism></mechanisms></stream:features>";
inline const QByteArray BindSessionFeatures =
    "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
    "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/></stream:features>";
} // namespace tlsscripted

// Speaks one client stream up to the login: STARTTLS, PLAIN, bind, a required session and
// the roster; then writes `afterLogin`. Every iq is answered with its own id.
class TlsScriptedServer : public QTcpServer
{
public:
    QByteArray afterLogin;
    // When false, pings are read and dropped, so a client's keep-alive gets no answer.
    bool answerPings = true;
    QByteArray fromClient; // decrypted where TLS is on
    QString key;
    QString cert;

    TlsScriptedServer() { listen(QHostAddress::LocalHost, 0); }

protected:
    // Takes the descriptor itself to get a QSslSocket in place of the plain socket QTcpServer
    // would make. The socket is a child of the server and goes with it.
    void incomingConnection(qintptr fd) override
    {
        auto* s = new QSslSocket(this);
        s->setSocketDescriptor(fd);
        QFile k(key), c(cert);
        k.open(QIODevice::ReadOnly);
        c.open(QIODevice::ReadOnly);
        // Accepts a PEM key of type RSA only.
        s->setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
        s->setLocalCertificate(QSslCertificate(c.readAll()));
        connect(s, &QSslSocket::readyRead, s, [this, s] { onData(s); });
    }

private:
    int m_streams = 0;
    QByteArray m_pending;

    void onData(QSslSocket* s)
    {
        const QByteArray data = s->readAll();
        fromClient += data;
        m_pending += data;
        // Expects the id in double quotes inside the opening tag: <iq type="get" id="a1"> gives
        // a1.
        static const QRegularExpression iqId(QStringLiteral("<iq [^>]*id=\"([^\"]+)\""));
        for (;;) {
            if (m_pending.contains("<stream:stream")) {
                // 14 is the length of "<stream:stream"; cutting past it keeps the same header from
                // being counted twice.
                m_pending = m_pending.mid(m_pending.indexOf("<stream:stream") + 14);
                ++m_streams;
                s->write(tlsscripted::Header + (m_streams == 1   ? tlsscripted::StartTlsFeatures
                                                : m_streams == 2 ? tlsscripted::PlainFeatures
                                                                 : tlsscripted::BindSessionFeatures));
            } else if (m_pending.contains("<starttls")) {
                m_pending.clear();
                // The client must get this in clear, so it is flushed before encryption begins.
                // What arrives afterwards comes decrypted through readyRead.
                s->write("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
                s->flush();
                s->startServerEncryption();
                return;
            } else if (m_pending.contains("</auth>")) {
                // The credentials are not looked at: any login succeeds.
                m_pending.clear();
                s->write("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
            } else if (m_pending.contains("</iq>")) {
                // Cuts off one iq, including the 5 characters of "</iq>", so two that arrive
                // together are answered in two rounds.
                const qsizetype end = m_pending.indexOf("</iq>") + 5;
                const QString iq = QString::fromUtf8(m_pending.left(end));
                m_pending = m_pending.mid(end);
                const QString id = iqId.match(iq).captured(1);
                if (!answerPings && iq.contains(QLatin1String("urn:xmpp:ping")))
                    continue;
                QByteArray reply = "<iq type='result' id='" + id.toUtf8() + "'" +
                                   (iq.contains(QLatin1String("urn:xmpp:ping"))
                                        ? QByteArray(" from='localhost'>")
                                        : QByteArray(">"));
                if (iq.contains(QLatin1String("<bind ")))
                    reply += "<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                             "<jid>u@localhost/r</jid></bind>";
                else if (iq.contains(QLatin1String("jabber:iq:roster")))
                    reply += "<query xmlns='jabber:iq:roster'/>";
                s->write(reply + "</iq>");
                // The roster reply goes out first, so the client has its roster before the given
                // data.
                if (iq.contains(QLatin1String("jabber:iq:roster")))
                    s->write(afterLogin);
            } else {
                // No complete marker yet: the bytes stay in m_pending until more arrive.
                return;
            }
        }
    }
};

