// The chat panel's list rows: what each shows of its record, the controls of the selected
// row, and review pictures of every tab and the invitation page.
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/proxy/local/InvitationProxy.h"
#include "client/chat/AddMemberListItemRenderer.h"
#include "client/chat/ChatListModel.h"
#include "client/chat/ChatRoomHistoryItemRenderer.h"
#include "client/chat/GroupPages.h"
#include "chat/proxy/local/ChatRoomProxy.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "client/chat/ChatTabItemRenderer.h"
#include "client/chat/FriendlistItemRenderer.h"
#include "client/chat/FriendsearchListItemRenderer.h"
#include "client/chat/GrouplistItemRenderer.h"
#include "client/chat/IndexView.h"
#include "client/chat/MemberListItemRenderer.h"
#include "client/chat/RequirelistItemRenderer.h"
#include "client/core/MainController.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Customer.h"
#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"
#include "foundation/user/UserActivity.h"

#include "StandinFixture.h"

#include <QListView>
#include <QTemporaryDir>
#include <QTest>

using namespace chat;

namespace {
// Expected strings go through the same lookup at run time, so a comparison follows whatever
// translation is loaded instead of fixed English words.
QString text(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}
} // namespace

// Qt Test calls the private slots in the order they are declared, except that initTestCase runs
// first wherever it stands. A slot ending in _data fills the table for the slot of the same name.
// The temporary folder is a member, so it lasts for the whole run and is removed with the test
// object.
class TestChatRows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Rooms with pictures of their own: each picture arrives, a later one does not drop the
    // one asked for before it.
    void roomPicturesAllArrive()
    {
        StandinFixture standin;
        QListView list;
        ChatRoomHistoryItemRenderer rows(nullptr, &list);
        QList<QVariantMap> rooms;
        for (const char* name : {"room-ben", "room-carol", "room-film-club"}) {
            QVariantMap room;
            const QString address = standin.baseUrl() + QStringLiteral("/media/thumbnail?id=") +
                                    QLatin1String(name) + QStringLiteral(".png&w=48");
            room.insert(QStringLiteral("chat_room_thumb"), address);
            rooms.append(room);
        }
        // The first pass asks for all three pictures without returning to the event loop in
        // between, so the requests are outstanding together. A null result is expected for each
        // because nothing can have arrived yet.
        for (const QVariantMap& room : std::as_const(rooms))
            QVERIFY(rows.thumbnail(room).isNull());
        // Counts by asking again with the same records; with one picture still outstanding it
        // returns 2.
        const auto arrived = [&] {
            int n = 0;
            for (const QVariantMap& room : std::as_const(rooms))
                n += rows.thumbnail(room).isNull() ? 0 : 1;
            return n;
        };
        // qWaitFor keeps the event loop turning, which network replies need, and gives up after
        // 5000 ms. The failure text counts afresh, for example "2 of the 3 pictures arrived".
        if (!QTest::qWaitFor([&] { return arrived() == int(rooms.size()); }, 5000))
            QFAIL(qPrintable(QStringLiteral("%1 of the %2 pictures arrived").arg(arrived()).arg(rooms.size())));
    }

    void initTestCase()
    {
        // These flags belong to the whole process and nothing here resets them, so they hold for
        // every test that follows.
        MainController::CHAT_MORIK_ENABLED = true;
        MainController::CHAT_PUBLIC_ENABLED = true;
        SqlDataManager* db = SqlDataManager::instance();
        // The folder has to be set before review() calls connectDataBase, so that the database is
        // opened in the temporary folder.
        db->setDocumentsFolder(m_dir.path());
        db->setVersionStore(std::make_shared<MemoryIntegerStore>());
        // No chat server: the panel's fetches fail at once and leave the stored rows.
        Settings::instance().set(QStringLiteral("chat/server_domain"), QStringLiteral("http://127.0.0.1:1"));
    }

    // One record feeds both badge functions, so each row shows where friends and groups differ.
    // QFETCH needs the stored type to match the column exactly; string literals streamed into a
    // row are stored as QString, which fits the two badge columns.
    void friendAndGroupBadges_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("friendBadge");
        QTest::addColumn<QString>("groupBadge");
        // An unconfirmed friend shows "P" even with 4 unread, while the group badge ignores
        // is_confirmed and shows the count.
        QTest::newRow("unread, pending") << QVariantMap{{"count_unread", 4}, {"is_confirmed", "0"}} << "P" << "4";
        QTest::newRow("unread, confirmed") << QVariantMap{{"count_unread", 2}, {"is_confirmed", "1"}} << "2" << "2";
        QTest::newRow("none, confirmed") << QVariantMap{{"count_unread", 0}, {"is_confirmed", "1"}} << "" << "";
        // A count stored as text works like a number, and a record without is_confirmed does not
        // count as pending.
        QTest::newRow("twelve as text") << QVariantMap{{"count_unread", "12"}} << "12" << "12";
        // A fraction is not cut down to 2; it gives no badge at all.
        QTest::newRow("not a whole number") << QVariantMap{{"count_unread", "2.5"}} << "" << "";
        QTest::newRow("missing fields") << QVariantMap{{"full_name", "Ana"}} << "" << "";
        QTest::newRow("pending only") << QVariantMap{{"is_confirmed", "0"}} << "P" << "";
    }

    void friendAndGroupBadges()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, friendBadge);
        QFETCH(QString, groupBadge);
        QCOMPARE(FriendlistItemRenderer::badgeText(record), friendBadge);
        QCOMPARE(GrouplistItemRenderer::badgeText(record), groupBadge);
    }

    // The sentence is the account name, a translated phrase and, for a group only, the group name,
    // joined by single spaces.
    void invitationSentence()
    {
        const QVariantMap group{{"invitation_type", "group"}, {"account_name", "Ben"}, {"group_name", "Film club"}};
        QCOMPARE(RequirelistItemRenderer::requireTitle(group),
                 QStringLiteral("Ben ") + text("invitetojoingroup") + QStringLiteral(" Film club"));
        // An empty invitation type must read as a friend request, just like the explicit "friend".
        for (const QString& type : {QStringLiteral("friend"), QString()}) {
            const QVariantMap friendAsk{{"invitation_type", type}, {"account_name", "Ben"}};
            QCOMPARE(RequirelistItemRenderer::requireTitle(friendAsk), QStringLiteral("Ben ") + text("wantstobeyourfriend"));
            QVERIFY(!RequirelistItemRenderer::isGroupInvitation(friendAsk));
        }
    }

    // The same records check the search row's caption and the member list's friend test, which
    // need not agree: a request still waiting counts as a friend in one and is captioned as
    // pending in the other.
    void searchCaptionAndMemberChoice_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("isFriend");
        QTest::newRow("stranger") << QVariantMap{{"already_friend", false}} << text("add") << false;
        QTest::newRow("friend") << QVariantMap{{"already_friend", true}, {"is_confirmed", "1"}} << text("friend") << true;
        // The caption here is a fixed word, not a translated one, so it is compared as a literal.
        QTest::newRow("asked") << QVariantMap{{"already_friend", true}, {"is_confirmed", "0"}} << "Pending" << true;
        // With already_friend false, the "-1" changes nothing: the row offers to add the person
        // again.
        QTest::newRow("declined") << QVariantMap{{"already_friend", false}, {"is_confirmed", "-1"}} << text("add") << false;
        QTest::newRow("friend as text") << QVariantMap{{"already_friend", "true"}} << text("friend") << true;
        // The text "false" must be read by its meaning; a plain test for a non-empty string would
        // turn this stranger into a friend.
        QTest::newRow("stranger as text") << QVariantMap{{"already_friend", "false"}} << text("add") << false;
    }

    void searchCaptionAndMemberChoice()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, caption);
        QFETCH(bool, isFriend);
        QCOMPARE(FriendsearchListItemRenderer::addTitle(record), caption);
        QCOMPARE(MemberListItemRenderer::isFriend(record), isFriend);
    }

    void tabShading()
    {
        // QCOMPARE compares doubles with a small relative tolerance, so these fractions need not
        // be bit-identical.
        QCOMPARE(ChatTabItemRenderer::headerAlpha(false, false), 0.3);
        QCOMPARE(ChatTabItemRenderer::headerAlpha(true, false), 0.6);
        QCOMPARE(ChatTabItemRenderer::headerAlpha(true, true), 0.6);
        QCOMPARE(ChatTabItemRenderer::title({{"label", "friend"}}), text("friend"));
    }

    void actionLineFollowsTheSelection()
    {
        // The model is declared before both views, so it outlives them.
        ChatListModel model;
        model.setRecords({{{"full_name", "Ana"}}, {{"full_name", "Ben"}}, {{"full_name", "Cy"}}});
        QListView view;
        view.setModel(&model);
        auto* renderer = new FriendlistItemRenderer(nullptr, &view);
        renderer->attach(&view);
        view.resize(400, 500);
        view.show();
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 400, 10);
        // The same option is passed before and after selecting, and its state is never changed, so
        // the renderer has to learn of the selection from the view it is attached to.
        const int plain = renderer->sizeHint(option, model.index(1)).height();
        view.selectionModel()->select(model.index(1), QItemSelectionModel::ClearAndSelect);
        QVERIFY(renderer->sizeHint(option, model.index(1)).height() > plain);
        QCOMPARE(renderer->actionRects(QRect(0, 0, 400, 100), model.record(1)).size(), 2);
        // Clearing must bring back the exact plain height, so no extra space stays behind on the
        // row.
        view.selectionModel()->clearSelection();
        QCOMPARE(renderer->sizeHint(option, model.index(1)).height(), plain);

        // Several entries of the add-member list are chosen at once.
        QListView members;
        // Both views share the model, but each has its own selection model, so choices here do not
        // touch the first list.
        members.setModel(&model);
        members.setSelectionMode(QAbstractItemView::MultiSelection);
        auto* add = new AddMemberListItemRenderer(nullptr, &members);
        add->attach(&members);
        QVERIFY(add->showsChosenMark());
        QVERIFY(add->actionCaptions(model.record(0)).isEmpty());
        // The Select flag adds to what is already chosen. Rows 0, 1 and 2 are selected, then row 1
        // is taken out, which leaves 2 rows.
        for (int i = 0; i < 3; ++i)
            members.selectionModel()->select(model.index(i), QItemSelectionModel::Select);
        members.selectionModel()->select(model.index(1), QItemSelectionModel::Deselect);
        QCOMPARE(members.selectionModel()->selectedRows().size(), 2);
    }

    // Fills the local tables, signs a customer in, then moves one panel through its states and
    // saves a picture after each. The steps build on one another: rows are saved before the panel
    // is created, and signing out comes last.
    void review()
    {
        const ReviewShot shot(QStringLiteral("chat"));
        // QSKIP returns from the function, so an ordinary run neither opens the database nor shows
        // the panel.
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        SqlDataManager::instance()->connectDataBase(Config::APPS_ID);
        QVERIFY(ChatSchema::setUp());
        // Each entry is id, name, unread count and confirmed flag. By the badge rules tested
        // above, Ben gets "3", Dewi gets "P" despite 1 unread, and the other two get none.
        const QList<std::tuple<QString, QString, int, QString>> friends{
            {"1002", "Ben Okafor", 3, "1"}, {"1003", "carla Diaz", 0, "1"},
            {"1004", "Dewi Lestari", 1, "0"}, {"1005", "Eko Prasetyo", 0, "1"}};
        for (const auto& [id, name, unread, confirmed] : friends) {
            FriendProxy f;
            f.account_id = id;
            f.full_name = name;
            f.count_unread = unread;
            f.is_confirmed = confirmed;
            QVERIFY(f.save().ok);
        }
        // The first group gets the badge "12" and the second none.
        for (const auto& [id, title, unread] : QList<std::tuple<QString, QString, int>>{
                 {"G1", "Film club", 12}, {"G2", "Match night", 0}}) {
            GroupProxy g;
            g.group_id = id;
            g.group_title = title;
            g.count_unread = unread;
            QVERIFY(g.save().ok);
        }
        InvitationProxy a;
        a.invitation_id = QStringLiteral("n1");
        a.account_name = QStringLiteral("Fajar");
        a.account_id = QStringLiteral("1006");
        a.invitation_type = QStringLiteral("friend");
        QVERIFY(a.save().ok);
        // A group invitation carries the group's name as well, since its sentence ends with it;
        // the friend request above leaves the group fields unset.
        InvitationProxy b;
        b.invitation_id = QStringLiteral("n2");
        b.account_name = QStringLiteral("Ben Okafor");
        b.account_id = QStringLiteral("1002");
        b.group_id = QStringLiteral("G7");
        b.group_name = QStringLiteral("Quiz team");
        b.invitation_type = QStringLiteral("group");
        QVERIFY(b.save().ok);

        auto customer = std::make_shared<Customer>();
        customer->customer_id = QStringLiteral("4711");
        UserActivity::getInstance()->saveCustomer(customer);
        auto account = std::make_shared<FriendModel>();
        account->account_id = QStringLiteral("1001");
        MorikUserManager::getInstance()->saveMorikUser(account);

        // The backdrop is declared before the panel because it is the panel's parent. In the
        // reverse order it would be destroyed first and try to delete a child that lives on the
        // stack.
        ReviewBackdrop root;
        root.resize(1280, 720);
        IndexView panel(&root);
        panel.setTitle(QStringLiteral("Chat"));
        // The panel ends at 800 + 460 = 1260 across and 20 + 680 = 700 down, leaving a margin of
        // 20 on the right and at the bottom of the 1280 by 720 backdrop.
        panel.setGeometry(800, 20, 460, 680);
        panel.show();
        root.show();
        // The position in this list is also the row in the tab menu, so the names must keep the
        // menu's order or pictures are saved under the wrong tab.
        const QStringList names{"tab_public", "tab_friends", "tab_groups", "tab_invitations"};
        for (int i = 0; i < names.size(); ++i) {
            panel.indexTab->setCurrentIndex(panel.menuArray->index(i));
            // Setting the current index from code does not emit a click, so the handler is called
            // directly.
            panel.onTAbClicked();
            // Rows are selected only after the tab has been switched, so the picture shows the
            // selected row's controls. The first tab is taken without a selection.
            if (i == 1) {
                panel.friendlist->setCurrentIndex(panel.listFriend->index(0));
                panel.friendlist->selectionModel()->select(panel.listFriend->index(0),
                                                           QItemSelectionModel::ClearAndSelect);
            }
            if (i == 2)
                panel.grouplist->selectionModel()->select(panel.listGroup->index(0),
                                                          QItemSelectionModel::ClearAndSelect);
            if (i == 3)
                panel.requireList->selectionModel()->select(panel.listRequire->index(1),
                                                            QItemSelectionModel::ClearAndSelect);
            shot.save(&root, names.at(i));
        }
        panel.setInvitationChoice(1);
        // The records go straight into the model, so no search request is needed. They cover the
        // three captions: friend, pending and add.
        panel.listFriendSearch->setRecords({{{"full_name", "Ben Okafor"}, {"already_friend", true}, {"is_confirmed", "1"}},
                                            {{"full_name", "Gita Sari"}, {"already_friend", true}, {"is_confirmed", "0"}},
                                            {{"full_name", "Hadi"}, {"already_friend", false}}});
        shot.save(&root, QStringLiteral("invitation_search"));

        // The group pages' member and invite lists, and the chat-room history.
        for (const auto& [id, name, known] : {std::tuple{"1002", "Ben Okafor", "true"}, std::tuple{"1007", "Intan", "false"},
                                              std::tuple{"1003", "carla Diaz", "true"}}) {
            // The flag is stored as text here, the form covered by the "as text" rows of the
            // caption table.
            GroupMemberProxy m(QStringLiteral("G1"));
            m.account_id = QLatin1String(id);
            m.full_name = QLatin1String(name);
            m.already_friend = QLatin1String(known);
            QVERIFY(m.save().ok);
        }
        panel.attachGroupPages();
        auto* pages = qobject_cast<chat::GroupPages*>(panel.groupPages());
        // A failed cast returns null, and QVERIFY leaves the function before the pointer is used.
        QVERIFY(pages);
        // showMemberList takes no argument, so the group is set first; its id matches the one the
        // members were saved under.
        pages->selectedGroup = {{QStringLiteral("group_id"), QStringLiteral("G1")}};
        pages->showMemberList();
        panel.memberlist->setCurrentIndex(panel.listGroupMembers->index(1));
        panel.memberlist->selectionModel()->select(panel.listGroupMembers->index(1), QItemSelectionModel::ClearAndSelect);
        shot.save(&root, QStringLiteral("group_members_panel"));
        pages->showInvitePage();
        // Select keeps the earlier choice, so both rows end up marked; ClearAndSelect would leave
        // only row 1.
        for (int row : {0, 1})
            panel.memberAddList->selectionModel()->select(panel.listAddMembers->index(row), QItemSelectionModel::Select);
        shot.save(&root, QStringLiteral("group_invite_panel"));
        // A room with one person has an empty group flag, and a group room has the text "true".
        for (const auto& [room, name, group] : {std::tuple{"ben@localhost", "Ben Okafor", ""},
                                                std::tuple{"g1@conference.localhost", "Film club", "true"}}) {
            ChatRoomProxy r;
            r.chat_room_id = QLatin1String(room);
            r.chat_room_name = QLatin1String(name);
            r.chat_is_group = QLatin1String(group);
            QVERIFY(r.save().ok);
        }
        panel.setCurrentState(IndexView::chatListState);
        shot.save(&root, QStringLiteral("chat_history"));
        panel.setCurrentState(IndexView::invitationState);
        panel.setWarningMessage(text("pleasewait"));
        // A null customer means signed out. The panel is refreshed afterwards so the picture shows
        // that state, and the customer stays null from here on.
        UserActivity::getInstance()->saveCustomer(nullptr);
        panel.reFreshChatView();
        shot.save(&root, QStringLiteral("signed_out"));
    }
};

// Supplies main(), which creates the application object and runs the slots. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestChatRows)
#include "tst_ChatRows.moc"
