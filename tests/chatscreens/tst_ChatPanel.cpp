// The chat panel's unread counting, conversation opening and sign-out wipe on a real SQLite file.
#include "chat/connection/ConnectionManager.h"
#include "chat/events/ChatMessageEvent.h"
#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/ChatMessageListModel.h"
#include "client/chat/IndexView.h"
#include "client/core/MainController.h"
#include "foundation/services/Config.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
ChatMessageEvent message(const QString& accountId, bool group = false)
{
    ChatMessageEvent e;
    e.accountID = accountId;
    e.isGroupChat = group;
    e.roomID = group ? QStringLiteral("g@conference.localhost") : QStringLiteral("ben@localhost");
    e.chatMessageBody = ChatMessageBodyModel::makeText(QStringLiteral("1"), QStringLiteral("hi"));
    return e;
}

int unreadOf(const QString& accountId)
{
    return FriendProxy(accountId).count_unread;
}
} // namespace

class TestChatPanel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        MainController::CHAT_MORIK_ENABLED = true;
        SqlDataManager* db = SqlDataManager::instance();
        db->setDocumentsFolder(m_dir.path());
        db->setVersionStore(std::make_shared<MemoryIntegerStore>());
    }

    void init()
    {
        SqlDataManager::instance()->connectDataBase(Config::APPS_ID);
        QVERIFY(ChatSchema::setUp());
        FriendProxy f;
        f.account_id = QStringLiteral("1002");
        f.account_service_name = QStringLiteral("ben@localhost");
        f.full_name = QStringLiteral("Ben");
        QVERIFY(f.save().ok);
        GroupProxy g;
        g.group_id = QStringLiteral("G1");
        g.account_service_name = QStringLiteral("g@conference.localhost");
        QVERIFY(g.save().ok);
    }

    void unreadCounts()
    {
        IndexView panel;
        ConnectionManager* c = ConnectionManager::getInstance();
        c->addEventListener(ChatMessageEvent::onNewMessage, &panel, &IndexView::onNewMessage);
        c->dispatchEvent(message(QStringLiteral("1002")));
        c->dispatchEvent(message(QStringLiteral("1002")));
        c->dispatchEvent(message(QString()));
        c->dispatchEvent(message(QStringLiteral("G1"), true));
        c->dispatchEvent(message(QStringLiteral("9999")));
        QCOMPARE(unreadOf(QStringLiteral("1002")), 2);
        QVERIFY(!FriendProxy(QStringLiteral("1002")).last_chat_time.value_or(QString()).isEmpty());
        QCOMPARE(GroupProxy(QStringLiteral("G1")).count_unread, 1);
        QCOMPARE(SqlDataManager::instance()->select(FriendProxy::TABLE_NAME).rows.size(), 1);

        // Opening the conversation clears its count; its messages then count for nothing.
        panel.openChatMessage(QStringLiteral("1002"), QStringLiteral("ben@localhost"), QStringLiteral("Ben"));
        QCOMPARE(unreadOf(QStringLiteral("1002")), 0);
        QCOMPARE(panel.currentState(), IndexView::chatMessageState);
        QVERIFY(panel.openedChatMessageView());
        QCOMPARE(panel.openedChatMessageView()->accountOrGroup_id, QStringLiteral("1002"));
        c->dispatchEvent(message(QStringLiteral("1002")));
        QCOMPARE(unreadOf(QStringLiteral("1002")), 0);
        QCOMPARE(panel.openedChatMessageView()->model()->rowCount(), 1);
        c->dispatchEvent(message(QStringLiteral("G1"), true));
        QCOMPARE(GroupProxy(QStringLiteral("G1")).count_unread, 2);
    }

    void signOutWipesTheSocialChat()
    {
        ChatMessageProxy m;
        m.chat_room_id = QStringLiteral("ben@localhost");
        m.chat_message_id = QStringLiteral("5");
        m.chat_type = QStringLiteral("text");
        m.chat_message_body = QStringLiteral("<body/>");
        m.account_id = QStringLiteral("1002");
        QVERIFY(m.save().ok);
        IndexView panel;
        panel.openChatMessage(QStringLiteral("1002"), QStringLiteral("ben@localhost"), QStringLiteral("Ben"));
        MorikUserManager::getInstance()->loggedinStatus = MorikUserManager::LOGGED_IN;
        panel.onCustomerLoggedOut();
        for (const QString& table : ChatSchema::tableNames())
            QCOMPARE(SqlDataManager::instance()->select(table).rows.size(), 0);
        QCOMPARE(panel.currentState(), IndexView::publicChatState);
        QCOMPARE(MorikUserManager::getInstance()->loggedinStatus, MorikUserManager::NOT_LOGGED_IN);
        QTest::qWait(10);
        QVERIFY(!panel.openedChatMessageView());
    }
};

QTEST_MAIN(TestChatPanel)
#include "tst_ChatPanel.moc"
