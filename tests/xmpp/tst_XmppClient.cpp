// The client against a real prosody server.
#include "ClientProbe.h"
#include "ProsodyFixture.h"
#include "xmpp/XmppNamespaces.h"
#include "foundation/services/Settings.h"

#include <QTest>

namespace {
// Settings key that holds the path of the trusted CA file. init() writes it before each test, and
// the untrusted certificate row of refusedConnections() removes it.
const QString CaKey = QStringLiteral("chat/xmpp_ca_file");

// Builds a child in the client namespace that holds nothing but text, the shape plainChildren(),
// plainText() and lastPlainChild() read back on the receiving side.
XmppElement plain(const QString& name, const QString& text)
{
    return XmppElement(name, XmppNs::Client).appendText(text);
}
} // namespace

// Logs real clients in to one prosody server and checks what they send, receive and report. The
// server starts once in initTestCase() and is shared, so accounts, rosters and stored vCards
// outlive the test that made them; carol and dave@localhost are kept for the subscription test and
// erin for the vCard test. Most tests get their clients from login() and then wait on what the
// probe recorded, since stanzas arrive through the event loop. Qt Test runs the slots in the order
// they are declared, and the last one stops the server.
class TestXmppClient : public QObject
{
    Q_OBJECT

    ProsodyFixture m_server;

    // Returns a probe owned by the caller, logged in with the password rule of initTestCase(): the
    // user alice has the password pw-alice. A failed login still returns the probe, so a test must
    // check the state it depends on.
    std::unique_ptr<ClientProbe> login(const QString& user,
                                       const QString& resource = QStringLiteral("test"),
                                       int keepAliveMs = 0)
    {
        auto p = std::make_unique<ClientProbe>(keepAliveMs);
        p->connectTo(m_server.port(), user, QStringLiteral("pw-") + user,
                     QStringLiteral("localhost"), resource);
        // QVERIFY leaves the function with a bare return, which does not fit one that returns a
        // value, so a failure is only logged here together with the events seen so far.
        if (!p->waitFor(QStringLiteral("loggedIn")))
            qWarning() << "login of" << user << "failed:" << p->order;
        // Logged in and the initial presence is out once the roster has loaded.
        (void)QTest::qWaitFor([&] { return p->rosterLoads > 0; }, 5000);
        return p;
    }

private Q_SLOTS:
    // Creates the accounts, starts the server and then publishes its CA file. A failure here makes
    // Qt Test skip all the test functions.
    void initTestCase()
    {
        // The passwords have to follow the same "pw-" rule that login() uses.
        for (const char* u : {"alice", "bob", "carol", "dave", "erin"})
            QVERIFY2(m_server.registerUser(QLatin1String(u), QStringLiteral("localhost"),
                                           QStringLiteral("pw-") + QLatin1String(u)),
                     qPrintable(m_server.error()));
        // A second account named dave on another domain, separate from dave@localhost. The "server
        // without TLS" row of refusedConnections() logs in with it.
        QVERIFY2(m_server.registerUser(QStringLiteral("dave"), QStringLiteral("plain.test"),
                                       QStringLiteral("pw-dave")),
                 qPrintable(m_server.error()));
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        Settings::instance().set(CaKey, m_server.caFile());
    }

    // serverLossReported() has stopped the server by the time a full run gets here, so stop() has
    // to accept a second call.
    void cleanupTestCase() { m_server.stop(); }

    // Runs before each test function and each data row. It puts back the CA path that
    // refusedConnections() may have removed; without it the logins after that row would fail
    // certificate verification.
    void init() { Settings::instance().set(CaKey, m_server.caFile()); }

    // Follows one login from the first connection to the close, then checks that a closed client
    // ignores a second close and refuses to send.
    void loginOverVerifiedTls()
    {
        auto a = login(QStringLiteral("alice"), QStringLiteral("1700000000000"));
        // Only the first two events are compared, so whatever the probe notes after the login does
        // not matter here.
        QCOMPARE(a->order.mid(0, 2),
                 (QStringList{QStringLiteral("connected"), QStringLiteral("loggedIn")}));
        QVERIFY(a->errors.isEmpty());
        // The server has the last word on the resource at bind time; this one is expected back
        // unchanged as part of the full address.
        QCOMPARE(a->client.jid(), QStringLiteral("alice@localhost/1700000000000"));
        QVERIFY(a->sentContains(QStringLiteral("<starttls")));
        // The client picks SCRAM-SHA-1 from what prosody offers. The PLAIN path is covered in
        // tst_XmppNegotiation.cpp.
        QVERIFY(a->sentContains(QStringLiteral("mechanism=\"SCRAM-SHA-1\"")));
        // Roster fetched, then presence announced.
        QVERIFY(a->sentContains(QStringLiteral("<query xmlns=\"jabber:iq:roster\"/>")));
        // The exact text matters: subscriptionRoundTrip() later expects the same status and
        // priority on the receiving side.
        QVERIFY(a->sentContains(
            QStringLiteral("<presence><status>Online</status><priority>5</priority></presence>")));
        // No SASL payload reaches the trace.
        for (const auto& s : a->sent + a->received) {
            // The password must not appear in clear in any traced stanza, in either direction.
            QVERIFY2(!s.contains(QStringLiteral("pw-alice")), qPrintable(s));
            // The four elements that carry SASL data must show a star, the mask, and no "r=",
            // which is how SCRAM writes its nonce. Other stanzas are held only to the password
            // check above.
            if (s.startsWith(QLatin1String("<auth")) || s.startsWith(QLatin1String("<response")) ||
                s.startsWith(QLatin1String("<challenge")) ||
                s.startsWith(QLatin1String("<success")))
                QVERIFY2(!s.contains(QLatin1String("r=")) && s.contains(QLatin1Char('*')),
                         qPrintable(s));
        }
        // The count is read right after the call with no wait between, so disconnected has to be
        // reported before disconnectFromServer() returns.
        a->client.disconnectFromServer();
        QCOMPARE(a->order.count(QStringLiteral("disconnected")), 1);
        QVERIFY(a->errors.isEmpty());
        // Closing a closed client must stay silent: the count remains 1.
        a->client.disconnectFromServer();
        QCOMPARE(a->order.count(QStringLiteral("disconnected")), 1);
        // An empty id is how a send tells its caller that nothing went out. The same holds for
        // sendPing() below.
        QVERIFY(a->client
                    .sendMessage(QStringLiteral("bob@localhost"), QStringLiteral("chat"),
                                 QStringLiteral("x"))
                    .isEmpty());
        QVERIFY(a->client.sendPing().isEmpty());
    }

    // One row for each stage at which a connection can be refused: authentication, certificate
    // check, and the client's own demand for encryption.
    void refusedConnections_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("trustCa");
        // The error kind travels as an int, so the enum needs no metatype declaration to be used
        // as test data.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("condition");
        // The only row that gets through TLS and fails at authentication.
        QTest::newRow("wrong password")
            << "alice"
            << "nope"
            << "localhost" << true << int(XmppError::Sasl) << "not-authorized";
        // Password and CA are both good, so the refusal can only come from the name the
        // certificate was issued for.
        QTest::newRow("certificate for another name")
            << "alice"
            << "pw-alice"
            << "wrong.test" << true << int(XmppError::Tls) << "tls-failed";
        // The same login as loginOverVerifiedTls() apart from the missing CA setting, which alone
        // must be enough to refuse the server.
        QTest::newRow("untrusted certificate")
            << "alice"
            << "pw-alice"
            << "localhost" << false << int(XmppError::Tls) << "tls-failed";
        // The account exists and the password is right, yet the client has to give up by itself
        // because the domain offers no encryption.
        QTest::newRow("server without TLS")
            << "dave"
            << "pw-dave"
            << "plain.test" << true << int(XmppError::Policy) << "encryption-required";
    }

    void refusedConnections()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, domain);
        QFETCH(bool, trustCa);
        QFETCH(int, kind);
        QFETCH(QString, condition);
        // init() restores the setting before the next row runs.
        if (!trustCa)
            Settings::instance().remove(CaKey);
        ClientProbe p;
        p.connectTo(m_server.port(), user, password, domain);
        QVERIFY(p.waitForEnd());
        // One cause gives one error, even though the connection breaks down as a consequence of
        // it.
        QCOMPARE(p.errors.size(), 1);
        QCOMPARE(int(p.errors.first().kind), kind);
        QCOMPARE(p.errors.first().condition, condition);
        QVERIFY(!p.errors.first().message.isEmpty());
        QVERIFY(!p.order.contains(QStringLiteral("loggedIn")));
        // The end of the connection is reported after the error and only once, so a listener can
        // treat disconnected as the final event.
        QCOMPARE(p.order.last(), QStringLiteral("disconnected"));
        QCOMPARE(p.order.count(QStringLiteral("disconnected")), 1);
        // When TLS fails or is absent, authentication must not even begin, or credentials would go
        // over an unverified link. The wrong password row is left out because it has to send them
        // to be refused.
        if (kind != int(XmppError::Sasl))
            QVERIFY(!p.sentContains(QStringLiteral("<auth")));
    }

    // Subscription between two clients: plain children pass intact, pushes are acknowledged,
    // and the next login loads the roster and the contact's presence.
    void subscriptionRoundTrip()
    {
        // carol is the contact and dave the one who asks. No other test gives these two accounts a
        // roster entry, so both start without one.
        auto a = login(QStringLiteral("carol"));
        auto b = login(QStringLiteral("dave"));
        XmppElement subscribe(QStringLiteral("presence"), XmppNs::Client);
        subscribe.setAttribute(QStringLiteral("to"), QStringLiteral("carol@localhost"))
            .setAttribute(QStringLiteral("type"), QStringLiteral("subscribe"));
        subscribe.appendChild(plain(QStringLiteral("from_account_id"), QStringLiteral("42")));
        // The ampersand must be escaped on the way out and arrive as one character again, which
        // the comparison of plainChildren() below proves.
        subscribe.appendChild(
            plain(QStringLiteral("from_account_name"), QStringLiteral("Dave & Co")));
        subscribe.appendChild(plain(QStringLiteral("notification_id"), QStringLiteral("n-7")));
        QVERIFY(b->client.sendStanza(subscribe));

        // Other presences may arrive as well, so the wait looks for the type instead of counting.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto& p : a->presences())
                    if (p.type() == QLatin1String("subscribe"))
                        return true;
                return false;
            },
            5000));
        XmppStanza request;
        for (const auto& p : a->presences())
            if (p.type() == QLatin1String("subscribe"))
                request = p;
        // The server stamps a subscription request with the bare address, so dave's resource
        // "test" does not appear.
        QCOMPARE(request.from(), QStringLiteral("dave@localhost"));
        const QList<PlainChild> expected{
            {QStringLiteral("from_account_id"), QStringLiteral("42")},
            {QStringLiteral("from_account_name"), QStringLiteral("Dave & Co")},
            {QStringLiteral("notification_id"), QStringLiteral("n-7")}};
        // A list comparison, so the children must also keep the order in which they were appended.
        QCOMPARE(request.plainChildren(), expected);
        QCOMPARE(request.lastPlainChild()->text, QStringLiteral("n-7"));

        // The requester's server pushed its roster change, and the client acknowledged it.
        QVERIFY(QTest::qWaitFor([&] { return !b->rosterChanges.isEmpty(); }, 5000));
        // The entry appears on dave's side as soon as he asks, before carol has approved anything.
        QCOMPARE(b->rosterChanges.first().jid, QStringLiteral("carol@localhost"));
        QVERIFY(b->sentContains(QStringLiteral("type=\"result\"")));

        // "subscribed" approves dave's request, and the "subscribe" after it asks for the opposite
        // direction. Both directions are needed for the subscription to become "both".
        QVERIFY(
            a->client.sendPresence(QStringLiteral("dave@localhost"), QStringLiteral("subscribed")));
        QVERIFY(
            a->client.sendPresence(QStringLiteral("dave@localhost"), QStringLiteral("subscribe")));
        // dave can only approve a request that has reached him, so wait for it before answering.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto& p : b->presences())
                    if (p.type() == QLatin1String("subscribe"))
                        return true;
                return false;
            },
            5000));
        QVERIFY(b->client.sendPresence(QStringLiteral("carol@localhost"),
                                       QStringLiteral("subscribed")));
        // The subscription state comes with a roster push and the online state with dave's
        // presence. They arrive separately, so the wait is for both together.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto item = a->client.rosterItem(QStringLiteral("dave@localhost"));
                return item && item->subscription == QLatin1String("both") && item->online();
            },
            5000));

        // A fresh login of carol gets the roster and dave's presence at once.
        a->client.disconnectFromServer();
        // A new probe with a new resource, so everything it knows must come from the server and
        // not from the earlier session.
        auto again = login(QStringLiteral("carol"), QStringLiteral("second"));
        QCOMPARE(again->rosterLoads, 1);
        // The lookup ignores the resource: "any" was never used by dave.
        QVERIFY(again->client.isInRoster(QStringLiteral("dave@localhost/any")));
        QVERIFY(QTest::qWaitFor(
            [&] {
                // An available presence carries no type, so the empty type tells it from
                // subscription traffic. The resource "test" is the default of login().
                for (const auto& p : again->presences())
                    if (p.from() == QLatin1String("dave@localhost/test") && p.type().isEmpty())
                        return true;
                return false;
            },
            5000));
        // The first presence need not be dave's, since a server also sends a client its own
        // presence. Both clients announce the same status and priority, so the check holds either
        // way.
        QCOMPARE(again->presences().first().status(), QStringLiteral("Online"));
        QCOMPARE(again->presences().first().priority(), 5);
    }

    // Sends a chat message in each direction, then an invitation, and checks that ids, bodies and
    // extra elements survive the trip.
    void messagesBothWays()
    {
        auto a = login(QStringLiteral("alice"));
        auto b = login(QStringLiteral("bob"));
        // Markup characters, quotes and text outside ASCII: the body must arrive as plain text and
        // must not be parsed as elements.
        const QString body =
            QStringLiteral("<body><text>5 < 6 & \"ok\"</text></body> \u00fc\u4e2d");
        // With no id given the client makes one with the prefix "m_". The receiver has to see the
        // same id.
        const QString id =
            a->client.sendMessage(QStringLiteral("bob@localhost"), QStringLiteral("chat"), body);
        QVERIFY(id.startsWith(QLatin1String("m_")));
        QVERIFY(QTest::qWaitFor([&] { return !b->messages.isEmpty(); }, 5000));
        QCOMPARE(b->messages.first().body(), body);
        QCOMPARE(b->messages.first().id(), id);
        QCOMPARE(b->messages.first().type(), QStringLiteral("chat"));
        QCOMPARE(b->messages.first().from(), QStringLiteral("alice@localhost/test"));
        // Bodies stay out of the trace unless asked for.
        for (const auto& s : a->sent + b->received)
            QVERIFY2(!s.contains(QStringLiteral("\u4e2d")), qPrintable(s));

        // An id passed by the caller is used as it is and returned.
        QCOMPARE(b->client.sendMessage(QStringLiteral("alice@localhost"), QStringLiteral("chat"),
                                       QStringLiteral("back"), QStringLiteral("77")),
                 QStringLiteral("77"));
        QVERIFY(QTest::qWaitFor([&] { return !a->messages.isEmpty(); }, 5000));
        QCOMPARE(a->messages.first().body(), QStringLiteral("back"));

        // A group invitation as the chat server sends it: no body, the muc#user element and
        // plain children, which pass through the server intact.
        XmppElement invite(QStringLiteral("message"), XmppNs::Client);
        invite.setAttribute(QStringLiteral("to"), QStringLiteral("alice@localhost"));
        XmppElement x(QStringLiteral("x"), XmppNs::MucUser);
        XmppElement inv(QStringLiteral("invite"), XmppNs::MucUser);
        inv.setAttribute(QStringLiteral("from"), QStringLiteral("bob@localhost"));
        inv.appendChild(XmppElement(QStringLiteral("reason"), XmppNs::MucUser)
                            .appendText(QStringLiteral("join")));
        x.appendChild(inv);
        invite.appendChild(x);
        invite.appendChild(plain(QStringLiteral("group_id"), QStringLiteral("g1")));
        invite.appendChild(plain(QStringLiteral("group_name"), QStringLiteral("Friends")));
        invite.appendChild(plain(QStringLiteral("invitation_type"), QStringLiteral("3")));
        QVERIFY(b->client.sendStanza(invite));
        // The reply "back" is the first message alice holds, so the invitation makes two.
        QVERIFY(QTest::qWaitFor([&] { return a->messages.size() == 2; }, 5000));
        const XmppStanza got = a->messages.last();
        QVERIFY(got.hasMucUser());
        QVERIFY(!got.hasBody());
        QCOMPARE(got.plainText(QStringLiteral("group_name")), QStringLiteral("Friends"));
        // The muc#user element is in another namespace and does not count as a plain child;
        // invitation_type was appended last.
        QCOMPARE(got.lastPlainChild()->name, QStringLiteral("invitation_type"));
        // The invitation is reported in addition to the message itself. Both addresses come
        // without a resource, although bob is logged in with the resource "test".
        QCOMPARE(a->invitations.size(), 1);
        QCOMPARE(a->invitations.first(),
                 (QStringList{QStringLiteral("bob@localhost"), QStringLiteral("bob@localhost"),
                              QStringLiteral("join")}));
    }

    // Writes to an account that was never registered. The server's refusal comes back as a message
    // of type error, not as a connection error.
    void errorStanzaReported()
    {
        auto a = login(QStringLiteral("alice"));
        const QString id = a->client.sendMessage(QStringLiteral("nobody@localhost"),
                                                 QStringLiteral("chat"), QStringLiteral("hello?"));
        QVERIFY(QTest::qWaitFor([&] { return !a->messages.isEmpty(); }, 5000));
        const XmppStanza bounce = a->messages.first();
        QVERIFY(bounce.isError());
        // The bounce keeps the id of the message it answers, which lets a caller find the one that
        // failed.
        QCOMPARE(bounce.id(), id);
        QCOMPARE(bounce.error().condition, QStringLiteral("service-unavailable"));
        QCOMPARE(bounce.error().type, QStringLiteral("cancel"));
        // An error stanza leaves the connection as it is.
        QVERIFY(a->client.isLoggedIn());
        QVERIFY(a->errors.isEmpty());
    }

    // Stores a card for erin, then checks that alice asks the server once and gets later requests
    // answered from what she already has.
    void vCardAnswered()
    {
        auto a = login(QStringLiteral("alice"));
        auto e = login(QStringLiteral("erin"));
        // No "to" attribute: the server applies the request to the sender's own account.
        XmppElement set(QStringLiteral("iq"), XmppNs::Client);
        set.setAttribute(QStringLiteral("type"), QStringLiteral("set"));
        XmppElement card(QStringLiteral("vCard"), XmppNs::VCard);
        card.appendChild(
            XmppElement(QStringLiteral("FN"), XmppNs::VCard).appendText(QStringLiteral("Erin E")));
        card.appendChild(XmppElement(QStringLiteral("NICKNAME"), XmppNs::VCard)
                             .appendText(QStringLiteral("Erry")));
        set.appendChild(card);
        QString setResult;
        // sendIq() returns the id of the request, and the handler runs later when the reply with
        // that id arrives.
        QVERIFY(
            !e->client.sendIq(set, [&](const XmppStanza& r) { setResult = r.type(); }).isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !setResult.isEmpty(); }, 5000));
        QCOMPARE(setResult, QStringLiteral("result"));

        a->client.requestVCard(QStringLiteral("erin@localhost"));
        a->client.requestVCard(QStringLiteral("erin@localhost")); // in flight: not asked twice
        QVERIFY(QTest::qWaitFor([&] { return !a->vcards.isEmpty(); }, 5000));
        QCOMPARE(a->vcards.first().first, QStringLiteral("erin@localhost"));
        QCOMPARE(a->vcards.first().second.nickname, QStringLiteral("Erry"));
        QCOMPARE(a->vcards.first().second.fullName, QStringLiteral("Erin E"));
        // Counts the traced stanzas that name the vCard namespace. Two calls were made, and one
        // request may have gone out.
        const auto requests = a->sent.filter(QStringLiteral("vcard-temp")).size();
        QCOMPARE(requests, 1);
        // Another case and a resource still name the same account. The card is reported a second
        // time while the number of requests stays at 1.
        a->client.requestVCard(QStringLiteral("Erin@localhost/phone"));
        QVERIFY(QTest::qWaitFor([&] { return a->vcards.size() == 2; }, 5000));
        QCOMPARE(a->sent.filter(QStringLiteral("vcard-temp")).size(), requests);

        a->client.requestVCard(); // the own card, none stored: arrives empty
        // A card without content is still reported, so a caller that waits for an answer gets one.
        QVERIFY(QTest::qWaitFor([&] { return a->vcards.size() == 3; }, 5000));
        QCOMPARE(a->vcards.last().first, QStringLiteral("alice@localhost"));
        QVERIFY(a->vcards.last().second.isEmpty());
    }

    // With an interval of 40 ms several pings fit well within the wait. Three show that the timer
    // repeats.
    void pingKeepsAlive()
    {
        auto a = login(QStringLiteral("bob"), QStringLiteral("pinger"), 40);
        QVERIFY(QTest::qWaitFor(
            [&] { return a->sent.filter(QStringLiteral("urn:xmpp:ping")).size() >= 3; }, 5000));
        const QString ping = a->sent.filter(QStringLiteral("urn:xmpp:ping")).first();
        // The ping goes to the server's domain, since it tests the link and not a contact.
        QVERIFY(ping.contains(QStringLiteral("to=\"localhost\"")));
        QVERIFY(QTest::qWaitFor(
            [&] { return a->received.filter(QStringLiteral("type=\"result\"")).size() >= 3; },
            5000));
        QVERIFY(a->client.isLoggedIn());
        QVERIFY(a->errors.isEmpty());
    }

    // Pings are answered, unknown requests and roster pushes from others refused.
    void answersRequests_data()
    {
        // Each row is a request that bob sends to alice. An empty condition means a plain result
        // is expected, otherwise the error must carry that condition.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("condition");
        QTest::newRow("ping") << "get"
                              << "ping"
                              << "urn:xmpp:ping"
                              << "";
        QTest::newRow("unknown get") << "get"
                                     << "query"
                                     << "jabber:iq:version"
                                     << "service-unavailable";
        QTest::newRow("unknown set") << "set"
                                     << "command"
                                     << "urn:example"
                                     << "service-unavailable";
        // A roster push counts only when it comes from the client's own server. This one comes
        // from bob and has to be refused like an unknown request.
        QTest::newRow("roster push from a peer") << "set"
                                                 << "query"
                                                 << "jabber:iq:roster"
                                                 << "service-unavailable";
    }
    void answersRequests()
    {
        QFETCH(QString, type);
        QFETCH(QString, child);
        QFETCH(QString, ns);
        QFETCH(QString, condition);
        auto a = login(QStringLiteral("alice"), QStringLiteral("asked"));
        auto b = login(QStringLiteral("bob"), QStringLiteral("asking"));
        // Taken as a baseline, because the check below is that the request changes nothing,
        // whatever the roster holds.
        const int rosterSize = a->client.roster().size();
        XmppElement iq(QStringLiteral("iq"), XmppNs::Client);
        // The full address is needed: a server answers a request to a bare address itself, and
        // alice's client would never see it.
        iq.setAttribute(QStringLiteral("type"), type)
            .setAttribute(QStringLiteral("to"), QStringLiteral("alice@localhost/asked"));
        XmppElement c(child, ns);
        // The forged push carries an item, so a client that accepted it would end up with a larger
        // roster.
        if (ns == XmppNs::Roster)
            c.appendChild(
                XmppElement(QStringLiteral("item"), ns)
                    .setAttribute(QStringLiteral("jid"), QStringLiteral("evil@localhost")));
        iq.appendChild(c);
        std::optional<XmppStanza> reply;
        QVERIFY(!b->client.sendIq(iq, [&](const XmppStanza& r) { reply = r; }).isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return reply.has_value(); }, 5000));
        QCOMPARE(reply->from(), QStringLiteral("alice@localhost/asked"));
        QCOMPARE(reply->type(),
                 condition.isEmpty() ? QStringLiteral("result") : QStringLiteral("error"));
        if (!condition.isEmpty())
            QCOMPARE(reply->error().condition, condition);
        QCOMPARE(a->client.roster().size(), rosterSize);
        QVERIFY(a->client.isLoggedIn());
    }

    // Another login with the same resource takes the session over.
    void conflictingLoginEndsTheOldOne()
    {
        // Both logins ask for the resource "same", so the second one needs the address the first
        // one holds.
        auto first = login(QStringLiteral("alice"), QStringLiteral("same"));
        auto second = login(QStringLiteral("alice"), QStringLiteral("same"));
        QVERIFY(second->client.isLoggedIn());
        QVERIFY(first->waitForEnd());
        QCOMPARE(first->errors.size(), 1);
        // The server ends the older session with a stream error, so the kind is Stream and not
        // Socket.
        QCOMPARE(first->errors.first().kind, XmppError::Stream);
        QCOMPARE(first->errors.first().condition, QStringLiteral("conflict"));
    }

    // Connecting again on an open client replaces the session without reporting a disconnect, so
    // listeners do not see an end that is not one.
    void reconnectWhileOpen()
    {
        auto a = login(QStringLiteral("alice"), QStringLiteral("r1"));
        // Drops the events of the first login, so that the wait below can only be met by the
        // second.
        a->order.clear();
        a->connectTo(m_server.port(), QStringLiteral("alice"), QStringLiteral("pw-alice"),
                     QStringLiteral("localhost"), QStringLiteral("r2"));
        QVERIFY(a->waitFor(QStringLiteral("loggedIn")));
        QVERIFY(!a->order.contains(QStringLiteral("disconnected")));
        QCOMPARE(a->client.jid(), QStringLiteral("alice@localhost/r2"));
    }

    // Last: the server goes away under a logged-in client.
    void serverLossReported()
    {
        // Only the end is checked, once and with the login state cleared. Which error came before
        // it is left open.
        auto a = login(QStringLiteral("bob"));
        m_server.stop();
        QVERIFY(a->waitForEnd());
        QCOMPARE(a->order.count(QStringLiteral("disconnected")), 1);
        QVERIFY(!a->client.isLoggedIn());
    }
};

// Provides main() with a core application, whose event loop the waits need, but no GUI. The moc
// include that follows is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestXmppClient)
#include "tst_XmppClient.moc"
