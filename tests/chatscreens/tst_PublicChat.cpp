// The public chat against the stand-in service over real HTTP.
#include "EventRecorder.h"
#include "LayoutCheck.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "StandinFixture.h"
#include "client/chat/Chat.h"
#include "client/chat/IndexView.h"
#include "client/chat/ChatPublicListModel.h"
#include "client/components/PanelFrame.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"

#include <QLabel>
#include <QListView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>

namespace {
// Gives the full request path for one chat operation, so path("getTime") is "/api/chat/getTime".
// The tests use it both to program answers and, in last(), to find requests by exact string
// comparison.
QString path(const char* op)
{
    // The client writes "//api/..." (the root ends with "/"); the server reads one slash.
    return QStringLiteral("/api/chat/") + QLatin1String(op);
}

// Expected warnings are looked up by key instead of being written out, so the comparison in
// checks() holds for whichever language is loaded.
QString tr_(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}

// Builds one chat line as a JSON object. The arguments go in without JSON escaping, so ids and
// texts given here must not contain quotes or backslashes.
QByteArray line(const QString& id, const QString& account, const QString& date, const QString& text)
{
    // The arg() overload with several strings replaces all markers in one pass, so a "%1" inside
    // the text stays as it is.
    return QStringLiteral(R"({"chat_id":"%1","account_id":"%2","display_name":"Name %2","chat_date":"%3","message":"%4"})")
        .arg(id, account, date, text)
        .toUtf8();
}

// Wraps lines in the reply shape the list requests use. With no lines and the default code it
// yields {"rcode":"OK","list":[]}, a successful answer with nothing new; another rcode makes the
// same body a refusal.
QByteArray answer(const QList<QByteArray>& lines, const char* rcode = "OK")
{
    QByteArray list;
    // The comma goes in front of every line but the first, so the array has no trailing comma.
    for (const QByteArray& l : lines)
        list += (list.isEmpty() ? "" : ",") + l;
    return "{\"rcode\":\"" + QByteArray(rcode) + "\",\"list\":[" + list + "]}";
}

// A channel with just the two fields these tests depend on. By the rows of checks_data(), types 2,
// 7 and 8 allow the chat and 3 is refused.
ChannelPtr channel(const QString& id, int type)
{
    auto c = std::make_shared<Channel>(QJsonValue(QJsonObject{}));
    c->channel_id = id;
    c->channel_type_id = type;
    return c;
}

// Replaces the customer in the UserActivity singleton. The default id matters: sending() expects
// "c-77" in the request fields.
void signIn(const QString& customerId = QStringLiteral("c-77"))
{
    auto customer = std::make_shared<Customer>();
    customer->customer_id = customerId;
    UserActivity::getInstance()->saveCustomer(customer);
}
} // namespace

class TestPublicChat : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Owned here even when a test puts it into a panel. Such a test has to take it out of its
    // parent before that parent is destroyed, or the widget would be deleted twice.
    std::unique_ptr<chat::Chat> m_chat;
    // Read by the callback from init() each time the chat asks, so a test can change it while the
    // timer runs.
    bool m_onScreen = true;

    StandinServer& server() { return m_standin->server(); }

    // The operation names in order of arrival, with "/api/chat/getTime" shortened to "getTime".
    // Tests check both the order and the count.
    QStringList paths() const
    {
        QStringList out;
        for (const StandinRequest& r : m_standin->server().requests())
            out << r.path.section(QLatin1Char('/'), -1);
        return out;
    }
    // Searches from the newest request backwards and returns null if there is none, so callers
    // first wait until the request has arrived. The pointer refers to the server's own entry: read
    // it before the event loop runs again or the requests are cleared.
    const StandinRequest* last(const char* op) const
    {
        const auto& all = m_standin->server().requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == path(op))
                return &*it;
        return nullptr;
    }
    int groups() const { return m_chat->model()->rowCount(); }
    // Number of lines in each group, in model order. This shows how lines were joined, which the
    // bare row count cannot.
    QList<int> groupSizes() const
    {
        QList<int> sizes;
        for (const auto& g : m_chat->model()->groups())
            sizes << int(g->listChat.value().size());
        return sizes;
    }

private Q_SLOTS:
    // These flags are static and hold for all tests, so a test that changes one has to put it
    // back, as checks() does.
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        MainController::CHAT_PUBLIC_ENABLED = true;
        MainController::isVirtualKeyboard = false;
    }

    // Signs in and picks a channel of type 2 before the widget exists, so each test starts from a
    // state in which the chat is allowed. The 40 ms interval lets several polls happen within a
    // short wait.
    void init()
    {
        m_standin->reset();
        signIn();
        UserActivity::getInstance()->saveLastViewed(channel(QStringLiteral("101"), 2));
        m_chat = std::make_unique<chat::Chat>();
        m_chat->resize(420, 600);
        m_chat->minuteTimer.setInterval(40);
        m_onScreen = true;
        m_chat->setOnScreenCheck([this] { return m_onScreen; });
    }

    // The widget goes first, which ends its timer, so no new request can start during the wait.
    void cleanup()
    {
        m_chat.reset();
        // Requests already on their way reach the stand-in before the next test resets it.
        QTest::qWait(100);
    }

    // Two columns use "-" as a marker. As customer id it means no customer at all, while "" is a
    // customer whose id is empty; both must ask for a login. As warning it means the chat stays
    // silent and sends nothing, while "" means the chat is usable.
    void checks_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("customerId"); // "-" for none
        QTest::addColumn<int>("channelType");   // 0 for no channel
        QTest::addColumn<QString>("warning");   // "" for valid
        QTest::newRow("public chat off") << false << "c-1" << 2 << "-";
        QTest::newRow("signed out") << true << "-" << 2 << tr_("pleaselogin");
        QTest::newRow("empty customer id") << true << "" << 2 << tr_("pleaselogin");
        QTest::newRow("no channel") << true << "c-1" << 0 << tr_("pleaseselectchannel");
        QTest::newRow("video on demand") << true << "c-1" << 3 << tr_("chatnotavailableforvod");
        QTest::newRow("live") << true << "c-1" << 2 << "";
        QTest::newRow("radio") << true << "c-1" << 7 << "";
        QTest::newRow("camera") << true << "c-1" << 8 << "";
    }

    // Each row tries both ways to cause traffic, enabling the chat and sending a message, and then
    // checks the warning, the input area and the recorded requests.
    void checks()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, customerId);
        QFETCH(int, channelType);
        QFETCH(QString, warning);
        MainController::CHAT_PUBLIC_ENABLED = enabled;
        if (customerId == QLatin1String("-"))
            UserActivity::getInstance()->saveCustomer(nullptr);
        else
            signIn(customerId);
        UserActivity::getInstance()->saveLastViewed(channelType ? channel(QStringLiteral("101"), channelType) : nullptr);
        m_chat->show();
        // A text to send, which also shows that a refused send leaves the box untouched.
        m_chat->textInput_txt->setText(QStringLiteral("kept"));
        m_chat->chatEnable();
        m_chat->sendMsg();
        // Long enough for about three timer ticks, so a request that should not happen would be
        // recorded by now.
        QTest::qWait(150);
        // Restored before the checks, because a failing QVERIFY returns from the function and
        // would leave the chat off for the tests that follow.
        MainController::CHAT_PUBLIC_ENABLED = true;
        if (warning == QLatin1String("-")) {
            QVERIFY(m_chat->warning_container->isHidden());
            QVERIFY(server().requests().isEmpty());
        } else if (warning.isEmpty()) {
            // A usable chat asks for the time because of chatEnable() and posts because of
            // sendMsg(), although no answer had been handled between the two calls.
            QVERIFY(m_chat->warning_container->isHidden());
            QVERIFY(!m_chat->textFrame->isHidden());
            QVERIFY(paths().contains(QStringLiteral("getTime")));
            QVERIFY(paths().contains(QStringLiteral("addChat")));
        } else {
            QVERIFY(!m_chat->warning_container->isHidden());
            QCOMPARE(m_chat->label_alert->text(), warning);
            QVERIFY(m_chat->textFrame->isHidden());
            QVERIFY(m_chat->channel_id.isEmpty());
            QVERIFY(server().requests().isEmpty());
            QCOMPARE(m_chat->textInput_txt->text(), QStringLiteral("kept"));
        }
    }

    // Follows the polling chain: getTime gives the start date, lastChat the history from there,
    // and listChat then repeats with the date of the newest line held.
    void pollsAndGroupsLines()
    {
        server().setAnswer(path("getTime"), R"({"serverTime":"2026-12-28 20:00:00"})");
        server().setAnswer(path("lastChat"),
                           answer({line("1", "a", "2026-12-28 21:00:00", "one"),
                                   line("2", "a", "2026-12-28 21:01:00", "two"),
                                   line("3", "b", "2026-12-28 21:02:00", "other"),
                                   line("4", "b", "2026-12-29 07:00:00", "next day")}));
        // One new line, then a refusal, then an empty success. Polling has to go on through the
        // refusal.
        server().setAnswerSequence(path("listChat"),
                                   {answer({line("5", "b", "2026-12-29 07:05:00", "same day")}),
                                    answer({}, "FAILED"), answer({})});
        m_chat->chatEnable();
        // The third listChat goes out after the refused answer, so its date shows that the refusal
        // did not move the starting point.
        QVERIFY(QTest::qWaitFor([&] { return paths().count(QStringLiteral("listChat")) >= 3; }, 5000));
        QCOMPARE(paths().mid(0, 3), (QStringList{QStringLiteral("getTime"), QStringLiteral("lastChat"),
                                                 QStringLiteral("listChat")}));
        const StandinRequest* history = &server().requests()[1];
        // The channel id travels as session_id, and the date is the server's time, not the local
        // clock.
        QCOMPARE(history->fields.value(QStringLiteral("session_id")), QStringLiteral("101"));
        QCOMPARE(history->fields.value(QStringLiteral("chat_date")), QStringLiteral("2026-12-28 20:00:00"));
        QVERIFY(!history->header("authorization").isEmpty());
        // Groups by sender and day; the new line of the same sender and day joins the last.
        QCOMPARE(groupSizes(), (QList<int>{2, 1, 2}));
        QCOMPARE(server().requests()[2].fields.value(QStringLiteral("chat_date")), QStringLiteral("2026-12-29 07:00:00"));
        QCOMPARE(last("listChat")->fields.value(QStringLiteral("chat_date")), QStringLiteral("2026-12-29 07:05:00"));
        QCOMPARE(m_chat->chatChache.size(), 1);

        // Another channel empties the list; coming back asks no server time again.
        server().clearRequests();
        UserActivity::getInstance()->saveLastViewed(channel(QStringLiteral("102"), 7));
        m_chat->chatEnable();
        // Checked without running the event loop in between, so chatEnable() itself must empty the
        // list, not a later answer.
        QCOMPARE(groups(), 0);
        QVERIFY(QTest::qWaitFor([&] { return paths().contains(QStringLiteral("lastChat")); }, 5000));
        server().clearRequests();
        UserActivity::getInstance()->saveLastViewed(channel(QStringLiteral("101"), 2));
        m_chat->chatEnable();
        QVERIFY(QTest::qWaitFor([&] { return paths().contains(QStringLiteral("lastChat")); }, 5000));
        QCOMPARE(paths().first(), QStringLiteral("lastChat"));
        // Back on the first channel the history is asked for from the original server time, not
        // from 07:05, since the list was emptied and has to be filled again.
        QCOMPARE(last("lastChat")->fields.value(QStringLiteral("chat_date")), QStringLiteral("2026-12-28 20:00:00"));
        QVERIFY(QTest::qWaitFor([&] { return groups() == 3; }, 5000));
    }

    // The timer keeps running off screen and only the requests are held back, which is why nothing
    // has to restart it later. The 300 ms cover about seven ticks.
    void offScreenSendsNothing()
    {
        m_onScreen = false;
        m_chat->chatEnable();
        QTest::qWait(300);
        QVERIFY(m_chat->minuteTimer.isActive());
        QVERIFY(server().requests().isEmpty());
        // Back on screen, the next tick fetches.
        m_onScreen = true;
        QVERIFY(QTest::qWaitFor([&] { return paths().contains(QStringLiteral("getTime")); }, 2000));
    }

    // The first answer has an empty serverTime and the second lacks the field. Each must raise one
    // HTTP_ERROR and lead to another getTime, and lastChat may follow only the third answer.
    void aServerTimeWithoutTimeIsAFailure()
    {
        EventRecorder errors(*m_chat, chat::Chat::HTTP_ERROR, [](const Event& e) { return e.type(); });
        server().setAnswerSequence(path("getTime"), {R"({"serverTime":""})", R"({"rcode":"OK"})",
                                                     R"({"serverTime":"2026-12-28 20:00:00"})"});
        m_chat->chatEnable();
        QVERIFY(QTest::qWaitFor([&] { return paths().contains(QStringLiteral("lastChat")); }, 5000));
        QCOMPARE(paths().mid(0, 4), (QStringList{QStringLiteral("getTime"), QStringLiteral("getTime"),
                                                 QStringLiteral("getTime"), QStringLiteral("lastChat")}));
        QCOMPARE(errors.texts.size(), 2);
        // The single entry comes from the good answer; the two failures must not be remembered as
        // a time.
        QCOMPARE(m_chat->chatChache.size(), 1);
        // Once the chat has recovered, no message may stay in the reminder.
        QVERIFY(QTest::qWaitFor([&] { return m_chat->reminder->text().isEmpty(); }, 5000));
    }

    void sending()
    {
        m_chat->chatEnable();
        QTest::qWait(100);
        server().clearRequests();
        // The box is still empty here, so this call must send nothing; the count of one addChat
        // below proves it.
        m_chat->sendMsg();
        m_chat->textInput_txt->setText(QStringLiteral("Hello, <b>all</b>"));
        m_chat->sendMsg();
        // The box is emptied at once, before the server has answered.
        QCOMPARE(m_chat->textInput_txt->text(), QString());
        QVERIFY(QTest::qWaitFor([&] { return last("addChat") != nullptr; }, 5000));
        QCOMPARE(paths().count(QStringLiteral("addChat")), 1);
        const StandinRequest* sent = last("addChat");
        QCOMPARE(sent->fields.value(QStringLiteral("message")), QStringLiteral("Hello, <b>all</b>"));
        QCOMPARE(sent->fields.value(QStringLiteral("session_id")), QStringLiteral("101"));
        QCOMPARE(sent->fields.value(QStringLiteral("account_id")), QStringLiteral("c-77"));
        QCOMPARE(sent->fields.value(QStringLiteral("customer_id")), QStringLiteral("c-77"));
        QTest::qWait(100);
        QCOMPARE(m_chat->textInput_txt->text(), QString());
        QCOMPARE(groups(), 3); // the line comes back only with a later answer

        // A failed send gives the text back.
        EventRecorder errors(*m_chat, chat::Chat::HTTP_ERROR, [](const Event& e) { return e.type(); });
        // sendMsg() empties the box first, so text found in it afterwards can only have been put
        // back by the failure.
        for (const StandinBehaviour& b : {StandinBehaviour{500}, StandinBehaviour{0, true}}) {
            server().setBehaviour(path("addChat"), b);
            m_chat->textInput_txt->setText(QStringLiteral("lost?"));
            m_chat->sendMsg();
            QVERIFY(QTest::qWaitFor([&] { return !m_chat->textInput_txt->text().isEmpty(); }, 5000));
            QCOMPARE(m_chat->textInput_txt->text(), QStringLiteral("lost?"));
        }
        // Without this the last failure would still apply, and the refusal below would not be
        // tested by its rcode alone.
        server().clearBehaviours();
        server().setAnswer(path("addChat"), R"({"rcode":"FAILED"})");
        m_chat->textInput_txt->setText(QStringLiteral("refused"));
        m_chat->sendMsg();
        QVERIFY(QTest::qWaitFor([&] { return !m_chat->textInput_txt->text().isEmpty(); }, 5000));
        // Two failed requests and one refused answer, each reported once.
        QCOMPARE(errors.texts.size(), 3);
    }

    // clearChat() is called when the request has reached the server but its answer is held for 300
    // ms. Waiting 600 ms lets that answer arrive; it must neither fill the list nor start polling
    // again.
    void answersAfterClearChatAreDropped()
    {
        StandinBehaviour slow;
        slow.delayMs = 300;
        server().setBehaviour(path("lastChat"), slow);
        m_chat->chatEnable();
        QVERIFY(QTest::qWaitFor([&] { return paths().contains(QStringLiteral("lastChat")); }, 5000));
        m_chat->clearChat();
        QTest::qWait(600);
        QCOMPARE(groups(), 0);
        QVERIFY(!m_chat->minuteTimer.isActive());
        QCOMPARE(paths().count(QStringLiteral("listChat")), 0);
    }

    // Rows wrap at the width the list shows, whatever comes first: lines that arrive before
    // the list shows, lines enough for the scroll bar, a narrower list, a new font size.
    void rowsFollowTheVisibleWidth()
    {
        // The test keeps its own pointer to the shared settings object, so the font size can be
        // changed further down while the list is showing.
        const AppsPtr apps = std::make_shared<Apps>();
        apps->font_size = 26;
        AppsServices::getInstance()->apps = apps;
        const QString words = QStringLiteral("a long line about the match that wraps over several lines of the row");
        QList<QByteArray> first, more;
        // The sender alternates between 0 and 1, so no two neighbouring lines join and every line
        // is a group: 3 groups at first, 12 with the later lines.
        for (int i = 0; i < 3; ++i)
            first << line(QString::number(i), QString::number(i % 2), QStringLiteral("2026-12-28 21:0%1:00").arg(i), words);
        for (int i = 3; i < 12; ++i)
            more << line(QString::number(i), QString::number(i % 2), QStringLiteral("2026-12-28 21:%1:00").arg(i + 10), words);
        server().setAnswer(path("getTime"), R"({"serverTime":"2026-12-28 20:00:00"})");
        server().setAnswer(path("lastChat"), answer(first));
        server().setAnswer(path("listChat"), answer({}));

        QWidget panel;
        auto* column = new QVBoxLayout(&panel);
        column->addWidget(m_chat.get());
        // Declared after the panel and so run before the panel is destroyed, also when a check
        // fails early. It takes the widget out of the panel, which would otherwise delete it as a
        // child while m_chat still owns it.
        const auto restore = qScopeGuard([&] {
            m_chat->setParent(nullptr);
            AppsServices::getInstance()->apps.reset();
        });
        QListView* list = m_chat->chatMessageList;
        // The first lines come while the panel is not on screen yet.
        m_chat->chatEnable();
        QTRY_COMPARE_WITH_TIMEOUT(groups(), 3, 5000);
        panel.resize(420, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // An empty string means no row is off the visible width; otherwise the text appears in the
        // failure message.
        QTRY_COMPARE(LayoutCheck::rowsOffTheVisibleWidth(list), QString());
        // Lines enough for the scroll bar, which takes its width from the rows' width.
        server().setAnswerSequence(path("listChat"), {answer(more), answer({})});
        QTRY_COMPARE_WITH_TIMEOUT(groups(), 12, 5000);
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        QTRY_COMPARE(LayoutCheck::rowsOffTheVisibleWidth(list), QString());
        // Narrower, the height unchanged.
        const int height = list->height();
        panel.resize(300, 600);
        // Waiting for the exact width, 22 less than the panel, makes sure the new layout is in
        // place before the height is compared.
        QTRY_COMPARE(list->width(), 278);
        QCOMPARE(list->height(), height);
        QTRY_COMPARE(LayoutCheck::rowsOffTheVisibleWidth(list), QString());
        // A smaller font size chosen in the settings.
        apps->font_size = 14;
        QTRY_COMPARE(LayoutCheck::rowsOffTheVisibleWidth(list), QString());
    }

    // Produces pictures for a person to look at, one of the working chat and one with the warning,
    // and is skipped unless an output place is set.
    void review()
    {
        const ReviewShot shot(QStringLiteral("chat"));
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        ReviewBackdrop root;
        root.resize(1280, 720);
        // In its panel, as the chat panel holds it.
        PanelFrame panel(&root);
        panel.setTitle(QStringLiteral("Chat"));
        panel.setGeometry(840, 20, 420, 680);
        panel.content()->addWidget(m_chat.get(), 1);
        IndexView::fillPanel(&panel);
        // With a minute between ticks no poll disturbs the pictures. The history must still arrive
        // within five seconds, so the first requests cannot depend on a tick.
        m_chat->minuteTimer.setInterval(60000);
        m_chat->chatEnable();
        QVERIFY(QTest::qWaitFor([&] { return groups() == 3; }, 5000));
        m_chat->textInput_txt->setText(QStringLiteral("See you at half time"));
        root.show();
        shot.save(&root, QStringLiteral("public_chat"));
        // Type 3 is refused by the chat, which gives the second picture its warning.
        UserActivity::getInstance()->saveLastViewed(channel(QStringLiteral("9"), 3));
        m_chat->chatEnable();
        shot.save(&root, QStringLiteral("public_chat_unavailable"));
        // Taken out of the panel before the local widgets are destroyed, so that only m_chat
        // deletes it.
        m_chat->setParent(nullptr);
    }
};

QTEST_MAIN(TestPublicChat)
#include "tst_PublicChat.moc"
