// The conversation view against prosody, the stand-in chat API settings and a real SQLite file.
#include "ChatConnectionFixture.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "TraceCapture.h"
#include "chat/config/APIService.h"
#include "chat/models/ChatMessageType.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/ChatMessageListItemRenderer.h"
#include "client/chat/ChatMessageListModel.h"
#include "client/chat/IndexView.h"
#include "client/components/PanelFrame.h"
#include "client/components/TextBox.h"
#include "foundation/manager/LanguageManager.h"

#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace chatconn;

namespace {
// Ana is the account the client under test logs in with; Ben and the room are the conversations
// that the tests open.
const QString Ana = QStringLiteral("ana@localhost");
const QString Ben = QStringLiteral("ben@localhost");
const QString Room1 = QStringLiteral("room1@conference.localhost");

// Writes a history row straight to the table, past the view and the connection. The body must have
// its id and type set, because both are dereferenced. A failed save ends this helper and marks the
// test as failed, but the caller runs on.
void storeRow(const QString& room, const QString& accountId, const QString& name,
              const ChatMessageBodyModelPtr& body)
{
    ChatMessageProxy row;
    row.chat_room_id = room;
    row.chat_message_id = *body->message_id;
    row.chat_type = *body->message_type;
    row.chat_message_body = body->toXML();
    row.account_id = accountId;
    row.account_name = name;
    // The timestamp is the same for each stored row, so the order the tests expect cannot come
    // from it.
    row.timestamp = QStringLiteral("1");
    QVERIFY(row.save().ok);
}

// Builds a stanza as a chat client would send it. There is no from attribute: the server stamps
// the real sender, so Carol's client can send one of these too, and then only the address tells
// the two apart.
XmppElement fromBen(const QString& to, const QString& type, const QString& id, const QString& text,
                    const QString& groupId = QString())
{
    XmppElement e(QStringLiteral("message"), XmppNs::Client);
    e.setAttribute(QStringLiteral("to"), to).setAttribute(QStringLiteral("type"), type).setAttribute(QStringLiteral("id"), id);
    // The body element carries a whole XML document as its text. The same id goes on the stanza
    // and into that document.
    e.appendChild(plain(QStringLiteral("body"), ChatMessageBodyModel::makeText(id, text)->toXML()));
    e.appendChild(plain(QStringLiteral("from_account_id"), QStringLiteral("1002")));
    e.appendChild(plain(QStringLiteral("from_account_name"), QStringLiteral("Ben")));
    if (!groupId.isEmpty())
        e.appendChild(plain(QStringLiteral("group_id"), groupId));
    return e;
}

// An item without a body gives an empty string, so a comparison fails with a readable message
// instead of a crash.
QString textOf(const ChatMessageItem& item)
{
    return item.chatMessageBody ? item.chatMessageBody->decodedText() : QString();
}
} // namespace

// The prosody server is shared by the whole run, while init() gives each test a new database,
// account manager and connection manager. A test stores its rows first, logs in with loginAna() if
// it needs the network, and then opens a view. Ben and Carol take part as bare clients made by
// peer(), so what the view sends and receives can be checked from the other side.
class TestConversation : public QObject
{
    Q_OBJECT

    ProsodyFixture m_server;
    // Members are destroyed in reverse order, so the connection manager goes before the accounts
    // it points to, and both go before the database.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<MorikUserManager> m_accounts;
    std::unique_ptr<ConnectionManager> m_manager;

    std::unique_ptr<ClientProbe> peer(const QString& user) { return chatconn::peer(m_server.port(), user); }

    // Reconnects Ana's client and gives the result as a bool, so that the caller's QVERIFY ends
    // the test on a timeout.
    bool loginAna()
    {
        bool up = false;
        m_manager->addEventListener(MorikConnectionEvent::ON_CONNECTED, [&](const Event&) { up = true; });
        m_manager->reconnect();
        // qWaitFor() keeps the event loop turning while it polls; without that the connected event
        // could not arrive.
        const bool ok = QTest::qWaitFor([&] { return up; }, 10000);
        // Leaves time for what follows a login, such as joining the stored groups' rooms, which
        // groupConversation() checks directly afterwards.
        QTest::qWait(300);
        return ok;
    }

    // The view has no parent, so the returned pointer is its sole owner. History is read while the
    // room is being set, so rows have to be stored before this call; ones stored later are not
    // picked up by it.
    std::unique_ptr<chat::ChatMessage> open(const QString& id, const QString& room, const QString& name,
                                            bool group = false)
    {
        auto view = std::make_unique<chat::ChatMessage>(m_manager.get());
        view->resize(600, 700);
        view->setChatRoomData(id, room, name, group);
        return view;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        // An empty string means the server started; anything else is the reason it did not, which
        // becomes the failure message.
        const QString failed = startServer(m_server, {QStringLiteral("ana"), QStringLiteral("ben"), QStringLiteral("carol")});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        Settings& s = Settings::instance();
        // thumbnailAddresses() depends on this domain: full addresses on it are accepted, those on
        // another host are not.
        s.set(QStringLiteral("chat/server_domain"), QStringLiteral("chat.example.test"));
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        m_db = std::make_unique<Database>();
        m_accounts = std::make_unique<MorikUserManager>();
        storeAccount(*m_accounts, QStringLiteral("ana"), QStringLiteral("1001"));
        // The manager keeps working with the account object it is given here, so the accounts must
        // exist first and outlive it.
        m_manager = std::make_unique<ConnectionManager>(m_accounts.get());
        storeFriend(QStringLiteral("ben"), QStringLiteral("1002"));
    }

    void cleanup()
    {
        // Takes the connection down while the accounts still exist, then destroys the manager
        // before them.
        m_manager->disconnect();
        m_manager.reset();
        m_accounts.reset();
        // Runs the event loop once more, so that deferred deletions are done before the next test
        // begins.
        QTest::qWait(50);
    }

    // Of the three stored rows the view must show two: Carol's belongs to another room. Ownership
    // follows the account id, 1002 for Ben's row and 1001 for Ana's.
    void historyThenIncoming()
    {
        storeRow(Ben, QStringLiteral("1002"), QStringLiteral("Ben"),
                 ChatMessageBodyModel::makeText(QStringLiteral("1"), QStringLiteral("hello ana")));
        storeRow(QStringLiteral("carol@localhost"), QStringLiteral("1003"), QStringLiteral("Carol"),
                 ChatMessageBodyModel::makeText(QStringLiteral("2"), QStringLiteral("other room")));
        storeRow(Ben, QStringLiteral("1001"), QStringLiteral("Ana"),
                 ChatMessageBodyModel::makeAudio(QStringLiteral("3"), QStringLiteral("v-9"), 75));
        QVERIFY(loginAna());
        auto view = open(QStringLiteral("1002"), Ben, QStringLiteral("Ben"));
        const auto& items = view->model()->items();
        QCOMPARE(items.size(), 2);
        QCOMPARE(textOf(items[0]), QStringLiteral("hello ana"));
        QVERIFY(!items[0].isOwn());
        QVERIFY(items[1].isOwn());
        // The length goes in as the number 75 and is kept in the body as text.
        QCOMPARE(*items[1].chatMessageBody->duration, QStringLiteral("75"));

        auto ben = peer(QStringLiteral("ben"));
        auto carol = peer(QStringLiteral("carol"));
        // This stanza names Ben as its author in its child elements, yet it comes from Carol's
        // address, so it must stay out of Ben's conversation.
        carol->client.sendStanza(fromBen(Ana, QStringLiteral("chat"), QStringLiteral("c1"), QStringLiteral("not here")));
        ben->client.sendStanza(fromBen(Ana, QStringLiteral("chat"), QStringLiteral("b1"), QStringLiteral("and now")));
        QVERIFY(QTest::qWaitFor([&] { return view->model()->rowCount() == 3; }, 5000));
        // Carol's message may arrive after Ben's. The count is taken again after a pause, so a
        // late fourth row would be noticed.
        QTest::qWait(200);
        QCOMPARE(view->model()->rowCount(), 3);
        QCOMPARE(textOf(view->model()->items().last()), QStringLiteral("and now"));

        // Once discarded, a view hears nothing more.
        view.reset();
        ben->client.sendStanza(fromBen(Ana, QStringLiteral("chat"), QStringLiteral("b2"), QStringLiteral("later")));
        // No view is left to look at. The wait lets the stanza arrive, so that a call into the
        // destroyed view would have its chance to crash the test.
        QTest::qWait(300);
    }

    void sendingStoresAndStamps()
    {
        QVERIFY(loginAna());
        auto ben = peer(QStringLiteral("ben"));
        auto view = open(QStringLiteral("1002"), Ben, QStringLiteral("Ben"));
        QSignalSpy alerts(view.get(), &chat::ChatMessage::alertRequested);
        view->onBtnSendClickHanlder(); // empty: nothing
        // Blanks count as text: they are sent untrimmed, and only a truly empty field is ignored.
        view->textInput_txt->setText(QStringLiteral("  "));
        view->onBtnSendClickHanlder();
        QCOMPARE(view->textInput_txt->text(), QString());
        QVERIFY(QTest::qWaitFor([&] { return !ben->messages.isEmpty(); }, 5000));
        ChatMessageBodyModel got;
        // Ben's first message being the two blanks also shows that the earlier click on the empty
        // field sent nothing.
        QVERIFY(got.setBody(ben->messages.first().body()));
        QCOMPARE(got.decodedText(), QStringLiteral("  "));
        QCOMPARE(ben->messages.first().type(), QStringLiteral("chat"));
        QCOMPARE(ben->messages.first().id(), *got.message_id);
        const auto rows = SqlDataManager::instance()->select(QStringLiteral("ChatMessages")).rows;
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("chat_room_id")).toString(), Ben);
        QCOMPARE(rows[0].value(QStringLiteral("account_id")).toString(), QStringLiteral("1001"));
        // What is stored must match what went over the wire, character for character.
        QCOMPARE(rows[0].value(QStringLiteral("chat_message_body")).toString(), ben->messages.first().body());
        // Constructing the proxy with an id reads that friend's row, so this sees the time written
        // by the send.
        FriendProxy friendRow(QStringLiteral("1002"));
        QVERIFY(!friendRow.last_chat_time.value_or(QString()).isEmpty());
        QCOMPARE(view->model()->rowCount(), 1);
        QVERIFY(alerts.isEmpty());

        // Without a connection: an alert, the text kept, nothing shown or stored.
        m_manager->disconnect();
        view->textInput_txt->setText(QStringLiteral("kept"));
        view->onBtnSendClickHanlder();
        // The spy was empty before the disconnect, so this single alert belongs to the failed
        // send.
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first().first().toString(),
                 LanguageManager::instance().getTranslation(QStringLiteral("unabletosendmessge")));
        QCOMPARE(view->textInput_txt->text(), QStringLiteral("kept"));
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(SqlDataManager::instance()->select(QStringLiteral("ChatMessages")).rows.size(), 1);
    }

    void groupConversation()
    {
        // The group has to be stored before the login, because the client joins the rooms of
        // stored groups at that point.
        storeGroup(QStringLiteral("G1"), Room1);
        QVERIFY(loginAna());
        auto ben = peer(QStringLiteral("ben"));
        // Ana's client joined the stored group's room at login, under her account id.
        QVERIFY(m_manager->isGroupRoom(Room1));
        // Ben's bare client knows nothing of groups, so it joins by hand, with his account id as
        // the nickname in the room.
        XmppElement p(QStringLiteral("presence"), XmppNs::Client);
        p.setAttribute(QStringLiteral("to"), Room1 + QStringLiteral("/1002"));
        p.appendChild(XmppElement(QStringLiteral("x"), QStringLiteral("http://jabber.org/protocol/muc")));
        ben->client.sendStanza(p);
        // A room answers a join with the presence of its occupants and then the newcomer's own,
        // which with Ana already inside makes at least two.
        QVERIFY(QTest::qWaitFor([&] { return ben->presences().size() >= 2; }, 5000));
        auto view = open(QStringLiteral("G1"), Room1, QStringLiteral("Film club"), true);
        QVERIFY(view->model()->isGroupChat);
        ben->client.sendStanza(fromBen(Room1, QStringLiteral("groupchat"), QStringLiteral("g1"), QStringLiteral("to all"), QStringLiteral("G1")));
        QVERIFY(QTest::qWaitFor([&] { return view->model()->rowCount() == 1; }, 5000));
        QCOMPARE(view->model()->items().first().account_name, QStringLiteral("Ben"));
        view->textInput_txt->setText(QStringLiteral("hi group"));
        view->onBtnSendClickHanlder();
        QVERIFY(QTest::qWaitFor([&] {
            // Ben also receives the room's copy of his own message, so the whole list is searched.
            // The text is compared in its encoded form, as it stands inside the body's XML.
            for (const auto& m : ben->messages)
                if (m.type() == QLatin1String("groupchat") && m.body().contains(ChatMessageBodyModel::encodeText(QStringLiteral("hi group"))))
                    return true;
            return false;
        }, 5000));
        QTest::qWait(200);
        // The own message shows once, from its sending (the room's echo carries no sender id).
        QCOMPARE(view->model()->rowCount(), 2);
        // A group send stamps the group's row, as a direct one stamps the friend's.
        GroupProxy group(QStringLiteral("G1"));
        QVERIFY(!group.last_chat_time.value_or(QString()).isEmpty());
    }

    void longHistoryShowsItsNewestRowsFirst()
    {
        // One transaction around the 450 inserts; otherwise SQLite would commit each row
        // separately, which is slow.
        SqlDataManager::instance()->doRawQuery(QStringLiteral("BEGIN"));
        for (int i = 0; i < 450; ++i)
            storeRow(Ben, QStringLiteral("1002"), QStringLiteral("Ben"),
                     ChatMessageBodyModel::makeText(QString::number(i), QStringLiteral("m%1").arg(i)));
        SqlDataManager::instance()->doRawQuery(QStringLiteral("COMMIT"));
        auto view = open(QStringLiteral("1002"), Ben, QStringLiteral("Ben"));
        // The list must be laid out for its scroll bar to have a range to move in. No login is
        // needed, as history comes from the database.
        view->show();
        chat::ChatMessageListModel* model = view->model();
        QCOMPARE(model->rowCount(), chat::ChatMessageListModel::PAGE);
        // rowCount() is what the list shows so far, historySize() the whole conversation.
        QCOMPARE(model->historySize(), 450);
        // Reads a row through the model's role instead of items(). The role hands out an untyped
        // pointer to the item, which is used at once and not kept.
        const auto textAt = [&](int row) {
            auto* item = static_cast<const ChatMessageItem*>(
                model->index(row).data(chat::ChatMessageListModel::ItemRole).value<const void*>());
            return textOf(*item);
        };
        QCOMPARE(textAt(model->rowCount() - 1), QStringLiteral("m449"));
        // At the top, the page before comes in above, twice, then the whole history is there.
        for (int shown : {400, 450}) {
            // The count is compared without a wait, so the page must load within this call. With
            // 200 rows at first, one page more gives 400 and the remaining 50 give 450.
            view->chatList->verticalScrollBar()->setValue(0);
            QCOMPARE(model->rowCount(), shown);
        }
        QCOMPARE(textAt(0), QStringLiteral("m0"));
        QCOMPARE(textAt(449), QStringLiteral("m449"));
        QCOMPARE(model->items().size(), 450);
    }

    void thumbnailAddresses_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Bare names are resolved against this folder. The size goes in before the last dot, so
        // a.b.png becomes a.b-100x100.png, and a name without a dot stays as it is.
        const QString root = APIService::PATH_MEDIA_MESSAGE_IMAGES_URL();
        QTest::newRow("name") << "abc.jpg" << root + QStringLiteral("abc-100x100.jpg");
        QTest::newRow("no dot") << "abc" << root + QStringLiteral("abc");
        // Slashes in a bare name are percent-encoded, so the value cannot lead out of the image
        // folder.
        QTest::newRow("a path stays one segment") << "../../x.jpg" << root + QStringLiteral("..%2F..%2Fx-100x100.jpg");
        QTest::newRow("the chat server") << "http://chat.example.test/m/a.b.png"
                                         << "http://chat.example.test/m/a.b-100x100.png";
        QTest::newRow("another host") << "http://elsewhere.example/a.png" << "";
        // The host matches here and the scheme does not, so both are checked. An empty result
        // means there is no picture to fetch.
        QTest::newRow("another scheme") << "file://chat.example.test/etc/a.png" << "";
        QTest::newRow("empty") << "" << "";
    }

    void thumbnailAddresses()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(chat::ChatMessageListItemRenderer::getResizedImageURL(value), expected);
    }

    // Produces a picture for people to look at and compares nothing. It is skipped unless an
    // output folder is set, and works offline from stored rows.
    void review()
    {
        const ReviewShot shot(QStringLiteral("chat"));
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        storeGroup(QStringLiteral("G1"), Room1);
        const auto text = [](const char* id, const QString& t) { return ChatMessageBodyModel::makeText(QLatin1String(id), t); };
        // The tags must appear as typed, which shows that message text is not treated as rich
        // text.
        storeRow(Room1, QStringLiteral("1002"), QStringLiteral("Ben"), text("1", QStringLiteral("Who is coming to the match on Saturday? <b>not bold</b>")));
        storeRow(Room1, QStringLiteral("1001"), QStringLiteral("Ana"), text("2", QStringLiteral("Me! I'll bring snacks.")));
        storeRow(Room1, QStringLiteral("1003"), QStringLiteral("Carol"), ChatMessageBodyModel::makeImage(QStringLiteral("3"), QStringLiteral("img-1.jpg")));
        // A video body is made from an audio one by changing its type and adding a thumbnail.
        auto video = ChatMessageBodyModel::makeAudio(QStringLiteral("4"), QStringLiteral("v-2"), 31);
        video->message_type = ChatMessageType::VIDEO;
        video->image_thumb = QStringLiteral("v-2.jpg");
        storeRow(Room1, QStringLiteral("1002"), QStringLiteral("Ben"), video);
        storeRow(Room1, QStringLiteral("1001"), QStringLiteral("Ana"), ChatMessageBodyModel::makeAudio(QStringLiteral("5"), QStringLiteral("v-3"), 75));
        storeRow(Room1, QStringLiteral("1003"), QStringLiteral("Carol"), text("6", QStringLiteral("See you all there 🙂")));
        ReviewBackdrop root;
        root.resize(1280, 720);
        // Declared after the backdrop, so it is destroyed first and leaves its parent before the
        // parent deletes its children.
        PanelFrame panel(&root);
        panel.setTitle(QStringLiteral("Chat"));
        panel.setGeometry(700, 20, 560, 680);
        chat::ChatMessage view(m_manager.get());
        panel.content()->addWidget(&view, 1);
        IndexView::fillPanel(&panel);
        view.setChatRoomData(QStringLiteral("G1"), Room1, QStringLiteral("Film club"), true);
        view.textInput_txt->setText(QStringLiteral("Great, see you"));
        root.show();
        shot.save(&root, QStringLiteral("conversation_group"));
        // The layout gave the view a parent. As the view lives on the stack, it is taken out again
        // so that no parent deletes it.
        view.setParent(nullptr);
    }
};

QTEST_MAIN(TestConversation)
#include "tst_Conversation.moc"
