// The chat panel against the stand-in chat API and a real SQLite file: tabs and visibility,
// the list fetches with their retries and merge, the early-event queue, unread counting,
// presences, search and invitations, the row controls and the sign-out wipe.
#include "ChatRowPress.h"
#include "ChatTestSupport.h"
#include "chat/connection/ConnectionManager.h"
#include "chat/events/ChatMessageEvent.h"
#include "chat/events/MorikConnectionEvent.h"
#include "chat/events/MorikPresenceEvent.h"
#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "chat/proxy/local/ChatRoomProxy.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/proxy/local/InvitationProxy.h"
#include "client/chat/AlertDialog.h"
#include "client/chat/ChatDialogHost.h"
#include "client/chat/ChatListModel.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/ChatMessageListModel.h"
#include "client/chat/ChatRowRenderer.h"
#include "client/chat/GroupPages.h"
#include "client/chat/IndexView.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/account/ProfileView.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Customer.h"
#include "foundation/services/Config.h"
#include "foundation/user/UserActivity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Request paths by which the tests set answers and look up requests. The 1001 in them is the
// account id that init() stores as the signed-in chat account, so the two must change together.
const QString Api = QStringLiteral("/1.0/api/");
const QString FriendList = Api + QStringLiteral("users/friend/friendlist/1001/1");
const QString GroupList = Api + QStringLiteral("users/group/all/1001");
const QString Search = Api + QStringLiteral("users/account/search/1001");
const QString AddFriend = Api + QStringLiteral("users/friend/addfriend/1001");
const QString Reply = Api + QStringLiteral("users/friend/reply/1001");
const QString GroupReply = Api + QStringLiteral("groups/invitation/reply/1001");

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Works on its own copy of the object, and insert() replaces an rcode that is already there.
// Called without arguments it gives {"rcode":"OK"}, an accepted answer with no payload.
QByteArray ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("rcode"), QStringLiteral("OK"));
    return json(o);
}

// A refusal that arrives as a proper answer, unlike the 503 used for transport failures. Its
// message "no" is the text searchAndAskForFriendship() later expects in the reminder.
const QByteArray Failed = R"({"rcode":"FAILED","message":"no"})";

ChatMessageEvent message(const QString& accountId, bool group = false)
{
    ChatMessageEvent e;
    e.accountID = accountId;
    e.isGroupChat = group;
    e.roomID = group ? QStringLiteral("g@conference.localhost") : QStringLiteral("ben@localhost");
    e.chatMessageBody = ChatMessageBodyModel::makeText(QStringLiteral("1"), QStringLiteral("hi"));
    return e;
}

// The event is built as onNewInvitation whatever its type, and the type string tells the cases
// apart. A null type together with an invitation id is stored as a friend invitation, which
// answeringInvitations() relies on.
MorikPresenceEvent presence(const QString& type, const QString& address, const QString& id,
                            const QString& name = QStringLiteral("Ben"), const QString& invitation = {})
{
    MorikPresenceEvent e(MorikPresenceEvent::onNewInvitation);
    e.presenceType = type;
    e.accountServiceName = address;
    e.accountID = id;
    e.accountName = name;
    e.invitationId = invitation;
    return e;
}

// The group counterpart of presence(). The sender is Carol, 1003, in each event, and a null type
// stands for the invitation itself. The group's title is "Film club" whatever id is passed, so
// tests must tell such rows apart by group or invitation id.
MorikPresenceEvent groupEvent(const QString& type, const QString& groupId, const QString& invitation = {})
{
    MorikPresenceEvent e(MorikPresenceEvent::onGroupInvitation);
    e.invitationType = type;
    e.groupID = groupId;
    e.groupName = QStringLiteral("Film club");
    e.accountID = QStringLiteral("1003");
    e.accountName = QStringLiteral("Carol");
    e.accountServiceName = QStringLiteral("carol@localhost");
    e.invitationId = invitation;
    return e;
}

// The address is built from the name: "Ben" becomes ben@localhost, which the presence tests use to
// find the row. The path and thumb join to a picture such as p/1004/t.jpg.
void storeFriend(const QString& id, const QString& name, int unread = 0, const QString& confirmed = QStringLiteral("1"))
{
    FriendProxy f;
    f.account_id = id;
    f.account_service_name = name.toLower() + QStringLiteral("@localhost");
    f.full_name = name;
    f.count_unread = unread;
    f.is_confirmed = confirmed;
    f.path = QStringLiteral("p/") + id + QLatin1Char('/');
    f.thumb = QStringLiteral("t.jpg");
    // A failed QVERIFY here marks the test as failed but returns only from this helper, so the
    // calling test goes on without the row.
    QVERIFY(f.save().ok);
}

void storeGroup(const QString& id, const QString& title)
{
    GroupProxy g;
    g.group_id = id;
    g.group_title = title;
    g.account_service_name = id.toLower() + QStringLiteral("@conference.localhost");
    QVERIFY(g.save().ok);
}

// Gives one field of the model's rows, in display order. Values go through toString(), so a number
// 1004 reads "1004", a bool reads "true" or "false", and a missing field reads as an empty string.
QStringList column(const chat::ChatListModel* model, const QString& field)
{
    QStringList out;
    for (const QVariantMap& r : model->records())
        out << r.value(field).toString();
    return out;
}

// Counts rows in the SQLite table itself, past the list models. This matters where the two differ,
// as when a friend is left out of the list but kept in the table.
int rowsOf(const QString& table)
{
    return int(SqlDataManager::instance()->select(table).rows.size());
}

// Looks the text up as it is now translated, so the comparisons do not depend on one language's
// wording.
QString text(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}

} // namespace

// Stands in for the group pages: records the operations the panel's lists ask of them.
class GroupPagesProbe : public QObject
{
    Q_OBJECT
public:
    // One entry for each call: the operation, a space and the group id, as in "home G2". Creating
    // a group has no id, so its entry keeps the trailing space, "create ".
    QStringList calls;
    QString lastStateSeen;
    // Optional. While it is null, calls are still recorded but lastStateSeen stays empty.
    IndexView* panel = nullptr;

public Q_SLOTS:
    // The panel's code cannot know this test class, so it can reach these slots only through Qt's
    // meta-object system. A renamed slot or a changed argument type would break the link at run
    // time and not at compile time.
    void onGroupHomeClicked(const QVariantMap& group) { note("home", group.value("group_id").toString()); }
    void onLeaveGroupClicked(const QVariantMap& group) { note("leave", group.value("group_id").toString()); }
    void onCreateGroupClicked() { note("create", QString()); }
    void fetchGroupMembers(const QString& groupId) { note("members", groupId); }

private:
    // Reads lastState during the call, because by the time the test looks at it the panel may have
    // moved on to another state.
    void note(const char* what, const QString& id)
    {
        calls << QLatin1String(what) + QLatin1Char(' ') + id;
        if (panel)
            lastStateSeen = panel->lastState;
    }
};

class TestChatPanel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<ConnectionManager> m_connection;

    StandinServer& server() { return m_standin->server(); }

    // A panel on its own connection manager, signed in, whose refresh is answered.
    std::unique_ptr<IndexView> signedInPanel(const QByteArray& friends = ok({{QStringLiteral("items"), QJsonArray()}}),
                                             const QByteArray& groups = ok())
    {
        // Both answers must be in place before the refresh, which sends the two fetches. Tests
        // that pass Failed for both get a panel whose fetches count as answered while the stored
        // rows stay in its lists.
        server().setAnswer(FriendList, friends);
        server().setAnswer(GroupList, groups);
        auto panel = newPanel();
        panel->reFreshChatView();
        return panel;
    }

    // A panel on its own connection manager, made while nobody is signed in so that its
    // creation fetches nothing; the test refreshes it.
    std::unique_ptr<IndexView> newPanel()
    {
        // The customer is kept aside and put back, so the test goes on with the same signed-in
        // customer that init() made. The chat account is left stored throughout.
        const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
        UserActivity::getInstance()->saveCustomer(nullptr);
        auto panel = std::make_unique<IndexView>();
        UserActivity::getInstance()->saveCustomer(customer);
        // Must come before the test dispatches events, since those are sent on m_connection. The
        // manager is shared by the tests of the run and handed to one panel after another.
        panel->setConnectionManager(m_connection.get());
        // The lists need a size and a visible window to lay out their rows, because the tests
        // click at row positions.
        panel->resize(480, 800);
        panel->show();
        return panel;
    }

    // A refused answer sets these flags too, so this returns true for panels made with Failed. It
    // does not suit a fetch whose transport keeps failing: there the flag stays false and the wait
    // runs out after 5 s.
    bool fetchesAnswered(IndexView& p)
    {
        return QTest::qWaitFor([&] { return p.hasFetchFriendList && p.hasFetchGroupList; }, 5000);
    }

private Q_SLOTS:
    // Runs once. The database's folder and version store are set here because init() connects the
    // database before each test, and it must then open its file in the temporary folder.
    void initTestCase()
    {
        TraceCapture::install();
        // Social chat stays on for the whole run. tabsFollowTheSwitches() changes this switch and
        // has to put it back, as init() resets only the public one.
        MainController::CHAT_MORIK_ENABLED = true;
        SqlDataManager* db = SqlDataManager::instance();
        db->setDocumentsFolder(m_dir.path());
        // Keeps the version number in memory, so nothing stored by an earlier run can influence
        // how this database is set up.
        db->setVersionStore(std::make_shared<MemoryIntegerStore>());
        m_standin = startChatStandin();
        m_connection = std::make_unique<ConnectionManager>(MorikUserManager::getInstance());
    }

    void init()
    {
        m_standin->reset();
        MainController::CHAT_PUBLIC_ENABLED = false;
        SqlDataManager::instance()->connectDataBase(Config::APPS_ID);
        // If the wipe fails, Qt Test does not run the test function, so no test works on rows left
        // by the one before.
        QVERIFY(ChatSchema::wipe());
        auto customer = std::make_shared<Customer>();
        // The customer and the chat account are two separate sign-ins with different ids. The chat
        // requests carry 1001, so a 4711 in a path or query would mean the wrong one was used.
        customer->customer_id = QStringLiteral("4711");
        UserActivity::getInstance()->saveCustomer(customer);
        auto account = std::make_shared<FriendModel>();
        account->account_id = QStringLiteral("1001");
        account->account_service_name = QStringLiteral("ana@localhost");
        MorikUserManager::getInstance()->saveMorikUser(account);
    }

    // The four combinations of the two switches. The expected tabs are listed in display order,
    // with the public tab first when both are on.
    void tabsFollowTheSwitches_data()
    {
        QTest::addColumn<bool>("publicChat");
        QTest::addColumn<bool>("social");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("none") << false << false << QStringList();
        QTest::newRow("public") << true << false << QStringList{"public"};
        QTest::newRow("social") << false << true << QStringList{"friends", "groups", "invite"};
        QTest::newRow("both") << true << true << QStringList{"public", "friends", "groups", "invite"};
    }

    // Builds the panel directly and not through newPanel(), because the tabs and the signed-out
    // layout under test are the result of construction alone.
    void tabsFollowTheSwitches()
    {
        QFETCH(bool, publicChat);
        QFETCH(bool, social);
        QFETCH(QStringList, tabs);
        // Both switches are set before the panel is made, since the menu is checked right after
        // construction.
        MainController::CHAT_PUBLIC_ENABLED = publicChat;
        MainController::CHAT_MORIK_ENABLED = social;
        UserActivity::getInstance()->saveCustomer(nullptr);
        IndexView panel;
        // Restored before the first check: a failing QCOMPARE returns at once and would leave
        // social chat off for the tests that follow.
        MainController::CHAT_MORIK_ENABLED = true;
        QCOMPARE(column(panel.menuArray, QStringLiteral("menu_id")), tabs);
        // The count is a static of the class and must match the panel just made, for example 0
        // with both switches off and 4 with both on.
        QCOMPARE(IndexView::len_menu, int(tabs.size()));
        // Nobody signed in: the reconnect area with the login form, nothing fetched.
        QVERIFY(panel.chatContainer->isHidden());
        QVERIFY(!panel.reconnectContainer->isHidden());
        QVERIFY(!panel.profileView->isHidden());
        QCOMPARE(panel.profileView->currentState(), ProfileView::loginState);
        // The initial state is the public chat even in the rows where there is no public tab.
        QCOMPARE(panel.currentState(), IndexView::publicChatState);
        QVERIFY(server().requests().isEmpty());
    }

    // Covers the stage between the two sign-ins. With a customer but no chat account the chat area
    // is already shown, yet checkUserLoggedIn() is false and no list is fetched.
    void visibilityRule()
    {
        // Signed in, chat account not stored yet: the chat area saying "connecting".
        MorikUserManager::getInstance()->saveMorikUser(nullptr);
        IndexView panel;
        QVERIFY(!panel.chatContainer->isHidden());
        QVERIFY(panel.reconnectContainer->isHidden());
        QCOMPARE(panel.reminder->text(), text("connecting"));
        QVERIFY(!panel.checkUserLoggedIn());
        QVERIFY(server().requests().isEmpty());

        // A failed chat sign-in swaps the two areas, although the customer is still signed in. The
        // reminder must be emptied as well, or "connecting" would remain after the attempt has
        // ended.
        panel.onCustomerLoggedInFailed(QStringLiteral("Failed"));
        QVERIFY(!panel.reconnectContainer->isHidden());
        QCOMPARE(panel.reconnect_message->text(), QStringLiteral("Login to chat server failed"));
        QVERIFY(panel.reminder->text().isEmpty());
    }

    // Follows one refresh through its two stages, the stored rows first and then the server's
    // answer, and checks the list and the table separately because they end up different.
    void refreshShowsStoredRowsThenMergesTheAnswer()
    {
        // The names mix upper and lower case on purpose: a case-sensitive sort would put "Banana"
        // and "Omitted" before "apple". Cherry's 3 unread messages lift her above the alphabetical
        // rest.
        storeFriend(QStringLiteral("1004"), QStringLiteral("Banana"), 0);
        storeFriend(QStringLiteral("1002"), QStringLiteral("apple"), 0);
        storeFriend(QStringLiteral("1003"), QStringLiteral("Cherry"), 3);
        storeFriend(QStringLiteral("1009"), QStringLiteral("Omitted"), 0);
        // The ids come once as the number 1004 and once as the text "1003", and both must find
        // their stored rows. The picture arrives as a nested object, while the table holds path
        // and thumb as separate columns.
        const QJsonArray items{
            QJsonObject{{"account_id", 1004}, {"full_name", "Banana B"}, {"account_service_name", "banana@localhost"},
                        {"profile_picture", QJsonObject{{"path", "pp/"}, {"thumb", "b.jpg"}, {"small", "s"}, {"original", "o"}}}},
            QJsonObject{{"account_id", "1003"}, {"full_name", "Cherry"}, {"is_confirmed", "1"}}};
        server().setAnswer(FriendList, ok({{QStringLiteral("items"), items}}), 200);
        server().setBehaviour(FriendList, StandinBehaviour{0, false, 300});
        server().setAnswer(GroupList, ok());
        auto made = newPanel();
        IndexView& panel = *made;
        // No event loop runs between this call and the next check, so the list seen there can only
        // come from the table.
        panel.reFreshChatView();
        // At once: the stored rows by unread count, then by name without regard to case.
        QCOMPARE(column(panel.listFriend, QStringLiteral("full_name")),
                 (QStringList{"Cherry", "apple", "Banana", "Omitted"}));
        // From here the list holds the merged answer. The answer carries no unread counts, so
        // Cherry's 3 can only have survived from the stored row.
        QVERIFY(fetchesAnswered(panel));
        // The answer's rows in its order; counts kept, the picture taken apart.
        QCOMPARE(column(panel.listFriend, QStringLiteral("account_id")), (QStringList{"1004", "1003"}));
        FriendProxy cherry(QStringLiteral("1003"));
        QCOMPARE(cherry.count_unread, 3);
        FriendProxy banana(QStringLiteral("1004"));
        // The stored name "Banana" has been replaced by the answer's "Banana B": fields present in
        // the answer win over stored ones.
        QCOMPARE(banana.full_name.value_or(QString()), QStringLiteral("Banana B"));
        QCOMPARE(banana.thumb.value_or(QString()), QStringLiteral("b.jpg"));
        QCOMPARE(banana.path.value_or(QString()), QStringLiteral("pp/"));
        // The omitted friend stays in the table and comes back with the next reload.
        QCOMPARE(rowsOf(FriendProxy::TABLE_NAME), 4);
        panel.reloadFriendList();
        QVERIFY(column(panel.listFriend, QStringLiteral("account_id")).contains(QStringLiteral("1009")));
        const StandinRequest r = server().lastRequestTo(FriendList);
        // The account id is sent in the query as well as in the path.
        QCOMPARE(r.query.queryItemValue(QStringLiteral("account_id")), QStringLiteral("1001"));
        QCOMPARE(r.query.queryItemValue(QStringLiteral("lang")), QStringLiteral("en-US"));
    }

    // Separates the two kinds of failure. A 503 is tried again, up to three requests in all, and
    // never sets the flag; a refusal is an answer and sets it.
    void fetchRetriesEndAndReleaseTheQueue()
    {
        // Three transport failures of the friend list, a refused group list: the queue is
        // replayed once the attempts are used up.
        server().setBehaviour(FriendList, StandinBehaviour{503});
        server().setAnswer(GroupList, Failed);
        storeFriend(QStringLiteral("1002"), QStringLiteral("Ben"));
        auto made = newPanel();
        IndexView& panel = *made;
        panel.reFreshChatView();
        // Sent right after the refresh, before either fetch can be answered, so the message has to
        // wait in offlineMsg and is not counted yet.
        m_connection->dispatchEvent(message(QStringLiteral("1002")));
        QCOMPARE(panel.offlineMsg.size(), 1);
        // The queue empties although hasFetchFriendList stays false, as checked below. Giving up
        // is a second way to release the events; without it they would stay queued for as long as
        // the server fails.
        QVERIFY(QTest::qWaitFor([&] { return panel.offlineMsg.isEmpty(); }, 8000));
        QCOMPARE(server().requestsTo(FriendList).size(), 3);
        QVERIFY(!panel.hasFetchFriendList);
        QVERIFY(panel.hasFetchGroupList);
        // The replayed message goes through normal counting and takes Ben from 0 to 1.
        QCOMPARE(FriendProxy(QStringLiteral("1002")).count_unread, 1);
        // Leaves time for a fourth request to show up, so the unchanged count of 3 means the
        // retries really have ended.
        QTest::qWait(200);
        QCOMPARE(server().requestsTo(FriendList).size(), 3);
        // The next refresh has three attempts of its own.
        panel.reFreshChatView();
        // Three earlier requests and three new ones make six. An attempt counter that was not
        // reset would stop short of that.
        QVERIFY(QTest::qWaitFor([&] { return server().requestsTo(FriendList).size() == 6; }, 8000));
    }

    // The queue is released only when both lists have been answered. The group list is set to
    // answer first, which lets the test look at the queue between the two answers.
    void earlyEventsWaitForBothAnswers()
    {
        storeFriend(QStringLiteral("1002"), QStringLiteral("Ben"));
        storeGroup(QStringLiteral("G1"), QStringLiteral("Film club"));
        server().setAnswer(FriendList, Failed);
        // The last figure is larger than the group list's below, and the checks rely on the friend
        // list being answered second.
        server().setBehaviour(FriendList, StandinBehaviour{0, false, 400});
        server().setAnswer(GroupList, ok());
        server().setBehaviour(GroupList, StandinBehaviour{0, false, 200});
        auto made = newPanel();
        IndexView& panel = *made;
        panel.reFreshChatView();
        m_connection->dispatchEvent(message(QStringLiteral("1002")));
        m_connection->dispatchEvent(groupEvent(QString(), QStringLiteral("G1"), QStringLiteral("n-g")));
        // A friend request is never queued.
        m_connection->dispatchEvent(presence(MorikPresenceEvent::typeFriendRequest, QStringLiteral("dan@localhost"),
                                             QStringLiteral("1005"), QStringLiteral("Dan"), QStringLiteral("n-f")));
        // The message and the group invitation wait, while the friend request has already become a
        // row in listRequire.
        QCOMPARE(panel.offlineMsg.size(), 2);
        QCOMPARE(panel.listRequire->rowCount(), 1);
        QVERIFY(QTest::qWaitFor([&] { return panel.hasFetchGroupList; }, 5000));
        // One answered list is not enough: the queue still holds both events and Ben's count is
        // still 0.
        QCOMPARE(panel.offlineMsg.size(), 2);
        QCOMPARE(FriendProxy(QStringLiteral("1002")).count_unread, 0);
        // The refused friend list still releases them, in their order.
        QVERIFY(QTest::qWaitFor([&] { return panel.hasFetchFriendList; }, 5000));
        QVERIFY(panel.offlineMsg.isEmpty());
        QCOMPARE(FriendProxy(QStringLiteral("1002")).count_unread, 1);
        // The friend request was sent last but stands first, because it was handled at once while
        // the group invitation waited for the replay.
        QCOMPARE(column(panel.listRequire, QStringLiteral("invitation_id")), (QStringList{"n-f", "n-g"}));
        QCOMPARE(column(panel.listRequire, QStringLiteral("invitation_type")), (QStringList{"friend", "group"}));
    }

    // Follows one friend's count through the life of a conversation: closed, opened, kept through
    // a reconnect and closed again by a tab.
    void unreadCountingResortsTheList()
    {
        storeFriend(QStringLiteral("1002"), QStringLiteral("apple"));
        storeFriend(QStringLiteral("1003"), QStringLiteral("Banana"));
        storeFriend(QStringLiteral("1004"), QStringLiteral("cherry"));
        storeGroup(QStringLiteral("G1"), QStringLiteral("Film club"));
        // The refusals leave the stored rows in place and mark both lists as answered, so the
        // messages below are counted at once and not queued.
        auto panel = signedInPanel(Failed, Failed);
        QVERIFY(fetchesAnswered(*panel));
        m_connection->dispatchEvent(message(QStringLiteral("1004")));
        m_connection->dispatchEvent(message(QStringLiteral("1004")));
        m_connection->dispatchEvent(message(QStringLiteral("1003")));
        // A message without a sender and one from an unknown account change no count. They also
        // create no friend, which the row count of 3 below confirms.
        m_connection->dispatchEvent(message(QString()));
        m_connection->dispatchEvent(message(QStringLiteral("9999")));
        m_connection->dispatchEvent(message(QStringLiteral("G1"), true));
        // Cherry has 2, Banana 1 and apple 0, so the list is now the reverse of its alphabetical
        // order.
        QCOMPARE(column(panel->listFriend, QStringLiteral("full_name")), (QStringList{"cherry", "Banana", "apple"}));
        QCOMPARE(column(panel->listFriend, QStringLiteral("count_unread")), (QStringList{"2", "1", "0"}));
        QVERIFY(!FriendProxy(QStringLiteral("1004")).last_chat_time.value_or(QString()).isEmpty());
        QCOMPARE(GroupProxy(QStringLiteral("G1")).count_unread, 1);
        QCOMPARE(rowsOf(FriendProxy::TABLE_NAME), 3);

        // Opening a conversation stores 0 at once; the list shows the old count until reloaded.
        panel->friendlist->setCurrentIndex(panel->listFriend->index(0));
        panel->onFriendlistClicked();
        QCOMPARE(FriendProxy(QStringLiteral("1004")).count_unread, 0);
        // The model still says 2 while the table says 0. Code that needs the true count after
        // opening a conversation has to read the stored row.
        QCOMPARE(panel->listFriend->record(0).value(QStringLiteral("count_unread")).toInt(), 2);
        QCOMPARE(panel->currentState(), IndexView::chatMessageState);
        QCOMPARE(panel->lastState, IndexView::friendListState);
        chat::ChatMessage* open = panel->openedChatMessageView();
        QVERIFY(open);
        QCOMPARE(open->accountOrGroup_id, QStringLiteral("1004"));
        QCOMPARE(open->thumb, QStringLiteral("p/1004/t.jpg"));
        m_connection->dispatchEvent(message(QStringLiteral("1004")));
        // The conversation with 1004 is on screen, so this message counts as read and the stored
        // count stays 0.
        QCOMPARE(FriendProxy(QStringLiteral("1004")).count_unread, 0);

        // A reconnect keeps the conversation open, and its messages still count as read.
        m_connection->dispatchEvent(MorikConnectionEvent(MorikConnectionEvent::ON_CONNECTED));
        QCOMPARE(panel->currentState(), IndexView::chatMessageState);
        // Compares the pointers: the very same view must survive the reconnect, and not be
        // replaced by a new one for the same friend.
        QCOMPARE(panel->openedChatMessageView(), open);
        m_connection->dispatchEvent(message(QStringLiteral("1004")));
        QCOMPARE(FriendProxy(QStringLiteral("1004")).count_unread, 0);

        // A tab closes it: its messages count again.
        panel->indexTab->setCurrentIndex(panel->menuArray->index(1));
        panel->onTAbClicked();
        QCOMPARE(panel->currentState(), IndexView::groupListState);
        QVERIFY(!panel->openedChatMessageView());
        m_connection->dispatchEvent(message(QStringLiteral("1004")));
        // With the conversation closed, the same kind of message that was ignored above takes the
        // count from 0 to 1.
        QCOMPARE(FriendProxy(QStringLiteral("1004")).count_unread, 1);
    }

    // The rule under test is that the sender's address decides which row a presence may change.
    // The account id in the event is not enough, because it can name somebody else's row.
    void presencesActOnTheSendersRow()
    {
        storeFriend(QStringLiteral("1002"), QStringLiteral("Ben"));
        storeFriend(QStringLiteral("1003"), QStringLiteral("Carol"));
        storeGroup(QStringLiteral("G1"), QStringLiteral("Film club"));
        auto panel = signedInPanel(Failed, Failed);
        QVERIFY(fetchesAnswered(*panel));
        const QString profile = Api + QStringLiteral("users/account/profile/");

        // Ben's row is removed by an unfriend from carol only when it is carol's address.
        m_connection->dispatchEvent(presence(MorikPresenceEvent::typeUnFriend, QStringLiteral("carol@localhost/x"),
                                             QStringLiteral("1002"), QStringLiteral("Carol")));
        QVERIFY(FriendProxy().selectFriendFromAccountID(QStringLiteral("1002")));
        QVERIFY(!FriendProxy().selectFriendFromAccountID(QStringLiteral("1003")));
        QCOMPARE(column(panel->listFriend, QStringLiteral("account_id")), QStringList{"1002"});

        // An acceptance that names ben's id from another address changes nothing.
        m_connection->dispatchEvent(presence(MorikPresenceEvent::typeFriendAccept, QStringLiteral("eve@localhost"),
                                             QStringLiteral("1002"), QStringLiteral("Eve")));
        QCOMPARE(FriendProxy(QStringLiteral("1002")).full_name.value_or(QString()), QStringLiteral("Ben"));
        QCOMPARE(FriendProxy(QStringLiteral("1002")).account_service_name.value_or(QString()), QStringLiteral("ben@localhost"));
        // Gives a wrongly sent profile request time to arrive before the test checks that there is
        // none.
        QTest::qWait(100);
        QVERIFY(server().requestsTo(profile + QStringLiteral("1002")).isEmpty());

        // A real acceptance stores the friend and asks for its profile; the profile keeps
        // the stored count and picture.
        FriendProxy dan;
        dan.account_id = QStringLiteral("1005");
        // Set before the event is dispatched, since the acceptance itself triggers the profile
        // request. The answer leaves out the count and the picture on purpose.
        server().setAnswer(profile + QStringLiteral("1005"),
                           ok({{"account_id", "1005"}, {"full_name", "Dan D"}, {"account_service_name", "dan@localhost"}}));
        m_connection->dispatchEvent(presence(MorikPresenceEvent::typeFriendAccept, QStringLiteral("dan@localhost"),
                                             QStringLiteral("1005"), QStringLiteral("Dan")));
        QVERIFY(dan.selectFriendFromAccountID(QStringLiteral("1005")));
        QCOMPARE(dan.is_confirmed.value_or(QString()), QStringLiteral("1"));
        // Saved before the event loop runs again, so these values are in the table when the
        // profile arrives. If the profile overwrote the whole row, the 4 and "d.jpg" would be
        // lost.
        dan.count_unread = 4;
        dan.thumb = QStringLiteral("d.jpg");
        QVERIFY(dan.save().ok);
        // The acceptance has already stored the name "Dan", so waiting for "Dan D" makes sure the
        // profile itself has been merged.
        QVERIFY(QTest::qWaitFor([&] { return FriendProxy(QStringLiteral("1005")).full_name == QStringLiteral("Dan D"); }, 5000));
        const StandinRequest asked = server().lastRequestTo(profile + QStringLiteral("1005"));
        QCOMPARE(asked.query.queryItemValue(QStringLiteral("viewer_account_id")), QStringLiteral("1001"));
        QCOMPARE(asked.query.queryItemValue(QStringLiteral("reply_status")), QStringLiteral("accept"));
        QCOMPARE(FriendProxy(QStringLiteral("1005")).count_unread, 4);
        QCOMPARE(FriendProxy(QStringLiteral("1005")).thumb.value_or(QString()), QStringLiteral("d.jpg"));

        // A refusal from ben's address removes ben and says so for 2 s.
        m_connection->dispatchEvent(presence(MorikPresenceEvent::typeFriendReject, QStringLiteral("ben@localhost"),
                                             QStringLiteral("1002")));
        QVERIFY(!FriendProxy().selectFriendFromAccountID(QStringLiteral("1002")));
        QCOMPARE(panel->reminder->text(), QStringLiteral("Ben declined your invitation"));
        QCOMPARE(panel->reminder->timeOut(), ReminderView::TIMEOUT_DEFAULT);

        // Requests without an id, an account or a name store nothing.
        m_connection->dispatchEvent(presence(QString(), QStringLiteral("x@localhost"), QString(), QString()));
        m_connection->dispatchEvent(presence(MorikPresenceEvent::typeFriendRequest, QStringLiteral("x@localhost"),
                                             QStringLiteral("1006"), QStringLiteral("X"), QString()));
        QCOMPARE(rowsOf(InvitationProxy::TABLE_NAME), 0);

        // Group membership only for a group this account knows; a leave removes it.
        m_connection->dispatchEvent(groupEvent(MorikPresenceEvent::typeGroupInvitationAccept, QStringLiteral("G9")));
        QCOMPARE(rowsOf(GroupMemberProxy::TABLE_NAME), 0);
        m_connection->dispatchEvent(groupEvent(MorikPresenceEvent::typeGroupInvitationAccept, QStringLiteral("G1")));
        QCOMPARE(rowsOf(GroupMemberProxy::TABLE_NAME), 1);
        // Declining and leaving both show a message for the user. The member row is gone after the
        // leave.
        m_connection->dispatchEvent(groupEvent(MorikPresenceEvent::typeGroupInvitationReject, QStringLiteral("G1")));
        QCOMPARE(panel->reminder->text(), QStringLiteral("Carol declined to join the group"));
        m_connection->dispatchEvent(groupEvent(MorikPresenceEvent::typeGroupLeave, QStringLiteral("G1")));
        QCOMPARE(panel->reminder->text(), QStringLiteral("Carol has leave the group"));
        QCOMPARE(rowsOf(GroupMemberProxy::TABLE_NAME), 0);
    }

    // Takes one search result, Dora, through the whole exchange: not asked, asked, declined and
    // accepted. The row changes in place, without a new search.
    void searchAndAskForFriendship()
    {
        storeFriend(QStringLiteral("1002"), QStringLiteral("Ben"));
        auto panel = signedInPanel(ok({{"items", QJsonArray{QJsonObject{{"account_id", "1002"}, {"full_name", "Ben"}}}}}));
        QVERIFY(fetchesAnswered(*panel));
        panel->setCurrentState(IndexView::invitationState);
        // Choice 1 shows the search form in place of the list of invitations.
        panel->setInvitationChoice(1);
        QVERIFY(panel->requireList->isHidden());
        QVERIFY(!panel->textFrame->isHidden());
        // Three ways to be, or not be, a friend: 1002 is stored locally although the answer says
        // "0", 1003 is not stored but is confirmed by the answer, and 1004 has neither. The
        // expected already_friend values are therefore true, true, false.
        server().setAnswer(Search, ok({{"items", QJsonArray{
            QJsonObject{{"account_id", "1002"}, {"full_name", "Ben"}, {"is_confirmed", "0"}},
            QJsonObject{{"account_id", 1003}, {"full_name", "Carol"}, {"is_confirmed", "1"}},
            QJsonObject{{"account_id", "1004"}, {"full_name", "Dora"}}}}}));
        // The space checks that the search key survives being encoded into the query.
        panel->textInput_username->setText(QStringLiteral("o r"));
        panel->btnSearch->click();
        QCOMPARE(panel->reminder->text(), text("pleasewait"));
        QVERIFY(QTest::qWaitFor([&] { return panel->listFriendSearch->rowCount() == 3; }, 5000));
        QCOMPARE(panel->reminder->text(), QString());
        QCOMPARE(server().lastRequestTo(Search).query.queryItemValue(QStringLiteral("search_key")), QStringLiteral("o r"));
        QCOMPARE(server().lastRequestTo(Search).query.queryItemValue(QStringLiteral("limit")), QStringLiteral("0"));
        QCOMPARE(column(panel->listFriendSearch, QStringLiteral("already_friend")), (QStringList{"true", "true", "false"}));

        // A friend and a confirmed account send nothing; the others are asked.
        pressRowControl(panel->friendaddList, 0);
        pressRowControl(panel->friendaddList, 1);
        QTest::qWait(100);
        QVERIFY(server().requestsTo(AddFriend).isEmpty());
        server().setAnswer(AddFriend, Failed);
        pressRowControl(panel->friendaddList, 2);
        // The text is the message taken from the refusal itself, not a translated one.
        QVERIFY(QTest::qWaitFor([&] { return panel->reminder->text() == QLatin1String("no"); }, 5000));
        QCOMPARE(panel->reminder->timeOut(), ReminderView::TIMEOUT_DEFAULT);
        server().setAnswer(AddFriend, ok());
        pressRowControl(panel->friendaddList, 2);
        // After an accepted request is_confirmed is "0" and already_friend is true: the row stands
        // for a request awaiting its answer and no longer offers the add control.
        QVERIFY(QTest::qWaitFor([&] { return panel->listFriendSearch->record(2).value("is_confirmed") == "0"; }, 5000));
        QCOMPARE(server().lastRequestTo(AddFriend).fields.value(QStringLiteral("friend_account_id")), QStringLiteral("1004"));
        QCOMPARE(server().lastRequestTo(AddFriend).fields.value(QStringLiteral("auto_add")), QStringLiteral("0"));
        QCOMPARE(panel->listFriendSearch->record(2).value("already_friend").toBool(), true);

        // Dora declines: the add control again; then she accepts: a friend.
        m_connection->dispatchEvent(presence(MorikPresenceEvent::typeFriendReject, QStringLiteral("dora@localhost"),
                                             QStringLiteral("1004"), QStringLiteral("Dora")));
        QCOMPARE(panel->listFriendSearch->record(2).value("already_friend").toBool(), false);
        QCOMPARE(panel->listFriendSearch->record(2).value("is_confirmed").toString(), QStringLiteral("-1"));
        m_connection->dispatchEvent(presence(MorikPresenceEvent::typeFriendAccept, QStringLiteral("dora@localhost"),
                                             QStringLiteral("1004"), QStringLiteral("Dora")));
        QCOMPARE(panel->listFriendSearch->record(2).value("is_confirmed").toString(), QStringLiteral("1"));

        // A refused search keeps the results.
        server().setAnswer(Search, Failed);
        panel->inviteByUsername();
        // An empty reminder shows that the "please wait" text was taken away after the refusal
        // too.
        QVERIFY(QTest::qWaitFor([&] { return panel->reminder->text().isEmpty(); }, 5000));
        QCOMPARE(panel->listFriendSearch->rowCount(), 3);
    }

    // Works through four invitations from the top. An answered one disappears, so row 0 is a
    // different invitation at each step: Ben, Dan, G2 and then G3.
    void answeringInvitations()
    {
        storeGroup(QStringLiteral("G1"), QStringLiteral("Film club"));
        auto panel = signedInPanel(Failed, Failed);
        QVERIFY(fetchesAnswered(*panel));
        m_connection->dispatchEvent(presence(QString(), QStringLiteral("ben@localhost"), QStringLiteral("1002"),
                                             QStringLiteral("Ben"), QStringLiteral("n-1")));
        m_connection->dispatchEvent(presence(QString(), QStringLiteral("dan@localhost"), QStringLiteral("1005"),
                                             QStringLiteral("Dan"), QStringLiteral("n-2")));
        // G2 and G3 are not stored groups, yet their invitations are kept. An invitation, unlike a
        // membership event, does not need a group known to this account.
        m_connection->dispatchEvent(groupEvent(QString(), QStringLiteral("G2"), QStringLiteral("n-3")));
        m_connection->dispatchEvent(groupEvent(QString(), QStringLiteral("G3"), QStringLiteral("n-4")));
        QCOMPARE(panel->listRequire->rowCount(), 4);
        panel->setCurrentState(IndexView::invitationState);

        // A refused answer keeps the invitation.
        server().setAnswer(Reply, Failed);
        // The second number picks the control within the row: 0 accepts and 1 ignores.
        pressRowControl(panel->requireList, 0, 0);
        QVERIFY(QTest::qWaitFor([&] { return panel->reminder->text() == text("unabletoreplyinvitation"); }, 5000));
        // All four remain, so the same invitation can be answered again, as the next step does.
        QCOMPARE(panel->listRequire->rowCount(), 4);

        // Accepting stores the friend, then asks for the profile; the invitation goes.
        server().clearRequests();
        server().setAnswer(Reply, ok({{"account", QJsonObject{{"account_id", "1002"}, {"full_name", "Ben"},
                                                              {"account_service_name", "ben@localhost"}}}}));
        pressRowControl(panel->requireList, 0, 0);
        QVERIFY(QTest::qWaitFor([&] { return panel->listRequire->rowCount() == 3; }, 5000));
        QCOMPARE(server().lastRequestTo(Reply).fields.value(QStringLiteral("friend_account_id")), QStringLiteral("1002"));
        QCOMPARE(server().lastRequestTo(Reply).fields.value(QStringLiteral("status")), QStringLiteral("1"));
        QCOMPARE(FriendProxy(QStringLiteral("1002")).is_confirmed.value_or(QString()), QStringLiteral("1"));
        // The new friend is in the visible list as well as in the table, without a refresh by the
        // test.
        QCOMPARE(column(panel->listFriend, QStringLiteral("account_id")), QStringList{"1002"});
        QVERIFY(QTest::qWaitFor([&] { return server().requests().size() >= 2; }, 5000));
        QCOMPARE(server().requests().at(1).path, Api + QStringLiteral("users/account/profile/1002"));

        // Ignoring only removes the invitation.
        server().setAnswer(Reply, ok());
        pressRowControl(panel->requireList, 0, 1);
        QVERIFY(QTest::qWaitFor([&] { return panel->listRequire->rowCount() == 2; }, 5000));
        // An ignored invitation is reported to the server as status 2, where accepting sent 1.
        QCOMPARE(server().lastRequestTo(Reply).fields.value(QStringLiteral("status")), QStringLiteral("2"));
        QVERIFY(!FriendProxy().selectFriendFromAccountID(QStringLiteral("1005")));

        // A group acceptance without group_detail stores no group; with it, the group, whose
        // members the group pages fetch.
        GroupPagesProbe pages;
        panel->setGroupPages(&pages);
        server().setAnswer(GroupReply, ok());
        pressRowControl(panel->requireList, 0, 0);
        QVERIFY(QTest::qWaitFor([&] { return panel->listRequire->rowCount() == 1; }, 5000));
        QCOMPARE(server().lastRequestTo(GroupReply).fields.value(QStringLiteral("group_id")), QStringLiteral("G2"));
        QCOMPARE(server().lastRequestTo(GroupReply).fields.value(QStringLiteral("reply_status")), QStringLiteral("accept"));
        // The invitation is gone although no group was stored: the one row is still G1 from the
        // start of the test.
        QCOMPARE(rowsOf(GroupProxy::TABLE_NAME), 1);
        server().setAnswer(GroupReply, ok({{"group_detail", QJsonObject{{"group_id", "G3"}, {"group_title", "Quiz"},
                                                                         {"account_service_name", "g3@conference.localhost"}}}}));
        pressRowControl(panel->requireList, 0, 0);
        QVERIFY(QTest::qWaitFor([&] { return panel->listRequire->rowCount() == 0; }, 5000));
        QCOMPARE(GroupProxy(QStringLiteral("G3")).group_title.value_or(QString()), QStringLiteral("Quiz"));
        // The exact list shows that the acceptance without group_detail asked the group pages for
        // nothing.
        QCOMPARE(pages.calls, QStringList{"members G3"});
        QCOMPARE(column(panel->listGroup, QStringLiteral("group_id")), (QStringList{"G1", "G3"}));
        QCOMPARE(rowsOf(InvitationProxy::TABLE_NAME), 0);
    }

    // Nothing may reach the server until the question is answered with yes. The three rounds are
    // no, yes, and yes with a refusal.
    void unfriendAsksFirst()
    {
        storeFriend(QStringLiteral("1002"), QStringLiteral("Ben"));
        storeFriend(QStringLiteral("1003"), QStringLiteral("Carol"));
        auto panel = signedInPanel(Failed, Failed);
        QVERIFY(fetchesAnswered(*panel));
        panel->setCurrentState(IndexView::friendListState);
        const QString unfriend = Api + QStringLiteral("users/friend/unfriend/1001");
        server().setAnswer(unfriend, ok());
        pressRowControl(panel->friendlist, 0, 1);
        // This pointer is used again for the later rounds, which relies on the panel keeping one
        // alert dialog and reopening it.
        chat::AlertDialog* alert = panel->dialogs()->alertDialog();
        QVERIFY(alert && alert->isOpen());
        QCOMPARE(alert->message.value(), text("areyousure"));
        alert->btnNo->click();
        // Time for a request to arrive, so that the empty result below means something.
        QTest::qWait(100);
        QVERIFY(server().requestsTo(unfriend).isEmpty());

        pressRowControl(panel->friendlist, 0, 1);
        alert->btnYes->click();
        // Ben's row goes once the server has agreed. Carol moves up to row 0 and is the one
        // pressed in the next round.
        QVERIFY(QTest::qWaitFor([&] { return panel->listFriend->rowCount() == 1; }, 5000));
        QCOMPARE(server().lastRequestTo(unfriend).fields.value(QStringLiteral("friend_account_id")), QStringLiteral("1002"));
        QVERIFY(!FriendProxy().selectFriendFromAccountID(QStringLiteral("1002")));

        server().setAnswer(unfriend, Failed);
        pressRowControl(panel->friendlist, 0, 1);
        alert->btnYes->click();
        QVERIFY(QTest::qWaitFor([&] { return panel->reminder->text() == text("unabletoremovefriend"); }, 5000));
        // A refusal leaves Carol in the list, so the screen does not show a removal that the
        // server turned down.
        QCOMPARE(panel->listFriend->rowCount(), 1);
    }

    // The groups are listed as Film club (G1) in row 0 and Match night (G2) in row 1. Within a
    // row, control 0 opens the chat, 1 the group's home and 2 leaves the group.
    void groupRowsReachTheGroupPages()
    {
        storeGroup(QStringLiteral("G1"), QStringLiteral("Film club"));
        storeGroup(QStringLiteral("G2"), QStringLiteral("Match night"));
        auto panel = signedInPanel(Failed, Failed);
        QVERIFY(fetchesAnswered(*panel));
        GroupPagesProbe pages;
        // Lets the probe read the panel's lastState at the moment it is called.
        pages.panel = panel.get();
        panel->setGroupPages(&pages);
        QWidget form;
        // One widget serves two states, so it must stay visible when the panel goes from one to
        // the other.
        panel->setStatePage(IndexView::groupHomeState, &form);
        panel->setStatePage(IndexView::creategroupState, &form);
        QStringList entered;
        // Connected before the first change of state, so the complete sequence can be compared at
        // the end.
        connect(panel.get(), &IndexView::currentStateChanged, this, [&](const QString& s) { entered << s; });
        panel->setCurrentState(IndexView::groupListState);
        pressRowControl(panel->grouplist, 1, 1);
        pressRowControl(panel->grouplist, 0, 2);
        QCOMPARE(pages.calls, (QStringList{"home G2", "leave G1"}));
        // The panel has recorded the list it came from by the time the group pages are called, so
        // a page can rely on lastState for the way back.
        QCOMPARE(pages.lastStateSeen, IndexView::groupListState);
        panel->btnCreateGroup->click();
        QCOMPARE(pages.calls.last(), QStringLiteral("create "));
        // The chat control opens the group's conversation.
        pressRowControl(panel->grouplist, 1, 0);
        QCOMPARE(panel->openedChatMessageView()->accountOrGroup_id, QStringLiteral("G2"));
        QVERIFY(panel->openedChatMessageView()->isGroupChat);
        QCOMPARE(panel->lastState, IndexView::groupListState);
        // A hosted page shows in its states.
        panel->setCurrentState(IndexView::groupHomeState);
        QVERIFY(form.isVisible());
        panel->setCurrentState(IndexView::creategroupState);
        QVERIFY(form.isVisible());
        // Home, leave and create add no entries, because the panel leaves the change of state to
        // the group pages and the probe makes none.
        QCOMPARE(entered, (QStringList{"groupList", "chatMessage", "groupHome", "creategroup"}));
        // The page lives on the stack, so it is taken out of the panel's widgets before the two
        // are destroyed.
        form.setParent(nullptr);
    }

    // The same control does one of two things, depending on already_friend: it asks for friendship
    // or opens the conversation.
    void memberRowAsksOrOpens()
    {
        auto panel = signedInPanel(Failed, Failed);
        QVERIFY(fetchesAnswered(*panel));
        // The test never enters the member list's state, so it has to show and size the list
        // itself before a row can be pressed.
        panel->memberlist->show();
        panel->memberlist->resize(480, 400);
        // The flag comes once as the text "false" and once as a real bool, and both must be
        // understood. Testing only whether the text is empty would take "false" for a friend.
        panel->listGroupMembers->setRecords(
            {{{"account_id", "1003"}, {"full_name", "Carol"}, {"already_friend", "false"}},
             {{"account_id", "1002"}, {"full_name", "Ben"}, {"already_friend", true},
              {"account_service_name", "ben@localhost"}}});
        server().setAnswer(AddFriend, ok());
        pressRowControl(panel->memberlist, 0, 0);
        QVERIFY(QTest::qWaitFor([&] { return !server().requestsTo(AddFriend).isEmpty(); }, 5000));
        QCOMPARE(server().lastRequestTo(AddFriend).fields.value(QStringLiteral("friend_account_id")), QStringLiteral("1003"));
        pressRowControl(panel->memberlist, 1, 0);
        QCOMPARE(panel->currentState(), IndexView::chatMessageState);
        // lastState names the list that was pressed, although the panel was never in that state
        // here.
        QCOMPARE(panel->lastState, IndexView::memberListState);
        QCOMPARE(panel->openedChatMessageView()->accountOrGroup_id, QStringLiteral("1002"));
    }

    // Uses the real group pages in place of the probe, to check that both sides work on the same
    // two list widgets and that the panel's row controls still act there.
    void groupPagesListThePanelsMemberRows()
    {
        auto panel = signedInPanel(Failed, Failed);
        QVERIFY(fetchesAnswered(*panel));
        storeFriend(QStringLiteral("1002"), QStringLiteral("Ben"));
        storeFriend(QStringLiteral("1004"), QStringLiteral("Dewi"));
        storeFriend(QStringLiteral("1005"), QStringLiteral("Eko"));
        // The friends were stored after the panel's refresh, so the visible list has to be
        // reloaded to include them.
        panel->reloadFriendList();
        storeGroup(QStringLiteral("G1"), QStringLiteral("Film club"));
        // Carol is saved before Ben, so the order "Ben", "Carol" expected below comes from sorting
        // by name and not from the order of storing.
        for (const auto& [id, name, known] : {std::tuple{"1003", "Carol", "false"}, std::tuple{"1002", "Ben", "true"}}) {
            GroupMemberProxy m(QStringLiteral("G1"));
            m.account_id = QLatin1String(id);
            m.full_name = QLatin1String(name);
            m.account_service_name = QString::fromLatin1(name).toLower() + QStringLiteral("@localhost");
            m.already_friend = QLatin1String(known);
            QVERIFY(m.save().ok);
        }
        panel->attachGroupPages();
        auto* pages = qobject_cast<chat::GroupPages*>(panel->groupPages());
        QVERIFY(pages);
        QCOMPARE(pages->memberlist, panel->memberlist);
        QCOMPARE(pages->memberAddList, panel->memberAddList);
        // Has to be set before either page is shown, since the calls that show them take no group
        // id of their own.
        pages->selectedGroup = {{QStringLiteral("group_id"), QStringLiteral("G1")}};

        // The member list: the stored members by name, each row's own control.
        pages->showMemberList();
        QCOMPARE(panel->currentState(), IndexView::memberListState);
        QVERIFY(panel->memberlist->isVisible());
        QCOMPARE(column(panel->listGroupMembers, QStringLiteral("full_name")), (QStringList{"Ben", "Carol"}));
        server().setAnswer(AddFriend, ok());
        // Row 1 is Carol, who is not a friend, so the press sends a request. Row 0 is Ben, and
        // pressing him opens the conversation.
        pressRowControl(panel->memberlist, 1, 0);
        QVERIFY(QTest::qWaitFor([&] { return !server().requestsTo(AddFriend).isEmpty(); }, 5000));
        QCOMPARE(server().lastRequestTo(AddFriend).fields.value(QStringLiteral("friend_account_id")), QStringLiteral("1003"));
        pressRowControl(panel->memberlist, 0, 0);
        QCOMPARE(panel->currentState(), IndexView::chatMessageState);
        QCOMPARE(panel->lastState, IndexView::memberListState);
        QCOMPARE(panel->openedChatMessageView()->accountOrGroup_id, QStringLiteral("1002"));

        // The invite page: the friends who are not members, several chosen by their taps.
        pages->showInvitePage();
        QCOMPARE(panel->currentState(), IndexView::invitememberState);
        QVERIFY(panel->memberAddList->isVisible());
        // The stored friends are 1002, 1004 and 1005. Ben, 1002, is already a member, which leaves
        // the last two.
        QCOMPARE(column(panel->listAddMembers, QStringLiteral("account_id")), (QStringList{"1004", "1005"}));
        // The rows are tapped in reverse order on purpose, and the second tap must add to the
        // selection and not replace it. The layout is brought up to date first so that
        // visualRect() gives the row's real position.
        for (int row : {1, 0}) {
            panel->memberAddList->doItemsLayout();
            QTest::mouseClick(panel->memberAddList->viewport(), Qt::LeftButton, {},
                              panel->memberAddList->visualRect(panel->listAddMembers->index(row)).center());
        }
        QCOMPARE(panel->memberAddList->selectionModel()->selectedRows().size(), 2);
        const QString invite = Api + QStringLiteral("groups/invitation/invite/1001");
        server().setAnswer(invite, ok());
        pages->btnAddMembers->click();
        QVERIFY(QTest::qWaitFor([&] { return !server().requestsTo(invite).isEmpty(); }, 5000));
        // The brackets are percent-encoded and the key is repeated for each account. 1004 comes
        // first although it was tapped second, so the order is that of the rows.
        QVERIFY(server().lastRequestTo(invite).body.contains("invite_accounts%5B%5D=1004&invite_accounts%5B%5D=1005"));
    }

    // Checks that a history row carries enough to reopen its room, including whether it is a
    // group. The flag is stored as text: empty for a single chat, "true" for a group.
    void historyRowsOpenTheirRooms()
    {
        auto panel = signedInPanel(Failed, Failed);
        QVERIFY(fetchesAnswered(*panel));
        for (const auto& [room, account, name, group] :
             {std::tuple{"ben@localhost", "1002", "Ben", ""}, std::tuple{"g1@conference.localhost", "G1", "Film club", "true"}}) {
            ChatRoomProxy r;
            r.chat_room_id = QLatin1String(room);
            r.chat_room_account_id = QLatin1String(account);
            r.chat_room_name = QLatin1String(name);
            r.chat_is_group = QLatin1String(group);
            QVERIFY(r.save().ok);
        }
        // The rooms were stored after the panel was made, so entering this state has to read them
        // from the table.
        panel->setCurrentState(IndexView::chatListState);
        QVERIFY(panel->chatlist->isVisible());
        QCOMPARE(column(panel->listChatRoom, QStringLiteral("chat_room_name")), (QStringList{"Ben", "Film club"}));
        panel->chatlist->doItemsLayout();
        // A real click in the middle of the row, so the path from the mouse press to the opened
        // conversation is covered.
        QTest::mouseClick(panel->chatlist->viewport(), Qt::LeftButton, {},
                          panel->chatlist->visualRect(panel->listChatRoom->index(1)).center());
        QCOMPARE(panel->currentState(), IndexView::chatMessageState);
        QCOMPARE(panel->lastState, IndexView::chatListState);
        chat::ChatMessage* open = panel->openedChatMessageView();
        QVERIFY(open);
        QCOMPARE(open->accountOrGroup_id, QStringLiteral("G1"));
        QCOMPARE(open->account_service_name, QStringLiteral("g1@conference.localhost"));
        QVERIFY(open->isGroupChat);
    }

    // Fills tables, lists, the search field and an open conversation first, so that there is
    // something to clear in each of these places.
    void signOutWipesTheSocialChat()
    {
        storeFriend(QStringLiteral("1002"), QStringLiteral("Ben"));
        ChatMessageProxy m;
        m.chat_room_id = QStringLiteral("ben@localhost");
        m.chat_message_id = QStringLiteral("5");
        m.chat_type = QStringLiteral("text");
        m.chat_message_body = QStringLiteral("<body/>");
        m.account_id = QStringLiteral("1002");
        QVERIFY(m.save().ok);
        // The answer here is an accepted but empty friend list. Ben is missing from it, yet his
        // row stays in the table for the wipe to remove.
        auto panel = signedInPanel();
        QVERIFY(fetchesAnswered(*panel));
        panel->listFriendSearch->setRecords({{{"account_id", "1009"}}});
        panel->textInput_username->setText(QStringLiteral("ben"));
        panel->openChatMessage(QStringLiteral("1002"), QStringLiteral("ben@localhost"), QStringLiteral("Ben"));
        // Set by hand so that the change to NOT_LOGGED_IN at the end can be seen.
        MorikUserManager::getInstance()->loggedinStatus = MorikUserManager::LOGGED_IN;
        // The login form has removed the customer and the chat account before.
        UserActivity::getInstance()->saveCustomer(nullptr);
        MorikUserManager::getInstance()->saveMorikUser(nullptr);
        // Called with neither a customer nor a chat account stored, so the clean-up cannot depend
        // on asking who was signed in.
        panel->onCustomerLoggedOut();
        // Goes through the schema's own list of tables, so a table added there is covered without
        // changing this test.
        for (const QString& table : ChatSchema::tableNames())
            QCOMPARE(rowsOf(table), 0);
        QCOMPARE(panel->listFriend->rowCount(), 0);
        QCOMPARE(panel->listFriendSearch->rowCount(), 0);
        QVERIFY(panel->textInput_username->text().isEmpty());
        QCOMPARE(panel->currentState(), IndexView::publicChatState);
        QVERIFY(!panel->reconnectContainer->isHidden());
        QCOMPARE(MorikUserManager::getInstance()->loggedinStatus, MorikUserManager::NOT_LOGGED_IN);
        // The panel no longer listens to the connection.
        m_connection->dispatchEvent(presence(QString(), QStringLiteral("ben@localhost"), QStringLiteral("1002"),
                                             QStringLiteral("Ben"), QStringLiteral("n-1")));
        QCOMPARE(rowsOf(InvitationProxy::TABLE_NAME), 0);
        // Lets the event loop run for a moment before the check that the conversation is gone.
        QTest::qWait(10);
        QVERIFY(!panel->openedChatMessageView());
    }
};

// Provides a main() with a full application object, which the widgets need. The moc output is
// included after it because the Q_OBJECT classes are defined in this source file and not in a
// header.
QTEST_MAIN(TestChatPanel)
#include "tst_ChatPanel.moc"
