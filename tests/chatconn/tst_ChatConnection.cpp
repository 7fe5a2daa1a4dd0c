// The chat's XMPP connection and wrapper against a real prosody and a real SQLite file.
#include "ChatConnectionFixture.h"
#include "ChatTestSupport.h"
#include "TraceCapture.h"
#include "chat/models/ChatMessageBodyModel.h"
#include "chat/models/ChatMessageType.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "foundation/user/UserActivity.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using namespace chatconn;

namespace {
const QString Ana = QStringLiteral("ana@localhost");
const QString Ben = QStringLiteral("ben@localhost");
const QString Room1 = QStringLiteral("room1@conference.localhost");
const QString MucNs = QStringLiteral("http://jabber.org/protocol/muc");
const QString MucUserNs = QStringLiteral("http://jabber.org/protocol/muc#user");
} // namespace

class TestChatConnection : public QObject
{
    Q_OBJECT

    ProsodyFixture m_server;
    // Answers the HTTP side of the chat login, which the reconnect tests use when the timer renews
    // the account.
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<Database> m_db;
    // The manager is given a raw pointer to this object, so it has to exist before the manager and
    // outlast it.
    std::unique_ptr<MorikUserManager> m_accounts;
    std::unique_ptr<ConnectionManager> m_manager;
    std::unique_ptr<Events> m_events;

    // The member hides the function of the same name, so the call must be qualified to reach the
    // fixture's version.
    std::unique_ptr<ClientProbe> peer(const QString& user) { return chatconn::peer(m_server.port(), user); }

    // Waits up to 10 seconds for a connected event in the record. Old entries count as well, so a
    // test that logs in a second time must clear the record first, or the wait ends at once.
    bool loginAna()
    {
        m_manager->reconnect();
        const bool ok = QTest::qWaitFor(
            [&] { return m_events->all.contains(MorikConnectionEvent::ON_CONNECTED); }, 10000);
        // The roster fetched and presence out, so that messages reach this resource.
        QTest::qWait(300);
        return ok;
    }

    // Entering a room means sending presence to "room/nick" with the muc element inside. The call
    // does not wait for the room's answer, so callers watch for occupant presences. A failed check
    // here leaves this helper, not the test that called it.
    void joinRoom(XmppClient* c, const QString& room, const QString& nick)
    {
        XmppElement p(QStringLiteral("presence"), XmppNs::Client);
        p.setAttribute(QStringLiteral("to"), room + QLatin1Char('/') + nick);
        p.appendChild(XmppElement(QStringLiteral("x"), MucNs));
        QVERIFY(c->sendStanza(p));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before anything else runs, since several tests prove that a stanza was dropped
        // by looking for its trace line.
        TraceCapture::install();
        const QString failed = startServer(m_server, {QStringLiteral("ana"), QStringLiteral("ben"), QStringLiteral("carol"), QStringLiteral("dave"), QStringLiteral("erin")});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_standin = startChatStandin();
    }

    void cleanupTestCase() { m_server.stop(); }

    // The order matters: the account needs the open database, the manager needs the account, and
    // the event record needs a manager to listen to. Trace lines are cleared last, so a later
    // search finds what this test caused and not its setup.
    void init()
    {
        m_db = std::make_unique<Database>();
        m_accounts = std::make_unique<MorikUserManager>();
        storeAccount(*m_accounts, QStringLiteral("ana"), QStringLiteral("1001"));
        m_manager = std::make_unique<ConnectionManager>(m_accounts.get());
        m_events = std::make_unique<Events>(*m_manager);
        TraceCapture::lines().clear();
    }

    void cleanup()
    {
        m_events.reset();
        m_manager->disconnect();
        // Goes before the account manager, whose pointer it was given.
        m_manager.reset();
        m_accounts.reset();
        // The customer lives in a process-wide singleton. Without this reset, one stored by a
        // reconnect test would still be there for the next test.
        UserActivity::getInstance()->saveCustomer(nullptr);
        // Gives the event loop a moment to finish pending work before the next test replaces the
        // database.
        QTest::qWait(50);
    }

    // Follows one connection from before login to after its loss, then feeds presence batches
    // straight into the replacement connection.
    void loginThroughTheWrapper()
    {
        // Before login a send must report failure at once instead of queueing the message.
        QVERIFY(!m_manager->sendMessage(Ben, false, QStringLiteral("<body/>")));
        QVERIFY(loginAna());
        QCOMPARE(m_events->all, (QStringList{MorikConnectionEvent::ON_CONNECTING,
                                             MorikConnectionEvent::ON_CONNECTED}));
        QVERIFY(!m_manager->connecting());
        ChatManager* w = m_manager->chatManager();
        // The resource is the stored device id, here the default "7".
        QCOMPARE(w->currentUser()->jid(), Ana + QStringLiteral("/7"));

        auto ben = peer(QStringLiteral("ben"));
        const QString id1 = ConnectionManager::generateMessageID();
        const QString id2 = ConnectionManager::generateMessageID();
        // Compared as numbers, since as text "10" would sort before "9". Two ids made back to back
        // must still differ and rise.
        QVERIFY(id2.toULongLong() > id1.toULongLong());
        const QString body = ChatMessageBodyModel::makeText(id1, QStringLiteral("hi ben"))->toXML();
        // Refused for its empty body, although the connection is up and an id is given.
        QVERIFY(!m_manager->sendMessage(Ben, false, QString(), id1));
        QVERIFY(m_manager->sendMessage(Ben, false, body, id1));
        QVERIFY(QTest::qWaitFor([&] { return !ben->messages.isEmpty(); }, 5000));
        QCOMPARE(ben->messages.first().id(), id1);
        QCOMPARE(ben->messages.first().type(), QStringLiteral("chat"));
        // The peer must get the body document unchanged, character for character, after it was
        // escaped into the stanza and read back.
        QCOMPARE(ben->messages.first().body(), body);

        // Every connection is used once; the lost one starts the reconnect timer.
        XmppClient* first = w->connection();
        m_manager->disconnect();
        QVERIFY(w->connection() != first);
        QVERIFY(m_manager->reconnectTimer() && m_manager->reconnectTimer()->isActive());
        // While the timer is waiting there is no login, so sending fails as it did before the
        // first one.
        QVERIFY(!m_manager->sendMessage(Ben, false, body));

        // An error presence first makes the whole batch one error report.
        XmppElement err(QStringLiteral("presence"), XmppNs::Client);
        err.setAttribute(QStringLiteral("type"), QStringLiteral("error"));
        err.appendChild(XmppElement(QStringLiteral("error"), XmppNs::Client)
                            .setAttribute(QStringLiteral("type"), QStringLiteral("cancel"))
                            .appendChild(XmppElement(QStringLiteral("item-not-found"),
                                                     QStringLiteral("urn:ietf:params:xml:ns:xmpp-stanzas"))));
        // The sender is set by hand because this stanza does not pass through the server, which
        // would stamp it.
        XmppElement sub = stanza(QStringLiteral("presence"), Ana, QStringLiteral("subscribe"), {}, {});
        sub.setAttribute(QStringLiteral("from"), Ben);
        QSignalSpy errors(w, &ChatManager::errorOccurred);
        QSignalSpy passed(w, &ChatManager::presencesReceived);
        // Emitting the signal directly fixes which stanzas share a batch and in which order,
        // something the network would not guarantee. The spies can be read right after the call.
        Q_EMIT w->connection()->presencesReceived({XmppStanza(err), XmppStanza(sub)});
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().value<XmppError>().condition, QStringLiteral("item-not-found"));
        QCOMPARE(passed.size(), 0);
        // The same two stanzas the other way round: the first one is no error, so the batch is
        // passed on whole, with both entries including the error.
        Q_EMIT w->connection()->presencesReceived({XmppStanza(sub), XmppStanza(err)});
        QCOMPARE(passed.size(), 1);
        QCOMPARE(passed.first().first().value<QList<XmppStanza>>().size(), 2);
    }

    void friendRequestsArriveInABatch()
    {
        // Ana is away: both requests wait on the server and come together at her login;
        // carol's carries no plain children (some servers drop them for offline contacts).
        auto ben = peer(QStringLiteral("ben"));
        auto carol = peer(QStringLiteral("carol"));
        // The children give id, name and notification id. The address in the expected line is not
        // among them; it comes from the sender the server stamps.
        ben->client.sendStanza(stanza(QStringLiteral("presence"), Ana, QStringLiteral("subscribe"), {},
                                      from(QStringLiteral("1002"), QStringLiteral("Ben")) +
                                          Children{{QStringLiteral("notification_id"), QStringLiteral("n-7")}}));
        carol->client.sendPresence(Ana, QStringLiteral("subscribe"));
        // Both requests need time to reach the server before ana logs in, or they would arrive
        // live and not as waiting ones.
        QTest::qWait(300);
        QVERIFY(loginAna());
        QVERIFY(QTest::qWaitFor([&] { return m_events->presences.size() >= 2; }, 5000));
        QVERIFY2(m_events->presences.contains(
                     QStringLiteral("1002|ben@localhost|Ben|n-7|typeFriendRequest")),
                 qPrintable(m_events->presences.join(QLatin1Char('\n'))));
        // With no children and no stored friend, id, name and invitation id stay empty, and the
        // address is all that names carol.
        QVERIFY(m_events->presences.contains(QStringLiteral("|carol@localhost|||typeFriendRequest")));

        // An availability presence gives an empty type.
        m_events->presences.clear();
        // Neither type nor id is set, so this is plain availability. The record was cleared above,
        // so first() is this presence and not one of the requests.
        ben->client.sendStanza(stanza(QStringLiteral("presence"), Ana, {}, {}, {}));
        QVERIFY(QTest::qWaitFor([&] { return !m_events->presences.isEmpty(); }, 5000));
        QCOMPARE(m_events->presences.first(), QStringLiteral("|ben@localhost|||"));
    }

    // A request from someone ana has already added is answered without asking her, with an
    // approval and a request in return. Dave is in her roster and erin is not, so erin's request
    // is reported but gets no answer.
    void rosterContactIsGrantedItsRequest()
    {
        QVERIFY(loginAna());
        XmppClient* c = m_manager->chatManager()->connection();
        // Records the outgoing XML as text, so answers can be checked by searching for their
        // attributes.
        QSignalSpy sent(m_manager->chatManager(), &ChatManager::dataSent);
        // Ana asks first, which makes the server put dave into her roster. The test goes on when
        // the client has seen that entry.
        c->sendPresence(QStringLiteral("dave@localhost"), QStringLiteral("subscribe"));
        QVERIFY(QTest::qWaitFor([&] { return c->isInRoster(QStringLiteral("dave@localhost")); }, 5000));
        auto dave = peer(QStringLiteral("dave"));
        auto erin = peer(QStringLiteral("erin"));
        // Drops ana's own first request to dave, which would otherwise look like the answer
        // expected below.
        sent.clear();
        dave->client.sendPresence(Ana, QStringLiteral("subscribe"));
        erin->client.sendPresence(Ana, QStringLiteral("subscribe"));
        QVERIFY(QTest::qWaitFor([&] {
            const QString all = m_events->presences.join(QString());
            return all.contains(QLatin1String("dave@")) && all.contains(QLatin1String("erin@"));
        }, 5000));
        // The answer to dave may go out a moment after his request was reported.
        const auto sentText = [&] {
            QStringList out;
            for (const auto& args : sent)
                out << args.first().toString();
            return out.join(QLatin1Char('\n'));
        };
        // Waits for the later of the two answers; the approval must be in the text by then.
        QVERIFY(QTest::qWaitFor(
            [&] { return sentText().contains(QLatin1String("to=\"dave@localhost\" type=\"subscribe\"")); },
            5000));
        const QString all = sentText();
        QVERIFY2(all.contains(QLatin1String("to=\"dave@localhost\" type=\"subscribed\"")), qPrintable(all));
        // Approval has to go out before the request in return. The last match is taken so that the
        // comparison holds against the final request to dave.
        QVERIFY(all.indexOf(QLatin1String("type=\"subscribed\"")) <
                all.lastIndexOf(QLatin1String("to=\"dave@localhost\" type=\"subscribe\"")));
        QVERIFY2(!all.contains(QLatin1String("erin@localhost")), qPrintable(all));
        QVERIFY(m_manager->chatManager()->chatUserRoster().size() >= 1);
    }

    // Covers what makes a message count, first for direct chats and then for rooms. In each half
    // valid messages surround or follow ones that must be dropped, and both the events and the
    // rows are compared.
    void messagesAreStoredInTheirRooms()
    {
        storeFriend(QStringLiteral("ben"), QStringLiteral("1002"));
        QVERIFY(loginAna());
        auto ben = peer(QStringLiteral("ben"));
        ben->client.sendStanza(chatMessage(Ana, QStringLiteral("b1"), QStringLiteral("héllo 1"),
                                           from(QStringLiteral("1002"), QStringLiteral("Ben"))));
        // Without children the stamped address still names the friend.
        ben->client.sendStanza(chatMessage(Ana, QStringLiteral("b2"), QStringLiteral("two"), {}));
        // Dropped: no id, a body that is not XML, the own id.
        ben->client.sendStanza(chatMessage(Ana, {}, QStringLiteral("no id"), from(QStringLiteral("1002"), {})));
        XmppElement broken = stanza(QStringLiteral("message"), Ana, QStringLiteral("chat"), QStringLiteral("b3"),
                                    from(QStringLiteral("1002"), {}));
        // The broken document is text inside a well-formed stanza, so the stream survives and only
        // parsing the body fails.
        broken.appendChild(plain(QStringLiteral("body"), QStringLiteral("<body><text>")));
        ben->client.sendStanza(broken);
        // Erin sends under 1001, which is ana's own account id, so the message is dropped as if
        // ana had written it.
        auto erin = peer(QStringLiteral("erin"));
        erin->client.sendStanza(chatMessage(Ana, QStringLiteral("e1"), QStringLiteral("as ana"),
                                            from(QStringLiteral("1001"), {})));
        // Doubles as a marker: stanzas from ben arrive in order, so once it is reported his
        // earlier ones have been handled.
        ben->client.sendStanza(chatMessage(Ana, QStringLiteral("b4"), QStringLiteral("last"), {}));
        QVERIFY(QTest::qWaitFor([&] { return m_events->messages.size() >= 3; }, 5000));
        // Erin uses another connection, so her message has no fixed place relative to ben's marker
        // and gets extra time to show up wrongly.
        QTest::qWait(200);
        // The first line has the name from the message, "Ben"; the other two had no children and
        // take "ben" from the friend row.
        QCOMPARE(m_events->messages,
                 (QStringList{QStringLiteral("1002|Ben|ben@localhost|chat|héllo 1"),
                              QStringLiteral("1002|ben|ben@localhost|chat|two"),
                              QStringLiteral("1002|ben|ben@localhost|chat|last")}));
        const auto rows = storedMessages();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].value(QStringLiteral("chat_message_id")).toString(), QStringLiteral("b1"));
        QCOMPARE(rows[0].value(QStringLiteral("chat_room_id")).toString(), Ben);
        QCOMPARE(rows[0].value(QStringLiteral("chat_type")).toString(), ChatMessageType::TEXT);
        QCOMPARE(rows[0].value(QStringLiteral("account_id")).toString(), QStringLiteral("1002"));
        // Parses the stored column again and compares the decoded text, so an accented letter
        // damaged on the way to the database would show.
        ChatMessageBodyModel stored;
        QVERIFY(stored.setBody(rows[0].value(QStringLiteral("chat_message_body")).toString()));
        QCOMPARE(stored.decodedText(), QStringLiteral("héllo 1"));

        // Groups: messages count only from the group's own address.
        storeGroup(QStringLiteral("G1"), Room1);
        // Occupants go by their account ids, as the clients join.
        joinRoom(m_manager->chatManager()->connection(), Room1, QStringLiteral("1001"));
        joinRoom(&ben->client, Room1, QStringLiteral("1002"));
        joinRoom(&ben->client, QStringLiteral("room2@conference.localhost"), QStringLiteral("1002"));
        joinRoom(m_manager->chatManager()->connection(), QStringLiteral("room2@conference.localhost"), QStringLiteral("1001"));
        // Two occupants in each of two rooms make 2 x 2 = 4 presences. Messages sent before both
        // had entered might miss ana.
        QVERIFY(QTest::qWaitFor([&] { return ben->presences().size() >= 4; }, 5000));
        m_events->messages.clear();
        // The claimed group id is the same for the direct message and the one through the room, so
        // the sender's address is what tells them apart.
        const Children g1 = from(QStringLiteral("1002"), QStringLiteral("Ben")) +
                            Children{{QStringLiteral("group_id"), QStringLiteral("G1")}};
        // Straight to ana's resource (the server refuses a group message to a bare address).
        ben->client.sendStanza(chatMessage(Ana + QStringLiteral("/7"), QStringLiteral("f1"), QStringLiteral("forged"), g1,
                                           QStringLiteral("groupchat")));
        ben->client.sendStanza(chatMessage(Room1, QStringLiteral("g1"), QStringLiteral("to all"), g1,
                                           QStringLiteral("groupchat")));
        // A group that has no row yet keeps its own address as the room.
        ben->client.sendStanza(chatMessage(QStringLiteral("room2@conference.localhost"), QStringLiteral("g2"),
                                           QStringLiteral("new group"),
                                           from(QStringLiteral("1002"), QStringLiteral("Ben")) +
                                               Children{{QStringLiteral("group_id"), QStringLiteral("G2")}},
                                           QStringLiteral("groupchat")));
        QVERIFY(QTest::qWaitFor([&] { return m_events->messages.size() >= 2; }, 5000));
        QTest::qWait(200);
        // Both lines carry a room address as the third field, and for G2, which has no row, that
        // address comes from the message's sender.
        QCOMPARE(m_events->messages,
                 (QStringList{QStringLiteral("G1|Ben|") + Room1 + QStringLiteral("|group|to all"),
                              QStringLiteral("G2|Ben|room2@conference.localhost|group|new group")}));
        QVERIFY(TraceCapture::contains(QStringLiteral("is not from the group")));
        // Three direct messages and two group messages make 5; the direct groupchat stanza left no
        // row. Index 3 is therefore the first group message.
        QCOMPARE(storedMessages().size(), 5);
        QCOMPARE(storedMessages()[3].value(QStringLiteral("chat_room_id")).toString(), Room1);
    }

    // Sender claims are checked against the address the server stamps. A stored friend's message
    // is kept under the id that belongs to the address, while a stranger using a friend's id is
    // dropped.
    void forgedSendersAreIgnored()
    {
        storeFriend(QStringLiteral("ben"), QStringLiteral("1002"));
        storeFriend(QStringLiteral("carol"), QStringLiteral("1003"));
        QVERIFY(loginAna());
        auto carol = peer(QStringLiteral("carol"));
        auto dave = peer(QStringLiteral("dave"));
        // Carol claims to be ben: her own id is used. Dave, a stranger, claims ben's id: dropped.
        carol->client.sendStanza(chatMessage(Ana, QStringLiteral("c1"), QStringLiteral("I am ben"),
                                             from(QStringLiteral("1002"), QStringLiteral("Ben"))));
        dave->client.sendStanza(chatMessage(Ana, QStringLiteral("d1"), QStringLiteral("me too"),
                                            from(QStringLiteral("1002"), QStringLiteral("Ben"))));
        // A peer's forced logout is no forced logout; a message that carries one is a message.
        dave->client.sendStanza(stanza(QStringLiteral("message"), Ana, {}, QStringLiteral("d2"),
                                       {{QStringLiteral("errmsg"), QStringLiteral("logged in elsewhere")}}));
        carol->client.sendStanza(chatMessage(Ana, QStringLiteral("c2"), QStringLiteral("bye"),
                                             {{QStringLiteral("errmsg"), QStringLiteral("x")}}));
        // Presences: carol's claim of ben's id is not believed either.
        carol->client.sendStanza(stanza(QStringLiteral("presence"), Ana, QStringLiteral("unsubscribe"), {},
                                        from(QStringLiteral("1002"), QStringLiteral("Ben"))));
        // Waits for carol's two messages and her presence. Dave's stanzas should produce no event,
        // so the pause that follows is their chance to appear wrongly.
        QVERIFY(QTest::qWaitFor([&] { return m_events->messages.size() >= 2 && !m_events->presences.isEmpty(); }, 5000));
        QTest::qWait(300);
        // The id is corrected to 1003 but the display name is taken as sent, hence "1003|Ben". The
        // second message names nobody, so the friend row supplies "carol".
        QCOMPARE(m_events->messages,
                 (QStringList{QStringLiteral("1003|Ben|carol@localhost|chat|I am ben"),
                              QStringLiteral("1003|carol|carol@localhost|chat|bye")}));
        QCOMPARE(m_events->presences.last(), QStringLiteral("1003|carol@localhost|Ben||typeUnFriend"));
        QVERIFY(m_events->logouts.isEmpty());
        QVERIFY(TraceCapture::contains(QStringLiteral("belongs to another address")));
        QVERIFY(TraceCapture::contains(QStringLiteral("is not from the server")));

        // From the server's own domain, or without a sender, it is obeyed.
        for (const QString& sender : {QStringLiteral("localhost"), QString()}) {
            // Handed straight to the manager's signal, because the server would stamp a peer's
            // address on anything sent by a probe.
            XmppElement m = stanza(QStringLiteral("message"), Ana, {}, {},
                                   {{QStringLiteral("errmsg"), QStringLiteral("elsewhere")}});
            if (!sender.isEmpty())
                m.setAttribute(QStringLiteral("from"), sender);
            Q_EMIT m_manager->chatManager()->messageReceived(XmppStanza(m));
        }
        // One entry for each of the two senders tried, the server's domain and none at all; dave's
        // and carol's stanzas added nothing.
        QCOMPARE(m_events->logouts, (QStringList{QStringLiteral("elsewhere"), QStringLiteral("elsewhere")}));
    }

    // In a room the nick is the account id, so the occupant part of the sender address says who
    // spoke. The test compares that with the claims in the message, first without any member rows
    // and then with two.
    void groupSendersAreTheRoomsOccupants()
    {
        // Stored before login: ana is not made to join below, so the manager itself has to enter
        // the rooms it finds in the database.
        storeGroup(QStringLiteral("G1"), Room1);
        QVERIFY(loginAna());
        QVERIFY(m_manager->isGroupRoom(Room1));
        auto ben = peer(QStringLiteral("ben"));
        auto carol = peer(QStringLiteral("carol"));
        auto dave = peer(QStringLiteral("dave"));
        joinRoom(&ben->client, Room1, QStringLiteral("1002"));
        joinRoom(&carol->client, Room1, QStringLiteral("1003"));
        // Dave enters as 1004, an id that gets no member row, which makes him an occupant but not
        // a member.
        joinRoom(&dave->client, Room1, QStringLiteral("1004"));
        // Ana, ben, carol and dave make four occupants. Dave joins last, so his view covers the
        // others.
        QVERIFY(QTest::qWaitFor([&] { return dave->presences().size() >= 4; }, 5000));
        const Children asBen = from(QStringLiteral("1002"), QStringLiteral("Ben"));
        // The id is used as the text too, so a line in the event record shows which message it
        // came from.
        const auto say = [](ClientProbe& p, const QString& id, const Children& children) {
            p.client.sendStanza(chatMessage(Room1, id, id, children, QStringLiteral("groupchat")));
        };
        // Reads the database and not the events, so a row stored under the wrong sender would be
        // seen even if the event looked right.
        const auto senders = [] {
            QStringList out;
            for (const QVariantMap& r : storedMessages())
                out << r.value(QStringLiteral("account_id")).toString() + QLatin1Char('|') +
                           r.value(QStringLiteral("account_name")).toString() + QLatin1Char('|') +
                           r.value(QStringLiteral("chat_message_id")).toString();
            return out;
        };

        // No members known yet: carol's claim to be ben is not believed; she is who the room says.
        say(*carol, QStringLiteral("c1"), asBen);
        QVERIFY(QTest::qWaitFor([&] { return m_events->messages.size() == 1; }, 5000));
        // With no member row to give a name, the nick 1003 serves as both id and name, and the
        // claimed "Ben" is ignored.
        QCOMPARE(senders(), QStringList{QStringLiteral("1003|1003|c1")});

        // Members known: a member is named from the member row, whatever the message says; an
        // occupant who is no member is not stored, not even under a member's id or another
        // group's.
        for (const auto& [id, name] : {std::pair{"1002", "Ben Okafor"}, std::pair{"1003", "Carol"}}) {
            // From the first saved row on, the group counts as having known members, and occupants
            // are held against that list.
            GroupMemberProxy m(QStringLiteral("G1"));
            m.account_id = QLatin1String(id);
            m.full_name = QLatin1String(name);
            QVERIFY(m.save().ok);
        }
        say(*dave, QStringLiteral("d1"), asBen);
        say(*dave, QStringLiteral("d2"), {});
        // Names a group that is not this room's. The message must still be filed under G1, the
        // group the room address belongs to.
        say(*carol, QStringLiteral("c2"), asBen + Children{{QStringLiteral("group_id"), QStringLiteral("G9")}});
        QVERIFY(QTest::qWaitFor([&] { return m_events->messages.size() == 2; }, 5000));
        // Sent after carol's message has been reported, because messages from two connections have
        // no order of their own and the row order is compared below.
        say(*ben, QStringLiteral("b1"), {});
        QVERIFY(QTest::qWaitFor([&] { return m_events->messages.size() == 3; }, 5000));
        QTest::qWait(300);
        QCOMPARE(senders(), (QStringList{QStringLiteral("1003|1003|c1"), QStringLiteral("1003|Carol|c2"),
                                         QStringLiteral("1002|Ben Okafor|b1")}));
        // Skips the first event, c1, which was sent before the member rows existed and is checked
        // through the database above.
        QCOMPARE(m_events->messages.mid(1),
                 (QStringList{QStringLiteral("G1|Carol|") + Room1 + QStringLiteral("|group|c2"),
                              QStringLiteral("G1|Ben Okafor|") + Room1 + QStringLiteral("|group|b1")}));
        QVERIFY(TraceCapture::contains(QStringLiteral("is not a member of group")));
        QVERIFY(TraceCapture::contains(QStringLiteral("the occupant is the sender")));
    }

    // Each row adds one variation to the same four children, so a difference in the result comes
    // from the invitation type or the missing group id.
    void groupInvitations_data()
    {
        QTest::addColumn<Children>("children");
        QTest::addColumn<QString>("expected");
        const Children base{{QStringLiteral("group_id"), QStringLiteral("G1")},
                            {QStringLiteral("group_name"), QStringLiteral("Film club")},
                            {QStringLiteral("notification_id"), QStringLiteral("n-3")},
                            {QStringLiteral("from_account_name"), QStringLiteral("Ben")}};
        // The fields up to the type, in the order the event record joins them. No account id is
        // sent, so "ben", the local part of the sender's address, stands in its place.
        const QString head = QStringLiteral("G1|Film club|Ben|ben|n-3|");
        QTest::newRow("request") << base << head;
        QTest::newRow("accepted") << base + Children{{QStringLiteral("invitation_type"), QStringLiteral("1")}}
                                  << head + MorikPresenceEvent::typeGroupInvitationAccept;
        QTest::newRow("declined") << base + Children{{QStringLiteral("invitation_type"), QStringLiteral("2")}}
                                  << head + MorikPresenceEvent::typeGroupInvitationReject;
        QTest::newRow("left") << base + Children{{QStringLiteral("invitation_type"), QStringLiteral("3")}}
                              << head + MorikPresenceEvent::typeGroupLeave;
        // An unknown type number is treated like a missing one: the event is still dispatched,
        // with an empty type.
        QTest::newRow("other type") << base + Children{{QStringLiteral("invitation_type"), QStringLiteral("9")}}
                                    << head;
        // The group id is the first child, so mid(1) drops exactly that one. The empty expected
        // text means no event at all.
        QTest::newRow("no group id") << base.mid(1) << QString();
    }

    void groupInvitations()
    {
        QFETCH(Children, children);
        QFETCH(QString, expected);
        QVERIFY(loginAna());
        auto ben = peer(QStringLiteral("ben"));
        XmppElement m = stanza(QStringLiteral("message"), Ana, {}, QStringLiteral("i1"), {});
        // The muc#user element is what marks the message as a room invitation; it has no body.
        m.appendChild(XmppElement(QStringLiteral("x"), MucUserNs));
        for (const auto& [name, text] : children)
            m.appendChild(plain(name, text));
        ben->client.sendStanza(m);
        // A marker after it (a peer's forced logout, ignored with a trace line), so that
        // "nothing" can be waited for.
        ben->client.sendStanza(stanza(QStringLiteral("message"), Ana, {}, {},
                                      {{QStringLiteral("errmsg"), QStringLiteral("marker")}}));
        // Both stanzas come from ben in order, so the marker's trace line proves the invitation
        // has been dealt with. The trace was cleared in init(), so the line belongs to this data
        // row.
        QVERIFY(QTest::qWaitFor([] { return TraceCapture::contains(QStringLiteral("is not from the server")); }, 5000));
        QCOMPARE(m_events->groups, expected.isEmpty() ? QStringList() : QStringList{expected});
        // An invitation is an event and must not leave a row among the chat messages.
        QVERIFY(storedMessages().isEmpty());
    }

    // Three cases in turn: no account to log in with, an error that does not concern the
    // connection, and a real loss that starts the timer.
    void reconnectRules()
    {
        // Without a stored account nothing connects, and a later renewed login still can.
        m_accounts->saveMorikUser(nullptr);
        // Must come back without a connecting event and without leaving the manager marked as
        // connecting, since that state could block the later login.
        m_manager->reconnect();
        QVERIFY(m_events->all.isEmpty());
        QVERIFY(!m_manager->connecting());
        storeAccount(*m_accounts, QStringLiteral("ana"), QStringLiteral("1001"));

        QVERIFY(loginAna());
        // A bounced message is reported, but the connection is kept.
        m_manager->sendMessage(QStringLiteral("nobody@localhost"), false, QStringLiteral("<body/>"));
        // The server returns the message as an error stanza. Seeing its trace line first makes the
        // two checks below meaningful, because the error has then been handled.
        QVERIFY(QTest::qWaitFor([] { return TraceCapture::contains(QStringLiteral("error stanza")); }, 5000));
        QVERIFY(!m_manager->reconnectTimer());
        QVERIFY(m_manager->chatManager()->connection()->isLoggedIn());

        // After a loss the timer renews the chat login and then reconnects.
        auto customer = std::make_shared<Customer>();
        // The timer renews the chat login with these customer details, so they have to be stored
        // before the connection is lost.
        customer->customer_id = QStringLiteral("c-1");
        customer->email = QStringLiteral("ana@example.com");
        customer->password = pw(QStringLiteral("ana"));
        UserActivity::getInstance()->saveCustomer(customer);
        // The renewed account has the same address but device id "8", where the stored one had
        // "7".
        m_standin->server().setAnswer(
            QStringLiteral("/1.0/api/users/authentication/kavro"),
            R"({"rcode":"OK","message":"ok","account":{"account_service_name":"ana@localhost","account_id":"1001","device_id":"8"}})");
        // Set before the loss, so that the timer started by it already uses the short delay.
        m_manager->setReconnectDelay(200);
        // Requests and events are both cleared here, so the checks below cannot be met by anything
        // from the first login.
        m_standin->server().clearRequests();
        m_events->all.clear();
        m_manager->disconnect();
        QVERIFY(QTest::qWaitFor([&] { return m_events->all.contains(MorikConnectionEvent::ON_CONNECTED); }, 10000));
        QCOMPARE(m_events->all.first(), MorikConnectionEvent::ON_CONNECTING);
        QVERIFY(!m_manager->reconnectTimer());
        // Shows that the login was renewed over HTTP and not just retried with the stored account.
        QVERIFY(!m_standin->server().requests().isEmpty());
        // Compares the address up to the slash and leaves the resource open.
        QVERIFY(m_manager->chatManager()->currentUser()->jid().startsWith(Ana + QLatin1Char('/')));
        m_standin->server().clearAnswers();
    }

    // Five times the server goes away, ana keeps retrying, and a message sent during her absence
    // must arrive after it returns. Ids run from r0 to r4.
    void staysInThroughServerRestarts()
    {
        storeFriend(QStringLiteral("ben"), QStringLiteral("1002"));
        auto customer = std::make_shared<Customer>();
        customer->email = QStringLiteral("ana@example.com");
        customer->password = pw(QStringLiteral("ana"));
        UserActivity::getInstance()->saveCustomer(customer);
        m_standin->server().setAnswer(
            QStringLiteral("/1.0/api/users/authentication/kavro"),
            R"({"rcode":"OK","message":"ok","account":{"account_service_name":"ana@localhost","account_id":"1001","device_id":"9"}})");
        const int delay = 500;
        // Short enough for several attempts within the waits below, and in force before the first
        // loss.
        m_manager->setReconnectDelay(delay);
        QVERIFY(loginAna());
        QList<qint64> backAfter;
        for (int round = 0; round < 5; ++round) {
            // Cleared before the stop, so the attempts counted next and the connected event
            // awaited later both belong to this round.
            m_events->all.clear();
            m_server.stop();
            // A second attempt starts only after the first has failed against the stopped server.
            QVERIFY(QTest::qWaitFor([&] { return m_events->all.count(MorikConnectionEvent::ON_CONNECTING) >= 2; }, 20000));
            QVERIFY2(m_server.start(), qPrintable(m_server.error()));
            // Started once the server is up again, so the figure covers the wait for the next
            // attempt plus the login, not the outage.
            QElapsedTimer t;
            t.start();
            // Sent while ana is away: kept by the server until she is back.
            auto ben = peer(QStringLiteral("ben"));
            ben->client.sendStanza(chatMessage(Ana, QStringLiteral("r%1").arg(round),
                                               QStringLiteral("round %1").arg(round), {}));
            QVERIFY(QTest::qWaitFor([&] { return m_events->all.contains(MorikConnectionEvent::ON_CONNECTED); }, 20000));
            backAfter << t.elapsed();
            // The message record is kept across rounds, so the exact total matters: in round 2 it
            // must be 3. A lost message leaves it short, and a repeated one makes it overshoot.
            QVERIFY(QTest::qWaitFor([&] { return m_events->messages.size() == round + 1; }, 5000));
            // Closes this round's probe while the server is still up; the next round logs in with
            // a new one.
            ben->client.disconnectFromServer();
        }
        QCOMPARE(storedMessages().size(), 5);
        // The times are printed for information and no limit is checked.
        qInfo() << "back in (ms) after restart, reconnect timer" << delay << ":" << backAfter;
        m_standin->server().clearAnswers();
    }

    // Sends 1000 messages without pausing and checks that each gets one row, in the order sent.
    void aBurstIsStoredOnceInOrder()
    {
        storeFriend(QStringLiteral("ben"), QStringLiteral("1002"));
        QVERIFY(loginAna());
        auto ben = peer(QStringLiteral("ben"));
        const int n = 1000;
        QElapsedTimer t;
        t.start();
        // Ids m0 to m999 give every message its place in the sequence, and the text is the same
        // number.
        for (int i = 0; i < n; ++i)
            ben->client.sendStanza(chatMessage(Ana, QStringLiteral("m%1").arg(i), QString::number(i), {}));
        // Uses "at least", so a duplicate cannot make the wait miss its end; the exact row count
        // below would reveal it. The long limit allows for slow disks.
        QVERIFY(QTest::qWaitFor([&] { return m_events->messages.size() >= n; }, 60000));
        qInfo() << n << "messages received and stored in" << t.elapsed() << "ms";
        // Time for a late duplicate to be stored before the rows are counted.
        QTest::qWait(200);
        const auto rows = storedMessages();
        QCOMPARE(rows.size(), n);
        // Row i must hold message i. Together with the exact count this rules out gaps, repeats
        // and swaps.
        for (int i = 0; i < n; ++i)
            QCOMPARE(rows[i].value(QStringLiteral("chat_message_id")).toString(), QStringLiteral("m%1").arg(i));
    }
};

// The guiless main creates a core application, which supplies the event loop that sockets and
// timers need without a display. The moc include below is needed because the class with Q_OBJECT
// is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestChatConnection)
#include "tst_ChatConnection.moc"
