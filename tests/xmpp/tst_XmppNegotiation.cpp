// A scripted server with real TLS drives the negotiation paths prosody does not offer
// (PLAIN as the only mechanism, a required session) and bad input once logged in.
#include "ClientProbe.h"
#include "TlsScriptedServer.h"
#include "ProsodyFixture.h"
#include "foundation/services/Settings.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>

// Runs the client against a server that each test creates and scripts for itself, so no state
// passes from one test to the next except the certificates. A test sets the certificates and the
// text for the logged-in client first, connects its own signal handlers next, and calls
// connectTo() last. The expected events are then awaited through the probe or through what the
// server received.
class TestXmppNegotiation : public QObject
{
    Q_OBJECT

    ProsodyFixture m_certs; // only its certificates are used

    // Has to be called before the client connects, because the key and certificate are needed for
    // the TLS handshake.
    void useCertificates(TlsScriptedServer& server)
    {
        server.key = m_certs.hostKeyFile();
        server.cert = m_certs.hostCertFile();
    }

private Q_SLOTS:
    // Makes the certificates without starting prosody. No test here changes the CA setting, so
    // setting it once is enough.
    void initTestCase()
    {
        QVERIFY2(m_certs.makeCertificates(), qPrintable(m_certs.error()));
        Settings::instance().set(QStringLiteral("chat/xmpp_ca_file"), m_certs.caFile());
    }

    // PLAIN inside TLS, then bind and the session the server requires before the login.
    void plainAndRequiredSession()
    {
        TlsScriptedServer server;
        useCertificates(server);
        ClientProbe p;
        p.connectTo(server.serverPort(), QStringLiteral("u"), QStringLiteral("secret"));
        QVERIFY(p.waitFor(QStringLiteral("loggedIn")));
        QVERIFY(p.errors.isEmpty());
        QCOMPARE(p.client.jid(), QStringLiteral("u@localhost/r"));
        QVERIFY(p.sentContains(QStringLiteral("mechanism=\"PLAIN\"")));
        // Waiting for the roster makes sure its request has reached the server before the
        // positions are compared below.
        QVERIFY(QTest::qWaitFor([&] { return p.rosterLoads == 1; }, 5000));
        // Each index is the first place the namespace occurs in what the client sent, so rising
        // values mean rising order. A missing entry gives -1 and breaks the chain of comparisons
        // as well.
        const qsizetype bind = server.fromClient.indexOf("urn:ietf:params:xml:ns:xmpp-bind");
        const qsizetype session = server.fromClient.indexOf("urn:ietf:params:xml:ns:xmpp-session");
        const qsizetype roster = server.fromClient.indexOf("jabber:iq:roster");
        QVERIFY2(bind > 0 && session > bind && roster > session, server.fromClient.constData());
        for (const auto& s : p.sent)
            QVERIFY2(!s.contains(QLatin1String("AHUAc2VjcmV0")), qPrintable(s)); // "\0u\0secret"
        p.client.disconnectFromServer();
        // The full list is compared: nothing else may be reported between login and close.
        QCOMPARE(p.order, (QStringList{QStringLiteral("connected"), QStringLiteral("loggedIn"),
                                       QStringLiteral("disconnected")}));
    }

    // Presences that arrive together make one report, in arrival order; a message ends
    // the batch, so reports keep the order of the stream.
    void presencesBatchedInOrder()
    {
        TlsScriptedServer server;
        useCertificates(server);
        server.afterLogin =
            "<presence from='a@localhost' type='subscribe'><from_account_id>1</from_account_id>"
            "<notification_id>n1</notification_id></presence>"
            "<presence from='b@localhost/x'><status>here</status></presence>"
            "<presence from='c@localhost' type='error'><error type='cancel'>"
            "<item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></presence>"
            "<message from='d@localhost/y' type='chat'><body>hi</body></message>"
            "<presence from='e@localhost' type='unsubscribed'/>";
        ClientProbe p;
        // Both handlers write to one list, which makes the order between the two signals visible.
        // A batch becomes one entry with its senders joined by commas.
        QStringList sequence;
        QObject::connect(&p.client, &XmppClient::presencesReceived,
                         [&](const QList<XmppStanza>& batch) {
                             QStringList from;
                             for (const auto& s : batch)
                                 from << s.from();
                             sequence << from.join(QLatin1Char(','));
                         });
        QObject::connect(&p.client, &XmppClient::messageReceived,
                         [&](const XmppStanza& m) { sequence << m.from(); });
        p.connectTo(server.serverPort(), QStringLiteral("u"), QStringLiteral("secret"));
        // Five stanzas make three entries: a, b and c together, then the message from d, then e
        // alone in a new batch.
        QVERIFY(QTest::qWaitFor([&] { return sequence.size() == 3; }, 5000));
        QCOMPARE(sequence,
                 (QStringList{QStringLiteral("a@localhost,b@localhost/x,c@localhost"),
                              QStringLiteral("d@localhost/y"), QStringLiteral("e@localhost")}));
        const QList<XmppStanza> first = p.presenceBatches.first();
        QCOMPARE(first.at(0).type(), QStringLiteral("subscribe"));
        QCOMPARE(first.at(0).plainText(QStringLiteral("notification_id")), QStringLiteral("n1"));
        QCOMPARE(first.at(1).status(), QStringLiteral("here"));
        // A presence of type error stays in the batch at its place and is not raised as a
        // connection error.
        QCOMPARE(first.at(2).error().condition, QStringLiteral("item-not-found"));
        QVERIFY(p.errors.isEmpty());
        QVERIFY(p.client.isLoggedIn());
    }

    // A keep-alive ping still unanswered when the next is due means the link is gone: one
    // time-out error; answered pings keep the connection.
    void unansweredPingEndsTheConnection()
    {
        TlsScriptedServer server;
        useCertificates(server);
        ClientProbe p(100);
        p.connectTo(server.serverPort(), QStringLiteral("u"), QStringLiteral("secret"));
        QVERIFY(p.waitFor(QStringLiteral("loggedIn")));
        // More than one ping also shows that the answers were counted, since an unanswered one
        // would have ended the connection when the next was due.
        QVERIFY(QTest::qWaitFor([&] { return server.fromClient.count("urn:xmpp:ping") >= 3; }));
        QVERIFY(p.client.isLoggedIn());
        QVERIFY(p.errors.isEmpty());

        // The next ping goes out within 100 ms and stays unanswered, and the one due 100 ms later
        // ends the connection. The end should thus come about 100 to 200 ms from here.
        server.answerPings = false;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(p.waitForEnd());
        // The time is only logged, because a loaded machine would make a limit unreliable.
        qInfo("unanswered ping: connection ended after %lld ms", clock.elapsed());
        QCOMPARE(p.errors.size(), 1);
        QCOMPARE(p.errors.first().kind, XmppError::Socket);
        QCOMPARE(p.errors.first().condition, QStringLiteral("connection-timeout"));
        QCOMPARE(p.order.mid(p.order.size() - 2),
                 (QStringList{QStringLiteral("error"), QStringLiteral("disconnected")}));
    }

    // A flood of roster pushes, half of them changes of items already there: each is
    // answered, and the roster ends with every item once, found whatever its case.
    void rosterPushFlood()
    {
        // The addresses repeat after half the pushes: i % 15000 gives u0 to u14999 twice, so p0
        // and p15000 both name u0.
        constexpr int Pushes = 30000;
        TlsScriptedServer server;
        useCertificates(server);
        for (int i = 0; i < Pushes; ++i)
            server.afterLogin += "<iq type='set' id='p" + QByteArray::number(i) +
                                 "'><query xmlns='jabber:iq:roster'><item jid='u" +
                                 QByteArray::number(i % (Pushes / 2)) +
                                 "@localhost' subscription='both'/></query></iq>";
        // The removal comes last and the stream keeps its order, so once it is reported all the
        // earlier pushes have been handled. The upper case address must still find u0.
        server.afterLogin += "<iq type='set' id='r'><query xmlns='jabber:iq:roster'>"
                             "<item jid='U0@LOCALHOST' subscription='remove'/></query></iq>";
        ClientProbe p;
        QStringList removed;
        QObject::connect(&p.client, &XmppClient::rosterItemRemoved,
                         [&](const QString& jid) { removed << jid; });
        p.connectTo(server.serverPort(), QStringLiteral("u"), QStringLiteral("secret"));
        QVERIFY(QTest::qWaitFor([&] { return !removed.isEmpty(); }, 60000));
        // Additions and changes are both reported, one for each push. The removal has its own
        // signal and is not part of this number.
        QCOMPARE(p.rosterChanges.size(), Pushes);
        // 15000 different items less the removed u0 leaves 14999.
        QCOMPARE(p.client.roster().size(), Pushes / 2 - 1);
        QVERIFY(!p.client.isInRoster(QStringLiteral("u0@localhost")));
        QVERIFY(p.client.isInRoster(QStringLiteral("U7@LOCALHOST/x")));
        QVERIFY(p.client.isInRoster(QStringLiteral("u14999@localhost")));
        // The last push of the flood has been answered by its id. The quotes keep a longer id from
        // matching.
        QVERIFY(p.sentContains(QStringLiteral("\"p29999\"")));
        QVERIFY(p.errors.isEmpty());
    }

    // Bad input once logged in ends the stream with one error report.
    void badInputWhileLoggedIn_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("condition");
        QTest::newRow("unknown element")
            << QByteArray("<r xmlns='urn:example:unknown'/>") << "unsupported-stanza-type";
        // Stream features are valid only during negotiation, so after the login they are treated
        // like an unknown element.
        QTest::newRow("features again")
            << QByteArray("<stream:features/>") << "unsupported-stanza-type";
        // The body is never closed, so the end tag of the message does not match and the parser
        // has to stop.
        QTest::newRow("malformed") << QByteArray("<message><body>x</message>") << "not-well-formed";
        // The name of the child element is what the client reports as the condition.
        QTest::newRow("stream error")
            << QByteArray("<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                          "</stream:error>")
            << "conflict";
    }
    // Sends the row's script to a logged-in client and expects one error, then the end of the
    // connection.
    void badInputWhileLoggedIn()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, condition);
        TlsScriptedServer server;
        useCertificates(server);
        server.afterLogin = script;
        ClientProbe p;
        p.connectTo(server.serverPort(), QStringLiteral("u"), QStringLiteral("secret"));
        QVERIFY(p.waitForEnd());
        QCOMPARE(p.errors.size(), 1);
        QCOMPARE(p.errors.first().condition, condition);
        QCOMPARE(p.order.count(QStringLiteral("disconnected")), 1);
        QCOMPARE(p.order.last(), QStringLiteral("disconnected"));
        // Shows that the login was complete, so the failure came from the script and not from the
        // negotiation.
        QVERIFY(p.order.contains(QStringLiteral("loggedIn")));
    }
};

// A main() of its own, so this test is built as a separate program from the one that needs a
// running prosody.
QTEST_GUILESS_MAIN(TestXmppNegotiation)
#include "tst_XmppNegotiation.moc"
