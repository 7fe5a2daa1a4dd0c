// Friends and invitations end to end: the chat panel of "ana" against a real prosody, where
// "ben" and "carol" are peers, and the stand-in chat API keeping friendships and requests.
#include "ChatConnectionFixture.h"
#include "ChatRowPress.h"
#include "ChatTestSupport.h"
#include "StandinChatApi.h"
#include "chat/proxy/local/InvitationProxy.h"
#include "client/chat/ChatListModel.h"
#include "client/chat/ChatRowRenderer.h"
#include "client/chat/IndexView.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/views/ReminderView.h"
#include "foundation/model/Customer.h"
#include "foundation/user/UserActivity.h"

#include <QFile>
#include <QListView>
#include <QPushButton>

using namespace chatconn;

namespace {
// The bare address to which the hand-made stanzas of the peers go.
const QString Ana = QStringLiteral("ana@localhost");
using Children = QList<QPair<QString, QString>>;

// A presence of a peer with the plain children the chat server adds.
XmppElement presenceTo(const QString& type, const Children& children)
{
    XmppElement e(QStringLiteral("presence"), XmppNs::Client);
    e.setAttribute(QStringLiteral("to"), Ana);
    // Without a type attribute a presence simply means "available", so an empty type leaves the
    // attribute out instead of writing an empty one.
    if (!type.isEmpty())
        e.setAttribute(QStringLiteral("type"), type);
    for (const auto& [name, text] : children)
        e.appendChild(plain(name, text));
    return e;
}

// What a peer says about itself. These children are plain text chosen by the sender and need not
// match the address the stanza really comes from; forgedPresencesAreIgnored() uses that gap. The
// notification id is left out when none is given.
Children claim(const QString& id, const QString& name, const QString& notification = {})
{
    Children c{{QStringLiteral("from_account_id"), id}, {QStringLiteral("from_account_name"), name}};
    if (!notification.isEmpty())
        c.append({QStringLiteral("notification_id"), notification});
    return c;
}

// Account ids in the order of the model's rows, so one comparison checks both which rows are there
// and how they are sorted.
QStringList ids(const chat::ChatListModel* model)
{
    QStringList out;
    for (const QVariantMap& r : model->records())
        out << r.value(QStringLiteral("account_id")).toString();
    return out;
}

} // namespace

// The tests share one server, one database and one panel, and Qt Test runs them in the order they
// are declared. Each builds on what the last one left: ben becomes a friend first, carol's open
// request from the second test is ignored in the third, and ben's friendship ends there. The later
// ones cannot be run alone or moved.
class TestChatFriends : public QObject
{
    Q_OBJECT

    ProsodyFixture m_server;
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<ConnectionManager> m_connection;
    std::unique_ptr<IndexView> m_panel;

    QStringList m_presences; // "type from" of every presence the panel's connection reported

    std::unique_ptr<ClientProbe> peer(const QString& user) { return chatconn::peer(m_server.port(), user); }

    // A presence of ana's own client (the subscription state the server routes by).
    void anaSends(const QString& to, const QString& type)
    {
        // Goes straight to the connection, past the panel, so it changes the subscription on the
        // chat server without touching the panel's lists. A failed check returns from this helper
        // only; the calling test runs on.
        QVERIFY(m_connection->chatManager()->connection()->sendPresence(to, type));
        // Nothing comes back that could be waited for, so a fixed pause gives the server time to
        // note the new state before the peer answers.
        QTest::qWait(200);
    }

    bool arrived(const QString& type, const QString& from)
    {
        // m_presences is not cleared between tests, so an entry from earlier satisfies the wait at
        // once. Ask for a pair of type and sender that has not been seen yet.
        return QTest::qWaitFor([&] { return m_presences.contains(type + QLatin1Char(' ') + from); }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        for (const char* u : {"ana", "ben", "carol"})
            QVERIFY2(m_server.registerUser(QLatin1String(u), QStringLiteral("localhost"), pw(QLatin1String(u))),
                     qPrintable(m_server.error()));
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        // The settings lead the client to the fixture: its port, its certificate authority and the
        // loopback address. They are in place before the panel is asked to connect.
        Settings& s = Settings::instance();
        s.set(QStringLiteral("chat/xmpp_ca_file"), m_server.caFile());
        s.set(QStringLiteral("chat/xmpp_host"), QStringLiteral("127.0.0.1"));
        s.set(QStringLiteral("chat/xmpp_port"), QString::number(m_server.port()));
        m_standin = startChatStandin();
        // The folder is removed when this function returns, so the seed has to be loaded before
        // that.
        QTemporaryDir seedDir;
        const QString seed = seedDir.filePath(QStringLiteral("seed.json"));
        QFile f(seed);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"accounts": [
            {"account_id": "1001", "full_name": "Ana", "account_name": "ana", "account_service_name": "ana@localhost"},
            {"account_id": "1002", "full_name": "Ben", "account_name": "ben", "account_service_name": "ben@localhost"},
            {"account_id": "1003", "full_name": "Carol", "account_name": "carol", "account_service_name": "carol@localhost"}]})");
        // Closing writes out the buffered JSON. loadSeed() opens the file by its path and could
        // otherwise find it incomplete.
        f.close();
        QVERIFY(m_standin->server().enableChatApi()->loadSeed(seed));

        MainController::CHAT_MORIK_ENABLED = true;
        MainController::CHAT_PUBLIC_ENABLED = false;
        m_db = std::make_unique<Database>();
        // The panel is made before the account is stored: made with it, the panel would log in
        // on the shared manager too, and the server would drop one of the two logins.
        m_connection = std::make_unique<ConnectionManager>(MorikUserManager::getInstance());
        m_panel = std::make_unique<IndexView>();
        // The panel works on the test's own manager, so the listeners below and anaSends() see the
        // same connection as the panel.
        m_panel->setConnectionManager(m_connection.get());
        storeAccount(*MorikUserManager::getInstance(), QStringLiteral("ana"), QStringLiteral("1001"));
        m_panel->resize(480, 800);
        m_panel->show();
        auto customer = std::make_shared<Customer>();
        customer->customer_id = QStringLiteral("4711");
        UserActivity::getInstance()->saveCustomer(customer);
        // Registered before the panel connects, so presences that arrive right after the login are
        // recorded too.
        m_connection->addEventListener(MorikPresenceEvent::onNewInvitation, [this](const Event& e) {
            const auto& p = static_cast<const MorikPresenceEvent&>(e);
            m_presences << p.presenceType + QLatin1Char(' ') + p.accountServiceName;
        });
        bool connected = false;
        m_connection->addEventListener(MorikConnectionEvent::ON_CONNECTED, [&](const Event&) { connected = true; });
        m_panel->reFreshChatView();
        QVERIFY(QTest::qWaitFor([&] { return connected; }, 10000));
        QVERIFY(m_panel->hasFetchFriendList && m_panel->hasFetchGroupList);
        // The connection applied the first tab.
        QCOMPARE(m_panel->currentState(), IndexView::friendListState);
        QTest::qWait(300);
    }

    void cleanupTestCase()
    {
        // The panel goes first because it holds a plain pointer to the manager; the connection is
        // then closed while the server still runs.
        m_panel.reset();
        m_connection->disconnect();
        m_server.stop();
    }

    // Follows one invitation through every layer: ben's presence, the panel's list, the press on
    // accept, the stored friend and at last a message counted as unread.
    void twoAccountsBecomeFriends()
    {
        auto ben = peer(QStringLiteral("ben"));
        // An invitation has two halves: the chat API keeps the request that can be accepted, and
        // the presence after it tells the panel about it. With the presence alone there would be a
        // row but nothing to accept.
        m_standin->server().enableChatApi()->addRequest(QStringLiteral("1002"), QStringLiteral("1001"));
        ben->client.sendStanza(presenceTo(QStringLiteral("subscribe"), claim("1002", "Ben", "n-1")));
        QVERIFY(QTest::qWaitFor([&] { return m_panel->listRequire->rowCount() == 1; }, 5000));
        const QVariantMap invitation = m_panel->listRequire->record(0);
        QCOMPARE(invitation.value("account_service_name").toString(), QStringLiteral("ben@localhost"));
        QCOMPARE(invitation.value("invitation_type").toString(), QStringLiteral("friend"));

        m_panel->indexTab->setCurrentIndex(m_panel->menuArray->index(2));
        // Setting the index in code is not a click, so the handler is called by hand to switch the
        // page.
        m_panel->onTAbClicked();
        QCOMPARE(m_panel->currentState(), IndexView::invitationState);
        // Row 0, control 0 accepts the invitation; control 1 of the same row ignores it, as
        // invitationsRejectedAndDeclined() does.
        pressRowControl(m_panel->requireList, 0, 0);
        QVERIFY(QTest::qWaitFor([&] { return m_panel->listRequire->rowCount() == 0; }, 5000));
        QCOMPARE(ids(m_panel->listFriend), QStringList{"1002"});
        QVERIFY(m_standin->server().enableChatApi()->areFriends(QStringLiteral("1001"), QStringLiteral("1002")));
        // The new friend's profile is requested after the accept without any further action, so
        // the test waits for that request instead of expecting it at once.
        QVERIFY(QTest::qWaitFor([&] {
            return !m_standin->server().requestsTo(QStringLiteral("/1.0/api/users/account/profile/1002")).isEmpty();
        }, 5000));
        QCOMPARE(FriendProxy(QStringLiteral("1002")).is_confirmed.value_or(QString()), QStringLiteral("1"));

        // A message of ben, with no conversation open, is counted.
        XmppElement m(QStringLiteral("message"), XmppNs::Client);
        m.setAttribute(QStringLiteral("to"), Ana).setAttribute(QStringLiteral("type"), QStringLiteral("chat"));
        m.setAttribute(QStringLiteral("id"), QStringLiteral("b-1"));
        // The text travels inside a small XML document of its own, which is placed as plain text
        // in the body of the stanza.
        m.appendChild(plain(QStringLiteral("body"), ChatMessageBodyModel::makeText(QStringLiteral("b-1"), QStringLiteral("hi"))->toXML()));
        for (const auto& [name, text] : claim("1002", "Ben"))
            m.appendChild(plain(name, text));
        ben->client.sendStanza(m);
        // A new FriendProxy in each round reads the stored row again; one object kept across the
        // wait would not notice the change.
        QVERIFY(QTest::qWaitFor([&] { return FriendProxy(QStringLiteral("1002")).count_unread == 1; }, 5000));
        // The count has to reach the row on screen as well as the stored one.
        QCOMPARE(m_panel->listFriend->record(0).value("count_unread").toInt(), 1);
    }

    void forgedPresencesAreIgnored()
    {
        // Carol writes ben's id into her presences: ben's row is neither removed nor changed.
        // Ana's own request to carol first, so that the server routes carol's answers.
        auto carol = peer(QStringLiteral("carol"));
        anaSends(QStringLiteral("carol@localhost"), QStringLiteral("subscribe"));
        // Id 1002 with the name Carol, sent from carol's address. If the id were believed, ben's
        // row would now carry her name.
        carol->client.sendStanza(presenceTo(QStringLiteral("subscribed"), claim("1002", "Carol")));
        // The check that nothing changed means something only once the presence has been handled;
        // without this wait it would pass simply because nothing had arrived.
        QVERIFY(arrived(MorikPresenceEvent::typeFriendAccept, QStringLiteral("carol@localhost")));
        carol->client.sendStanza(presenceTo(QStringLiteral("unsubscribed"), claim("1002", "Ben")));
        QVERIFY(arrived(MorikPresenceEvent::typeFriendReject, QStringLiteral("carol@localhost")));
        // Carol's own request is stored as hers.
        carol->client.sendStanza(presenceTo(QStringLiteral("subscribe"), claim("1003", "Carol", "n-2")));
        // This invitation is the last of the three stanzas on carol's stream, so when its row
        // appears the two forged ones are behind it.
        QVERIFY(QTest::qWaitFor([&] { return m_panel->listRequire->rowCount() == 1; }, 5000));
        QCOMPARE(ids(m_panel->listFriend), QStringList{"1002"});
        FriendProxy ben(QStringLiteral("1002"));
        QCOMPARE(ben.full_name.value_or(QString()), QStringLiteral("Ben"));
        QCOMPARE(ben.account_service_name.value_or(QString()), QStringLiteral("ben@localhost"));
        // Her "subscribed" must not have created a friend under her real id either.
        QVERIFY(!FriendProxy().selectFriendFromAccountID(QStringLiteral("1003")));
    }

    // Starts from carol's invitation, which the test before left in the list. The request is added
    // to the API only now, so that the refusal has something to answer.
    void invitationsRejectedAndDeclined()
    {
        // Ana ignores carol's request: the server and the panel forget it.
        m_standin->server().enableChatApi()->addRequest(QStringLiteral("1003"), QStringLiteral("1001"));
        m_panel->setCurrentState(IndexView::invitationState);
        m_panel->setInvitationChoice(0);
        // Control 1 refuses the invitation. The row has to go without a friendship being made.
        pressRowControl(m_panel->requireList, 0, 1);
        QVERIFY(QTest::qWaitFor([&] { return m_panel->listRequire->rowCount() == 0; }, 5000));
        QVERIFY(!m_standin->server().enableChatApi()->areFriends(QStringLiteral("1001"), QStringLiteral("1003")));
        // The refusal reaches the API as status 2 in the reply sent for account 1001.
        QCOMPARE(m_standin->server().lastRequestTo(QStringLiteral("/1.0/api/users/friend/reply/1001"))
                     .fields.value(QStringLiteral("status")), QStringLiteral("2"));

        // Ana asks carol through the search; carol declines.
        m_panel->setInvitationChoice(1);
        // Three letters that match carol alone among the seeded accounts, so the search has to end
        // with exactly one row.
        m_panel->textInput_username->setText(QStringLiteral("car"));
        m_panel->btnSearch->click();
        QVERIFY(QTest::qWaitFor([&] { return m_panel->listFriendSearch->rowCount() == 1; }, 5000));
        pressRowControl(m_panel->friendaddList, 0);
        // is_confirmed goes through three values in these tests: "0" while ana's request is open,
        // "-1" once it is declined, and "1" for a confirmed friend such as ben.
        QVERIFY(QTest::qWaitFor([&] { return m_panel->listFriendSearch->record(0).value("is_confirmed") == "0"; }, 5000));
        auto carol = peer(QStringLiteral("carol"));
        // Puts ana's subscription request before the chat server again, now that carol is online,
        // so that her refusal is routed back.
        anaSends(QStringLiteral("carol@localhost"), QStringLiteral("subscribe"));
        carol->client.sendStanza(presenceTo(QStringLiteral("unsubscribed"), claim("1003", "Carol")));
        QVERIFY(QTest::qWaitFor([&] { return m_panel->listFriendSearch->record(0).value("is_confirmed") == "-1"; }, 5000));
        QCOMPARE(m_panel->reminder->text(), QStringLiteral("Carol declined your invitation"));

        // Ben ends the friendship from his own address.
        auto ben = peer(QStringLiteral("ben"));
        // Gives ben a subscription to ana on the chat server; without one his "unsubscribe" would
        // have nothing to end and need not be delivered.
        anaSends(QStringLiteral("ben@localhost"), QStringLiteral("subscribed"));
        ben->client.sendStanza(presenceTo(QStringLiteral("unsubscribe"), claim("1002", "Ben")));
        QVERIFY(QTest::qWaitFor([&] { return m_panel->listFriend->rowCount() == 0; }, 5000));
        // Gone from the database too, not just from the list on screen.
        QVERIFY(!FriendProxy().selectFriendFromAccountID(QStringLiteral("1002")));
    }
};

QTEST_MAIN(TestChatFriends)
#include "tst_ChatFriends.moc"
