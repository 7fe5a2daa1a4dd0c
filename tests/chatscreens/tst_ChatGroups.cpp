// The group pages and operations against the stand-in chat API (groups with state) and a real
// prosody with its multi-user chat: a group created, friends invited, its room joined,
// messages both ways, the group changed and left; the members replaced only on a good answer.
#include "ChatConnectionFixture.h"
#include "ChatTestSupport.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "chat/models/ChatMessageType.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "client/chat/AlertDialog.h"
#include "client/chat/ChatDialogHost.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/ChatMessageListModel.h"
#include "client/chat/GroupPages.h"
#include "client/chat/GroupPanel.h"
#include "client/components/PanelFrame.h"
#include "client/components/TextBox.h"
#include "client/chat/IndexView.h"
#include "foundation/manager/LanguageManager.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

using namespace chatconn;

namespace {
const QString Api = QStringLiteral("/1.0/api/");

QString key(const char* name)
{
    return LanguageManager::instance().getTranslation(QLatin1String(name));
}

// Reads a whole table past the pages and their lists, so a count shows what is really stored. It
// has no filter: rows of other groups would count too.
QList<QVariantMap> tableRecords(const QString& table)
{
    return SqlDataManager::instance()->select(table).rows;
}

// The chat panel as the group pages see it, with what they asked of it.
struct FakePanel : chat::GroupPanel
{
    // The dialogs are placed on root, so root has to outlive this panel; cleanup() keeps that
    // order.
    explicit FakePanel(QWidget* root) : dialogs(root) {}
    QString ownAccountId() const override { return own; }
    // Notes the state that was asked for and shows nothing. Tests that need the widgets of a page
    // therefore call showPage() themselves, as a real panel would on a state change.
    void setGroupState(const QString& s) override { states << s; }
    QString lastState() const override { return last; }
    void setLastState(const QString& s) override { last = s; }
    // Text and seconds are joined into one string, so "pleasewait|2" and "pleasewait|0" differ in
    // a single comparison.
    void groupNotice(const QString& text, int seconds) override { notices << text + QLatin1Char('|') + QString::number(seconds); }
    QList<QVariantMap> friendRecords() const override { return friends; }
    // Taken from the database and not from a fixed list, so the check for a title already in use
    // sees the groups a test has stored.
    QList<QVariantMap> groupRecords() const override { return tableRecords(GroupProxy::TABLE_NAME); }
    // Counted only. The real reload would also refresh a list, which no test here looks at.
    void reloadGroups() override { ++reloads; }
    chat::ChatMessage* openedConversation() const override { return opened; }
    void openMemberConversation(const QVariantMap& m) override { conversations << m.value(QStringLiteral("account_id")).toString(); }
    void askMemberFriendship(const QVariantMap& m) override { friendships << m.value(QStringLiteral("account_id")).toString(); }
    chat::ChatDialogHost* groupDialogs() override { return &dialogs; }

    chat::ChatDialogHost dialogs;
    QString own = QStringLiteral("1001");
    QString last;
    QStringList states, notices, conversations, friendships;
    // Carol is listed although the seed makes only ben a friend of ana. That gives the invite page
    // a second person to offer, and an entry that the API does not count as a friend.
    QList<QVariantMap> friends{{{QStringLiteral("account_id"), QStringLiteral("1002")}, {QStringLiteral("full_name"), QStringLiteral("Ben")}},
                               {{QStringLiteral("account_id"), QStringLiteral("1003")}, {QStringLiteral("full_name"), QStringLiteral("Carol")}}};
    int reloads = 0;
    // A borrowed pointer. A test that sets it to a local view has to clear it before that view is
    // gone.
    chat::ChatMessage* opened = nullptr;
};

// A stored group in the form in which the pages receive a row of the group list: one entry for
// each property of the proxy. It is a snapshot, so store the group first and fetch the record
// again after a change.
QVariantMap groupRecord(const QString& id)
{
    GroupProxy g(id);
    QVariantMap r;
    for (const QString& n : g.getProperties())
        r.insert(n, g.fieldValue(n));
    return r;
}
} // namespace

class TestChatGroups : public QObject
{
    Q_OBJECT

    ProsodyFixture m_server;
    // Kept for the whole run because startApi() writes the seed into it again before each test.
    QTemporaryDir m_seedDir;
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<MorikUserManager> m_accounts;
    std::unique_ptr<ConnectionManager> m_manager;
    std::unique_ptr<ReviewBackdrop> m_root;
    std::unique_ptr<FakePanel> m_panel;
    std::unique_ptr<chat::GroupPages> m_pages;

    StandinServer& server() { return m_standin->server(); }
    int requestsTo(const QString& path) { return server().requestsTo(Api + path).size(); }

    void startApi()
    {
        const QString seed = m_seedDir.filePath(QStringLiteral("seed.json"));
        QFile f(seed);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // G1 lists its members as ana, carol, ben, which is not their order by name;
        // membersAreReplacedOnlyOnAGoodAnswer() uses that to see the page sort them.
        f.write(R"({"accounts": [
            {"account_id": "1001", "full_name": "Ana", "account_service_name": "ana@localhost"},
            {"account_id": "1002", "full_name": "Ben", "account_service_name": "ben@localhost"},
            {"account_id": "1003", "full_name": "carol", "account_service_name": "carol@localhost"}],
          "friends": {"1001": ["1002"]},
          "groups": [{"group_id": "G1", "group_title": "Film club", "group_desc": "Films",
                      "account_service_name": "g1@conference.localhost", "members": ["1001", "1003", "1002"]}]})");
        f.close();
        m_standin = startChatStandin();
        QVERIFY(m_standin->server().enableChatApi()->loadSeed(seed));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        // One chat server serves the whole run; the API, database, manager and pages are made anew
        // for each test. startServer() returns the reason for a failure, so an empty string means
        // it is up. Carol gets no account here: she exists in the API alone.
        const QString failed = startServer(m_server, {QStringLiteral("ana"), QStringLiteral("ben")});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void cleanupTestCase() { m_server.stop(); }

    // Builds from the bottom up, because each step hands a plain pointer or shared state to the
    // next: the database before the account stored in it, the accounts before the manager, the
    // root before the panel, the panel before the pages.
    void init()
    {
        startApi();
        m_db = std::make_unique<Database>();
        m_accounts = std::make_unique<MorikUserManager>();
        storeAccount(*m_accounts, QStringLiteral("ana"), QStringLiteral("1001"));
        m_manager = std::make_unique<ConnectionManager>(m_accounts.get());
        m_root = std::make_unique<ReviewBackdrop>();
        m_root->resize(1280, 720);
        m_panel = std::make_unique<FakePanel>(m_root.get());
        m_pages = std::make_unique<chat::GroupPages>(m_panel.get());
        m_pages->setConnectionManager(m_manager.get());
    }

    void cleanup()
    {
        m_pages.reset();
        m_panel.reset();
        m_root.reset();
        m_manager->disconnect();
        m_manager.reset();
        m_accounts.reset();
        m_standin.reset();
        // Runs the event loop briefly, so that what the closed objects left queued is handled now
        // and not inside the next test.
        QTest::qWait(50);
    }

    // The whole life of a group in one test, because each stage needs the one before it: the room
    // exists after the create, ben can be named after the invite, and the leave needs a room that
    // was joined.
    void groupCreatedJoinedMessagedAndLeft()
    {
        bool up = false;
        // Both listeners are added before reconnect(), so neither the login nor an early message
        // can slip past them.
        m_manager->addEventListener(MorikConnectionEvent::ON_CONNECTED, [&](const Event&) { up = true; });
        QStringList heard;
        m_manager->addEventListener(ChatMessageEvent::onNewMessage, [&](const Event& e) {
            const auto& m = static_cast<const ChatMessageEvent&>(e);
            // Joined into one string for each message, so the order of the fields, the sender's
            // name and the decoded text are checked together.
            heard << QStringList{m.accountID, m.accountName, m.roomID, m.chatMessageBody->decodedText()}.join(QLatin1Char('|'));
        });
        m_manager->reconnect();
        QVERIFY(QTest::qWaitFor([&] { return up; }, 10000));
        auto ben = peer(m_server.port(), QStringLiteral("ben"));

        // Create: the empty form from the group list, then its confirm control.
        m_pages->onCreateGroupClicked();
        // The list is remembered as the page to return to, before the form is asked for.
        QCOMPARE(m_panel->last, chat::GroupPages::groupListState);
        QCOMPARE(m_panel->states.last(), chat::GroupPages::creategroupState);
        // FakePanel has only noted the state; this makes the pages really show the form.
        m_pages->showPage(chat::GroupPages::creategroupState);
        m_pages->group_title->setText(QStringLiteral("Match night"));
        m_pages->group_desc->setText(QStringLiteral("Saturday's game"));
        m_pages->btnConfirm->click();
        // With no group selected the confirm control creates one. The wait ends on the state
        // change, which comes after the answer has been handled, so what follows may read the
        // stored group.
        QVERIFY(QTest::qWaitFor([&] { return m_panel->states.last() == chat::GroupPages::invitememberState; }, 5000));
        const auto create = server().lastRequestTo(Api + QStringLiteral("group/create/1001"));
        QCOMPARE(create.method, QStringLiteral("POST"));
        QCOMPARE(create.fields.value(QStringLiteral("group_title")), QStringLiteral("Match night"));
        QCOMPARE(create.fields.value(QStringLiteral("lang")), QStringLiteral("en-US"));
        const QString groupId = m_pages->selectedGroup.value(QStringLiteral("group_id")).toString();
        const QString room = m_pages->selectedGroup.value(QStringLiteral("account_service_name")).toString();
        QVERIFY(!groupId.isEmpty());
        QCOMPARE(GroupProxy(groupId).group_title.value_or(QString()), QStringLiteral("Match night"));
        QCOMPARE(m_panel->reloads, 1);
        // Creating a group also makes its room known to the manager, with no separate step to
        // enter it.
        QVERIFY(m_manager->isGroupRoom(room));
        // Every friend is offered, the one whose request is open too.
        QCOMPARE(m_pages->listAddMembers.size(), 2);

        // Invite Ben: "pleasewait" for 2 s, the ids as repeated fields, then the members.
        m_pages->selectAddMembers({0});
        m_pages->btnAddMembers->click();
        // Checked without a wait: the notice has to be given during the click, before the server
        // has answered.
        QCOMPARE(m_panel->notices.last(), key("pleasewait") + QStringLiteral("|2"));
        QVERIFY(QTest::qWaitFor([&] { return m_panel->states.last() == chat::GroupPages::groupListState; }, 5000));
        const auto invite = server().lastRequestTo(Api + QStringLiteral("groups/invitation/invite/1001"));
        // %5B%5D is "[]" percent-encoded. The raw body is searched because the same field name may
        // occur several times, once for each invited friend.
        QVERIFY(invite.body.contains("invite_accounts%5B%5D=1002"));
        QVERIFY(m_panel->dialogs.alertDialog()->isOpen());
        // The member list is fetched after the invitation without being asked for. Two rows: ana,
        // who created the group, and ben.
        QVERIFY(QTest::qWaitFor([&] { return tableRecords(GroupMemberProxy::TABLE_NAME).size() == 2; }, 5000));
        QCOMPARE(server().chatApi()->membersOf(groupId), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));

        // Ben joins the room as our client does and writes; ana hears him by his nickname.
        XmppElement join(QStringLiteral("presence"), XmppNs::Client);
        // The nickname in the room is the account id. The message is nevertheless reported under
        // "Ben", so that name has to come from stored data and not from the nickname.
        join.setAttribute(QStringLiteral("to"), room + QStringLiteral("/1002"));
        join.appendChild(XmppElement(QStringLiteral("x"), QStringLiteral("http://jabber.org/protocol/muc")));
        ben->client.sendStanza(join);
        // The room sends a newcomer the presence of those already inside and then his own, so two
        // of them mean that ben has joined. Writing before that would fail, since a room takes
        // messages from its occupants.
        QVERIFY(QTest::qWaitFor([&] { return ben->presences().size() >= 2; }, 5000));
        ben->client.sendMessage(room, QStringLiteral("groupchat"),
                                ChatMessageBodyModel::makeText(QStringLiteral("b1"), QStringLiteral("who brings snacks?"))->toXML(),
                                QStringLiteral("b1"));
        QVERIFY(QTest::qWaitFor([&] { return !heard.isEmpty(); }, 5000));
        // The account id reported for a group message is the group's and not ben's; he appears
        // through his name alone.
        QCOMPARE(heard, QStringList{groupId + QStringLiteral("|Ben|") + room + QStringLiteral("|who brings snacks?")});

        // Ana answers from the group's conversation; Ben gets it once, ana's echo shows nothing.
        chat::ChatMessage view(m_manager.get());
        view.setChatRoomData(groupId, room, QStringLiteral("Match night"), true);
        // Ben's message was stored when it arrived, so a conversation opened afterwards already
        // has one row.
        QCOMPARE(view.model()->rowCount(), 1);
        view.textInput_txt->setText(QStringLiteral("me"));
        view.onBtnSendClickHanlder();
        QVERIFY(QTest::qWaitFor([&] {
            // The body holds an XML document with the text encoded, so the encoded form of "me" is
            // searched and not the bare word.
            for (const auto& m : ben->messages)
                if (m.body().contains(ChatMessageBodyModel::encodeText(QStringLiteral("me"))))
                    return true;
            return false;
        }, 5000));
        // A room sends each message back to its author too. When that echo is ignored as it should
        // be, there is no event to wait for, hence a fixed pause before counting.
        QTest::qWait(300);
        // Ben's message and ana's own. A third row would mean that the echo was shown as a new
        // message.
        QCOMPARE(view.model()->rowCount(), 2);
        QCOMPARE(heard.size(), 1);

        // Leave: asked first; the room is left, the group's row goes, its members stay.
        m_pages->onLeaveGroupClicked(groupRecord(groupId));
        QCOMPARE(m_panel->dialogs.alertDialog()->message.value(), key("areyousureleavegroup"));
        // Asking the question must not leave the group yet; the request belongs to the yes control
        // pressed next.
        QCOMPARE(requestsTo(QStringLiteral("group/leave/1001")), 0);
        m_panel->dialogs.alertDialog()->btnYes->click();
        QVERIFY(QTest::qWaitFor([&] { return !GroupProxy().selectByGroupID(groupId); }, 5000));
        QVERIFY(!m_manager->isGroupRoom(room));
        QCOMPARE(server().chatApi()->membersOf(groupId), QStringList{QStringLiteral("1002")});
        // Both member rows stay in the table, although the group's own row is gone.
        QCOMPARE(tableRecords(GroupMemberProxy::TABLE_NAME).size(), 2);
        // The room announces who leaves it. Seeing ana's nickname 1001 become unavailable from
        // ben's side proves that she left on the chat server, and not merely in the API and the
        // local tables.
        QVERIFY(QTest::qWaitFor([&] {
            for (const auto& p : ben->presences())
                if (p.from() == room + QStringLiteral("/1001") && p.type() == QLatin1String("unavailable"))
                    return true;
            return false;
        }, 5000));
    }

    void creatingChecksTheForm()
    {
        storeGroup(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"));
        GroupProxy g(QStringLiteral("G1"));
        // Overrides the title given by storeGroup(), so the attempt below differs from it in case
        // alone.
        g.group_title = QStringLiteral("Film Club");
        QVERIFY(g.save().ok);
        m_pages->onCreateGroupClicked();
        m_pages->showPage(chat::GroupPages::creategroupState);
        // Empty fields, or a title taken without regard to case: no request.
        m_pages->group_title->setText(QStringLiteral("New"));
        // The title is filled in here but the description is still empty, so the form is refused
        // before the title is compared.
        m_pages->onConfirmClicked();
        m_pages->group_title->setText(QStringLiteral("film CLUB"));
        m_pages->group_desc->setText(QStringLiteral("d"));
        m_pages->onConfirmClicked();
        QCOMPARE(m_panel->notices.last(), key("grouptitlealreadyexist") + QStringLiteral("|2"));
        // Gives a request sent by mistake the time to arrive; counting at once could miss it.
        QTest::qWait(100);
        QCOMPARE(requestsTo(QStringLiteral("group/create/1001")), 0);

        // Refused: the server's message in the alert.
        server().setAnswer(Api + QStringLiteral("group/create/1001"), R"({"rcode":"FAILED","message":"Too many groups"})");
        // A title not in use, so the form passes the local checks and the refusal has to come from
        // the server.
        m_pages->group_title->setText(QStringLiteral("Other"));
        m_pages->onConfirmClicked();
        QVERIFY(QTest::qWaitFor([&] { return m_panel->dialogs.alertDialog()->isOpen(); }, 5000));
        QCOMPARE(m_panel->dialogs.alertDialog()->message.value(), QStringLiteral("Too many groups"));

        // "OK" without a group id: nothing stored, the invite page of the group selected before.
        m_pages->selectedGroup = groupRecord(QStringLiteral("G1"));
        // An answer that claims success but carries an empty group. This must not become a row
        // without an id.
        server().setAnswer(Api + QStringLiteral("group/create/1001"), R"({"rcode":"OK","message":"ok","group":{}})");
        m_pages->onConfirmClicked();
        QVERIFY(QTest::qWaitFor([&] { return m_panel->states.last() == chat::GroupPages::invitememberState; }, 5000));
        // Still the one stored group, G1.
        QCOMPARE(tableRecords(GroupProxy::TABLE_NAME).size(), 1);
        QCOMPARE(m_pages->selectedGroup.value(QStringLiteral("group_id")).toString(), QStringLiteral("G1"));
    }

    // The local members are a copy that may be replaced only by a complete answer. A refusal and
    // an unreadable answer are tried first, then a good one.
    void membersAreReplacedOnlyOnAGoodAnswer()
    {
        storeGroup(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"));
        GroupMemberProxy kept(QStringLiteral("G1"));
        // Account 1009 is not in the seed, so this row cannot come from the server: while it is
        // there, nothing has been replaced.
        kept.account_id = QStringLiteral("1009");
        kept.full_name = QStringLiteral("Kept");
        QVERIFY(kept.save().ok);
        const QString path = Api + QStringLiteral("group/members/G1/1001");
        server().setAnswer(path, R"({"rcode":"FAILED","message":"busy"})");
        // Opening a group's home page also starts the request for its members, so the refusal set
        // above is what it receives.
        m_pages->onGroupHomeClicked(groupRecord(QStringLiteral("G1")));
        QCOMPARE(m_panel->states.last(), chat::GroupPages::groupHomeState);
        QVERIFY(QTest::qWaitFor([&] { return server().requestsTo(path).size() == 1; }, 5000));
        // The request is counted when it reaches the server, which is before the client has dealt
        // with the answer. The pause covers that second half.
        QTest::qWait(100);
        QCOMPARE(tableRecords(GroupMemberProxy::TABLE_NAME).size(), 1);
        // Not JSON at all, so this takes the path of a failed parse and not that of a refusal.
        server().setAnswer(path, "not json");
        m_pages->fetchGroupMembers(QStringLiteral("G1"));
        QVERIFY(QTest::qWaitFor([&] { return server().requestsTo(path).size() == 2; }, 5000));
        QTest::qWait(100);
        QCOMPARE(tableRecords(GroupMemberProxy::TABLE_NAME).size(), 1);

        // The stand-in's own answer: three members, the friend confirmed.
        server().clearAnswers();
        m_pages->fetchGroupMembers(QStringLiteral("G1"));
        // Three and not four: the row of 1009 is gone, so the answer replaces the members and is
        // not merged into them.
        QVERIFY(QTest::qWaitFor([&] { return tableRecords(GroupMemberProxy::TABLE_NAME).size() == 3; }, 5000));
        m_pages->showMemberList();
        QCOMPARE(m_panel->states.last(), chat::GroupPages::memberListState);
        QStringList names, friends;
        for (const auto& m : m_pages->listGroupMembers) {
            names << m.value(QStringLiteral("full_name")).toString();
            friends << m.value(QStringLiteral("already_friend")).toString();
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Ana"), QStringLiteral("Ben"), QStringLiteral("carol")}));
        // The flag is kept as text. Ana is no friend of herself, and carol stays "false" although
        // FakePanel lists her among the friends.
        QCOMPARE(friends, (QStringList{QStringLiteral("false"), QStringLiteral("true"), QStringLiteral("false")}));
        // The same click does two things depending on the flag: row 1, ben, is a friend and opens
        // a conversation; row 2, carol, is not and is asked for friendship.
        m_pages->onMemberClicked(1);
        m_pages->onMemberClicked(2);
        QCOMPARE(m_panel->conversations, QStringList{QStringLiteral("1002")});
        QCOMPARE(m_panel->friendships, QStringList{QStringLiteral("1003")});
        // The invite page offers the friends who are not members.
        m_pages->showInvitePage();
        // Both friends on the list, ben and carol, are members by now, so nobody is left to offer.
        QCOMPARE(m_pages->listAddMembers.size(), 0);
    }

    void updatingKeepsTheUnreadCountAndRetitlesTheConversation()
    {
        storeGroup(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"));
        GroupProxy g(QStringLiteral("G1"));
        // The unread count exists only on this side. An update that wrote the group back from the
        // form or the answer alone would reset it to 0.
        g.count_unread = 4;
        QVERIFY(g.save().ok);
        chat::ChatMessage view(m_manager.get());
        view.setChatRoomData(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"), QStringLiteral("Film club"), true);
        // The pages reach an open conversation through the panel, so this is how the view gets its
        // new title.
        m_panel->opened = &view;
        m_pages->onGroupHomeClicked(groupRecord(QStringLiteral("G1")));
        m_pages->showPage(chat::GroupPages::groupHomeState);
        m_pages->group_title->setText(QStringLiteral("Cinema club"));
        m_pages->group_desc->setText(QStringLiteral("Every Friday"));
        // The same control as for creating; here a group is selected, so it sends an update for
        // G1.
        m_pages->btnConfirm->click();
        // Shown with 0 seconds, unlike the 2 seconds used when inviting. The end of this notice is
        // the empty one checked after the answer.
        QCOMPARE(m_panel->notices.last(), key("pleasewait") + QStringLiteral("|0"));
        // The title of the open conversation changes after the answer has come, which makes it the
        // sign to wait for before the stored row is read.
        QVERIFY(QTest::qWaitFor([&] { return view.txtGroupTitle->text() == QStringLiteral("Cinema club"); }, 5000));
        QCOMPARE(m_panel->notices.last(), QStringLiteral("|0"));
        GroupProxy after(QStringLiteral("G1"));
        QCOMPARE(after.group_title.value_or(QString()), QStringLiteral("Cinema club"));
        QCOMPARE(after.group_desc.value_or(QString()), QStringLiteral("Every Friday"));
        QCOMPARE(after.count_unread, 4);
        const auto update = server().lastRequestTo(Api + QStringLiteral("group/update/1001"));
        QCOMPARE(update.fields.value(QStringLiteral("group_id")), QStringLiteral("G1"));

        server().setAnswer(Api + QStringLiteral("group/update/1001"), R"({"rcode":"FAILED","message":"Not allowed"})");
        // The form is still filled in and the group still selected, so the click repeats the
        // update and now meets the refusal.
        m_pages->btnConfirm->click();
        QVERIFY(QTest::qWaitFor([&] { return m_panel->dialogs.alertDialog()->isOpen(); }, 5000));
        QCOMPARE(m_panel->dialogs.alertDialog()->message.value(), QStringLiteral("Not allowed"));
        // view ends with this function, while the panel lives on until cleanup(); without this it
        // would hold a pointer to a destroyed conversation.
        m_panel->opened = nullptr;
    }

    void refusedInvitesAndLeaves()
    {
        storeGroup(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"));
        m_pages->selectedGroup = groupRecord(QStringLiteral("G1"));
        // With the member list refused no members are known, so both friends are offered and rows
        // 0 and 1 can be selected below.
        server().setAnswer(Api + QStringLiteral("group/members/G1/1001"), R"({"rcode":"FAILED"})");
        m_pages->showInvitePage();
        // Nothing chosen: nothing sent.
        m_pages->onBtnAddMembersClicked();
        QCOMPARE(requestsTo(QStringLiteral("groups/invitation/invite/1001")), 0);
        server().setAnswer(Api + QStringLiteral("groups/invitation/invite/1001"), R"({"rcode":"FAILED","message":"Not a friend"})");
        m_pages->selectAddMembers({0, 1});
        m_pages->onBtnAddMembersClicked();
        // A refused invitation is reported by a notice of 2 s with the server's own words, whereas
        // creating and updating show theirs in the alert.
        QVERIFY(QTest::qWaitFor([&] { return m_panel->notices.last() == QStringLiteral("Not a friend|2"); }, 5000));
        // One field for each selected friend, in the order of the list.
        QVERIFY(server().lastRequestTo(Api + QStringLiteral("groups/invitation/invite/1001"))
                    .body.contains("invite_accounts%5B%5D=1002&invite_accounts%5B%5D=1003"));
        // The page stays open after the refusal, so the choice can be changed and sent again.
        QCOMPARE(m_panel->states.last(), chat::GroupPages::invitememberState);

        // Leaving: "no" sends nothing; a refusal says so and keeps the group.
        m_pages->onLeaveGroupClicked(groupRecord(QStringLiteral("G1")));
        m_panel->dialogs.alertDialog()->btnNo->click();
        // The answer has no message, so the notice has to fall back on the translated
        // "unabletoleavegroup".
        server().setAnswer(Api + QStringLiteral("group/leave/1001"), R"({"rcode":"FAILED"})");
        m_pages->onLeaveGroupClicked(groupRecord(QStringLiteral("G1")));
        m_panel->dialogs.alertDialog()->btnYes->click();
        QVERIFY(QTest::qWaitFor([&] { return m_panel->notices.last() == key("unabletoleavegroup") + QStringLiteral("|2"); }, 5000));
        // Exactly one request from two questions: the "no" sent nothing and the "yes" sent this
        // one.
        QCOMPARE(requestsTo(QStringLiteral("group/leave/1001")), 1);
        // A group the server did not let go has to stay in the local table, or it would vanish
        // from the list while ana is still a member.
        QVERIFY(GroupProxy().selectByGroupID(QStringLiteral("G1")));
    }

    // Uses the real IndexView in place of FakePanel, to see that its state names, pages and way
    // back fit what the group pages expect.
    void thePanelHostsTheGroupPages()
    {
        storeGroup(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"));
        IndexView panel;
        panel.attachGroupPages();
        auto* pages = qobject_cast<chat::GroupPages*>(panel.groupPages());
        QVERIFY(pages);
        // The four states share one widget, which changes its content with the state, so every
        // lookup has to return the same pointer.
        for (const QString& state : {IndexView::creategroupState, IndexView::groupHomeState,
                                     IndexView::memberListState, IndexView::invitememberState})
            QCOMPARE(panel.statePage(state), pages);
        // The group list's create control, by name.
        QVERIFY(panel.callGroupOperation("onCreateGroupClicked"));
        QCOMPARE(panel.currentState(), IndexView::creategroupState);
        QCOMPARE(panel.lastState, IndexView::groupListState);
        // The panel is not shown in this test, so isVisible() would be false for any control.
        // isVisibleTo() asks whether it would show if its page did. A group that is still being
        // created cannot be invited to.
        QVERIFY(!pages->btnInvite->isVisibleTo(pages));
        // A group conversation's title: the group's home, back to the conversation.
        panel.openChatMessage(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"), QStringLiteral("Group G1"), true);
        panel.openedChatMessageView()->gotoGroupDetail();
        QCOMPARE(panel.currentState(), IndexView::groupHomeState);
        // The conversation is remembered, so the back control leads there and not to the group
        // list as after creating.
        QCOMPARE(panel.lastState, IndexView::chatMessageState);
        QCOMPARE(pages->group_title->text(), QStringLiteral("Group G1"));
        QVERIFY(pages->btnInvite->isVisibleTo(pages));
        pages->btnFormBack->click();
        QCOMPARE(panel.currentState(), IndexView::chatMessageState);
    }

    void review()
    {
        const ReviewShot shot(QStringLiteral("chat"));
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        storeGroup(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"));
        GroupProxy g(QStringLiteral("G1"));
        g.group_title = QStringLiteral("Film club");
        g.group_desc = QStringLiteral("Films of the week");
        QVERIFY(g.save().ok);
        PanelFrame frame(m_root.get());
        frame.setTitle(QStringLiteral("Chat"));
        frame.setGeometry(700, 20, 560, 680);
        // The pages get a parent for the pictures, although m_pages still owns them.
        m_pages->setParent(&frame);
        frame.content()->addWidget(m_pages.get(), 1);
        IndexView::fillPanel(&frame);
        m_root->show();
        m_pages->onGroupHomeClicked(groupRecord(QStringLiteral("G1")));
        m_pages->showPage(chat::GroupPages::groupHomeState);
        // The members arrive later; without the wait the pictures could be taken before they are
        // there.
        QVERIFY(QTest::qWaitFor([&] { return tableRecords(GroupMemberProxy::TABLE_NAME).size() == 3; }, 5000));
        shot.save(m_root.get(), QStringLiteral("group_home"));
        m_pages->showMemberList();
        m_pages->showPage(chat::GroupPages::memberListState);
        shot.save(m_root.get(), QStringLiteral("group_members"));
        // Ben and carol are members already, so the invite page would be empty. Dewi is a friend
        // outside the group and becomes its row 0.
        m_panel->friends << QVariantMap{{QStringLiteral("account_id"), QStringLiteral("1004")}, {QStringLiteral("full_name"), QStringLiteral("Dewi")}};
        m_pages->showInvitePage();
        m_pages->showPage(chat::GroupPages::invitememberState);
        m_pages->selectAddMembers({0});
        shot.save(m_root.get(), QStringLiteral("group_invite"));
        // Takes the pages away from the frame before it is destroyed at the end of the function.
        // The frame would otherwise delete them as its children, and m_pages would delete them a
        // second time in cleanup().
        m_pages->setParent(nullptr);
    }
};

QTEST_MAIN(TestChatGroups)
#include "tst_ChatGroups.moc"
