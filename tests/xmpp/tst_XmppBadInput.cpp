// A scripted server sends what prosody never would; the client reports a clear error,
// ends the connection once and never crashes.
#include "ClientProbe.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {
// Leaves the stream element open and binds the stream prefix, so a script can go on with any child
// element.
const QByteArray Header =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' from='localhost' id='s1' version='1.0'>";
} // namespace

// Answers the client's stream header with a script, then optionally closes.
class ScriptedServer : public QTcpServer
{
public:
    QByteArray script;
    bool closeAfter = false;
    // Gathers the bytes from the client over the server's whole life; the script is sent for the
    // first stream header only.
    QByteArray fromClient;

    ScriptedServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // Must be worked out before the new bytes are added. If the header comes as
                // "<stream:str" and then "eam", both reads start with first true, but only the
                // second completes the text, so the script goes out exactly once.
                const bool first = !fromClient.contains("<stream:stream");
                fromClient += s->readAll();
                if (first && fromClient.contains("<stream:stream")) {
                    s->write(script);
                    s->flush();
                    if (closeAfter)
                        s->disconnectFromHost();
                }
            });
        });
    }
};

class TestXmppBadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The columns give the bytes to send, whether the server then closes, the expected error kind
    // and condition, a part of its message, and bytes the client must send back.
    void serverMisbehaves_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("messagePart");
        QTest::addColumn<QByteArray>("clientSends");

        // The closing b meets an open a, so the parser fails in the middle of the features.
        QTest::newRow("malformed XML") << (Header + "<stream:features><a></b>") << false
                                       << int(XmppError::Stream) << "not-well-formed"
                                       << "" << QByteArray("<not-well-formed");
        QTest::newRow("stream error")
            << (Header +
                "<stream:error><system-shutdown xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                "<text xmlns='urn:ietf:params:xml:ns:xmpp-streams'>bye</text></stream:error>")
            << false << int(XmppError::Stream) << "system-shutdown"
            << "bye" << QByteArray("</stream:stream>");
        // Cut inside an attribute value and then closed: the fault is reported as a socket error,
        // not as malformed XML.
        QTest::newRow("closed mid-stanza")
            << (Header + "<stream:features><starttls xmlns='urn:ietf:par") << true
            << int(XmppError::Socket) << "remote-connection-failed"
            << "middle of a stanza" << QByteArray();
        // Here the close falls between stanzas, after a complete header.
        QTest::newRow("closed before features")
            << Header << true << int(XmppError::Socket) << "remote-connection-failed"
            << "" << QByteArray();
        QTest::newRow("unknown namespace")
            << (Header + "<foo xmlns='urn:example:unknown'/>") << false << int(XmppError::Stream)
            << "unsupported-stanza-type"
            << "urn:example:unknown" << QByteArray("<unsupported-stanza-type");
        // A well-formed element that belongs to a later step. The client has not sent any auth
        // yet, so it must refuse this rather than count itself as logged in.
        QTest::newRow("success before features")
            << (Header + "<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>") << false
            << int(XmppError::Stream) << "unsupported-stanza-type"
            << "success" << QByteArray("<unsupported-stanza-type");
        QTest::newRow("message before login")
            << (Header + "<message from='x@y'><body>hi</body></message>") << false
            << int(XmppError::Stream) << "unsupported-stanza-type"
            << "message" << QByteArray("<unsupported-stanza-type");
        QTest::newRow("proceed unasked")
            << (Header + "<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>") << false
            << int(XmppError::Stream) << "unsupported-stanza-type"
            << "proceed" << QByteArray("<unsupported-stanza-type");
        // 700 * 1024 is 716800 bytes of text in an element that never closes, so the client has to
        // stop on the amount received and cannot wait for the end of the stanza.
        QTest::newRow("huge stanza")
            << (Header + "<stream:features><x>" + QByteArray(700 * 1024, 'x')) << false
            << int(XmppError::Stream) << "policy-violation"
            << "size" << QByteArray("<policy-violation");
        // The root element has no prefix and so falls into jabber:client instead of the streams
        // namespace.
        QTest::newRow("wrong stream namespace")
            << QByteArray("<?xml version='1.0'?><stream xmlns='jabber:client'>") << false
            << int(XmppError::Stream) << "invalid-namespace"
            << "" << QByteArray("<invalid-namespace");
        // The server offers only PLAIN without TLS. The client must give up by its own policy,
        // before any credentials leave it.
        QTest::newRow("no STARTTLS, PLAIN in clear")
            << (Header + "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                         "<mechanism>PLAIN</mechanism></mechanisms></stream:features>")
            << false << int(XmppError::Policy) << "encryption-required"
            << "no credentials" << QByteArray();
    }

    void serverMisbehaves()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, close);
        QFETCH(int, kind);
        QFETCH(QString, condition);
        QFETCH(QString, messagePart);
        QFETCH(QByteArray, clientSends);
        ScriptedServer server;
        server.script = script;
        server.closeAfter = close;
        ClientProbe p;
        p.connectTo(server.serverPort(), QStringLiteral("u"), QStringLiteral("secret"));
        QVERIFY(p.waitForEnd());
        QTest::qWait(20); // let anything late arrive
        // Exactly one error, even where a bad stanza and the end of the connection could each give
        // rise to one.
        QCOMPARE(p.errors.size(), 1);
        QCOMPARE(int(p.errors.first().kind), kind);
        QCOMPARE(p.errors.first().condition, condition);
        QVERIFY2(p.errors.first().message.contains(messagePart),
                 qPrintable(p.errors.first().message));
        QCOMPARE(p.order.count(QStringLiteral("disconnected")), 1);
        QCOMPARE(p.order.last(), QStringLiteral("disconnected"));
        QVERIFY(p.messages.isEmpty());
        // Both checks are needed: PLAIN sends the password in base64, so a search for "secret"
        // alone would not notice a login attempt.
        QVERIFY(!server.fromClient.contains("<auth"));
        QVERIFY(!server.fromClient.contains("secret"));
        // The client may report its end before the server has read the last bytes, so this is
        // polled for up to 2 seconds. Rows with empty bytes skip it.
        if (!clientSends.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return server.fromClient.contains(clientSends); }, 2000));
        }
        QCOMPARE(p.client.state(), XmppClient::State::Disconnected);
    }

    // A server that stays silent (or never accepts the connection) ends the attempt with
    // one time-out error.
    void silentServer_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("connection never accepted") << QByteArray() << false;
        QTest::newRow("accepts and sends nothing") << QByteArray() << true;
        QTest::newRow("header, then nothing") << Header << true;
        // The client answers these features with its STARTTLS request, but the server writes its
        // script only once, so no proceed follows.
        QTest::newRow("features, then nothing")
            << Header + "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'>"
                        "<required/></starttls></stream:features>"
            << true;
    }
    void silentServer()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, accepted);
        ScriptedServer server;
        server.script = script;
        // Declared outside the block so that it stays connected, and keeps its place in the queue,
        // until the test ends.
        QTcpSocket filler;
        if (!accepted) {
            // A backlog of one, taken by another connection: the client's SYN goes unanswered.
            server.close();
            // The backlog size takes effect at the next listen(), which is why the server that the
            // constructor opened is closed first. The new listen() gets another port, so
            // serverPort() is read again below.
            server.setListenBacklogSize(0);
            QVERIFY(server.listen(QHostAddress::LocalHost, 0));
            // Without this the server would accept the filler and free the queue.
            server.pauseAccepting();
            filler.connectToHost(QHostAddress::LocalHost, server.serverPort());
            QVERIFY(filler.waitForConnected(2000));
            // One more attempt on the queue; whether it connects is not checked.
            QTcpSocket second;
            second.connectToHost(QHostAddress::LocalHost, server.serverPort());
            second.waitForConnected(100);
        }
        ClientProbe p;
        // Far below the 10 seconds of waitForEnd(), so an end within that wait comes from the
        // client's own timer.
        p.client.setConnectTimeout(300);
        QElapsedTimer clock;
        clock.start();
        p.connectTo(server.serverPort(), QStringLiteral("u"), QStringLiteral("secret"));
        QVERIFY(p.waitForEnd());
        qInfo("ended after %lld ms", clock.elapsed());
        // Only the last two reports are compared, because the rows get to different stages and an
        // earlier "connected" may precede them.
        QCOMPARE(p.order.mid(p.order.size() - 2),
                 (QStringList{QStringLiteral("error"), QStringLiteral("disconnected")}));
        QCOMPARE(p.errors.size(), 1);
        QCOMPARE(p.errors.first().kind, XmppError::Socket);
        QCOMPARE(p.errors.first().condition, QStringLiteral("connection-timeout"));
        QCOMPARE(p.client.state(), XmppClient::State::Disconnected);
    }

    void nobodyListening()
    {
        quint16 port;
        {
            // Binds a port to learn a free number and closes it at the end of the block, so that
            // the connection is refused.
            QTcpServer s;
            s.listen(QHostAddress::LocalHost, 0);
            port = s.serverPort();
        }
        ClientProbe p;
        p.connectTo(port, QStringLiteral("u"), QStringLiteral("p"));
        QVERIFY(p.waitForEnd());
        // The whole list is compared, so a "connected" report would fail the test as well.
        QCOMPARE(p.order, (QStringList{QStringLiteral("error"), QStringLiteral("disconnected")}));
        QCOMPARE(p.errors.first().kind, XmppError::Socket);
    }

    // A client deleted from inside its own report does not crash when it is deleteLater'd.
    void deleteLaterFromReport()
    {
        ScriptedServer server;
        server.script =
            Header +
            "<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>";
        // QPointer turns null when the client is destroyed, which is what the wait below looks
        // for.
        QPointer<XmppClient> c = new XmppClient;
        // The signal is emitted from within the client's own code, so deleteLater puts the
        // deletion off until control is back in the event loop; a plain delete would pull the
        // object away under its running method.
        QObject::connect(c, &XmppClient::disconnected, c, &QObject::deleteLater);
        c->connectToServer({QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("localhost"),
                            QStringLiteral("r"), QStringLiteral("127.0.0.1"), server.serverPort()});
        QVERIFY(QTest::qWaitFor([&] { return c.isNull(); }, 5000));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included because the
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestXmppBadInput)
#include "tst_XmppBadInput.moc"
