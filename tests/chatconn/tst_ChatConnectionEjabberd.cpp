// The chat's connection against a second chat server: a private ejabberd. A smoke test of
// what its users meet first: login, a friend request sent while offline, messages both
// ways, a body-less headline, and a clean disconnect.
#include "ChatConnectionFixture.h"
#include "ChatTestSupport.h"
#include "EjabberdFixture.h"

using namespace chatconn;

namespace {
const QString Ana = QStringLiteral("ana@localhost");
const QString Ben = QStringLiteral("ben@localhost");
} // namespace

class TestChatConnectionEjabberd : public QObject
{
    Q_OBJECT

    EjabberdFixture m_server;
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<MorikUserManager> m_accounts;
    std::unique_ptr<ConnectionManager> m_manager;
    std::unique_ptr<Events> m_events;

private Q_SLOTS:
    void initTestCase()
    {
        const QString missing = EjabberdFixture::missing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        for (const char* u : {"ana", "ben"})
            QVERIFY2(m_server.registerUser(QLatin1String(u), QStringLiteral("localhost"), pw(QLatin1String(u))),
                     qPrintable(m_server.error()));
        m_standin = startChatStandin();
        Settings& s = Settings::instance();
        s.set(QStringLiteral("chat/xmpp_ca_file"), m_server.caFile());
        s.set(QStringLiteral("chat/xmpp_host"), QStringLiteral("127.0.0.1"));
        s.set(QStringLiteral("chat/xmpp_port"), QString::number(m_server.port()));
        m_db = std::make_unique<Database>();
        m_accounts = std::make_unique<MorikUserManager>();
        storeAccount(*m_accounts, QStringLiteral("ana"), QStringLiteral("1001"));
        m_manager = std::make_unique<ConnectionManager>(m_accounts.get());
        m_events = std::make_unique<Events>(*m_manager);
    }

    void cleanupTestCase()
    {
        m_events.reset();
        m_manager.reset();
        m_server.stop();
    }

    void smoke()
    {
        // Ben asks ana, who is away, to be friends; this server drops the request's plain
        // children on the way, so the request is known by its bare address alone.
        auto ben = peer(m_server.port(), QStringLiteral("ben"));
        QVERIFY(ben->client.isLoggedIn());
        ben->client.sendStanza(stanza(QStringLiteral("presence"), Ana, QStringLiteral("subscribe"), {},
                                      from(QStringLiteral("1002"), QStringLiteral("Ben")) +
                                          Children{{QStringLiteral("notification_id"), QStringLiteral("n-1")}}));
        QTest::qWait(300);

        m_manager->reconnect();
        QVERIFY2(QTest::qWaitFor([&] { return m_events->all.contains(MorikConnectionEvent::ON_CONNECTED); }, 10000),
                 qPrintable(m_server.logText().right(2000)));
        QCOMPARE(m_manager->chatManager()->currentUser()->jid(), Ana + QStringLiteral("/7"));
        QVERIFY(QTest::qWaitFor([&] { return !m_events->presences.isEmpty(); }, 5000));
        const QString request = m_events->presences.first();
        QVERIFY2(request.endsWith(QStringLiteral("|ben@localhost|||typeFriendRequest")) ||
                     request == QStringLiteral("1002|ben@localhost|Ben|n-1|typeFriendRequest"),
                 qPrintable(request));
        qInfo() << "offline friend request as delivered:" << request;

        // A headline without a body is neither a message nor an invitation; the chat
        // message after it is stored.
        storeFriend(QStringLiteral("ben"), QStringLiteral("1002"));
        QTest::qWait(300);
        XmppElement headline = stanza(QStringLiteral("message"), Ana, QStringLiteral("headline"), QStringLiteral("h1"), {});
        headline.appendChild(XmppElement(QStringLiteral("event"), QStringLiteral("http://jabber.org/protocol/pubsub#event")));
        ben->client.sendStanza(headline);
        ben->client.sendStanza(chatMessage(Ana, QStringLiteral("b1"), QStringLiteral("héllo"),
                                           from(QStringLiteral("1002"), QStringLiteral("Ben"))));
        QVERIFY(QTest::qWaitFor([&] { return !m_events->messages.isEmpty(); }, 5000));
        QTest::qWait(200);
        QCOMPARE(m_events->messages, QStringList{QStringLiteral("1002|Ben|ben@localhost|chat|héllo")});
        const auto rows = storedMessages();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("chat_room_id")).toString(), Ben);

        const QString id = ConnectionManager::generateMessageID();
        QVERIFY(m_manager->sendMessage(Ben, false, ChatMessageBodyModel::makeText(id, QStringLiteral("hi ben"))->toXML(), id));
        QVERIFY(QTest::qWaitFor([&] { return !ben->messages.isEmpty(); }, 5000));
        QCOMPARE(ben->messages.first().id(), id);

        // Ana grants ben's request, so ben follows her presence; then a clean close: the
        // closing tag goes out and ben sees her go.
        XmppClient* c = m_manager->chatManager()->connection();
        c->sendPresence(Ben, QStringLiteral("subscribed"));
        auto sawAna = [&](const QString& type, int fromBatch) {
            for (int i = fromBatch; i < ben->presenceBatches.size(); ++i)
                for (const XmppStanza& p : ben->presenceBatches.at(i))
                    if (p.type() == type && p.from().startsWith(Ana))
                        return true;
            return false;
        };
        QVERIFY(QTest::qWaitFor([&] { return sawAna(QString(), 0); }, 5000));
        const int batches = int(ben->presenceBatches.size());
        QStringList sent;
        connect(m_manager->chatManager(), &ChatManager::dataSent, this, [&](const QString& x) { sent << x; });
        m_manager->disconnect();
        QVERIFY(sent.contains(QStringLiteral("</stream:stream>")));
        QVERIFY(QTest::qWaitFor([&] { return sawAna(QStringLiteral("unavailable"), batches); }, 5000));
        ben->client.disconnectFromServer();
        QVERIFY(ben->waitForEnd());
    }
};

QTEST_MAIN(TestChatConnectionEjabberd)
#include "tst_ChatConnectionEjabberd.moc"
