// The social chat on the whole client while a live channel plays: the sign-in of a
// demonstration user also signs in that user's chat account, as the run's service and chat
// server know it, the client logs in to the chat server, and a message goes each way between
// the two demonstration accounts, stored in the chat's database.
#include "ClientProbe.h"
#include "DemoService.h"
#include "ProsodyFixture.h"
#include "ReviewShot.h"
#include "chat/connection/ConnectionManager.h"
#include "chat/events/ChatMessageEvent.h"
#include "chat/events/MorikConnectionEvent.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/models/ChatMessageBodyModel.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/IndexView.h"
#include "client/components/IconButton.h"
#include "client/components/TextBox.h"
#include "client/chat/IndexView.h"
#include "client/core/MainController.h"
#include "client/keyboard/VirtualKeyboardPanel.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "client/media/PlayerControl.h"
#include "client/core/MainView.h"
#include "foundation/model/Product.h"
#include "foundation/services/Settings.h"
#include "xmpp/XmppNamespaces.h"

#include <QFile>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The client signs in as the second demonstration user; the peer is the first.
const QString kPassword = u"e2e-Chat-2719"_s;
const QString kPeerPassword = u"e2e-Peer-5521"_s;
const QString kOwn = u"demo2@localhost"_s;
const QString kPeer = u"demo1@localhost"_s;

// The demonstration edition of status -1 with the social chat on.
QByteArray chatEdition()
{
    QFile f(QStringLiteral(PELMATV_STANDIN_FIXTURES) + u"/global/apps/auth.json"_s);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    QJsonArray features = o.value("feature_list"_L1).toArray();
    features.append(QJsonObject{{u"feature_id"_s, u"chat_morik"_s}});
    o.insert(u"feature_list"_s, features);
    o.insert(u"status"_s, -1);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A text message as the chat service delivers it: the body document and the sender's
// account, which the service stamps on every message (prosody does not, so the peer does).
XmppElement textMessage(const QString& to, const QString& id, const QString& text)
{
    XmppElement e(u"message"_s, XmppNs::Client);
    e.setAttribute(u"to"_s, to);
    e.setAttribute(u"type"_s, u"chat"_s);
    e.setAttribute(u"id"_s, id);
    e.appendChild(XmppElement(u"body"_s, XmppNs::Client)
                      .appendText(ChatMessageBodyModel::makeText(id, text)->toXML()));
    e.appendChild(XmppElement(u"from_account_id"_s, XmppNs::Client).appendText(u"1001"_s));
    e.appendChild(XmppElement(u"from_account_name"_s, XmppNs::Client).appendText(u"demo1"_s));
    return e;
}
} // namespace

class TestE2eChat : public QObject
{
    Q_OBJECT

    ProsodyFixture prosody;

    // The chat settings of a run, and the run's chat accounts with the chat server's passwords.
    bool useTheRunsChat(DemoService& demo)
    {
        Settings& s = Settings::instance();
        s.set(u"chat/server_domain"_s, demo.standin().baseUrl());
        s.set(u"chat/basic_user"_s, u"kavro"_s);
        s.set(u"chat/basic_password"_s, demo.standin().password());
        s.set(u"chat/xmpp_host"_s, u"127.0.0.1"_s);
        s.set(u"chat/xmpp_port"_s, QString::number(prosody.port()));
        s.set(u"chat/xmpp_ca_file"_s, prosody.caFile());
        demo.server().setVariable(u"CHAT_PASSWORD_1"_s, kPeerPassword);
        demo.server().setVariable(u"CHAT_PASSWORD_2"_s, kPassword);
        return demo.server().enableChatApi()->loadSeed(
            QStringLiteral(PELMATV_STANDIN_FIXTURES "/../seeds/chat-groups.json"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString missing = DemoService::missingRtmp(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY2(prosody.registerUser(u"demo1"_s, u"localhost"_s, kPeerPassword), qPrintable(prosody.error()));
        QVERIFY2(prosody.registerUser(u"demo2"_s, u"localhost"_s, kPassword), qPrintable(prosody.error()));
        QVERIFY2(prosody.start(), qPrintable(prosody.error()));
    }
    void cleanupTestCase() { prosody.stop(); }

    // A sign-in on the panel that the share button, the favourites and paid items open, in an
    // edition without the gate: the chat panel follows it, its sign-in area goes and the chat
    // account connects.
    void theChatPanelFollowsASignInElsewhere()
    {
        DemoService::forgetDevice();
        DemoService demo;
        QVERIFY(useTheRunsChat(demo));
        QVERIFY(demo.startClient());
        QTRY_VERIFY_WITH_TIMEOUT(demo.app()->state() == PelmaTV::State::Accepted, 10000);
        MainView* view = demo.view();
        IndexView* panel = view->chatComponent;
        QVERIFY(!panel->reconnectContainer->isHidden());
        bool connected = false;
        ConnectionManager* chat = ConnectionManager::getInstance();
        chat->addEventListener(MorikConnectionEvent::ON_CONNECTED, [&](const Event&) { connected = true; }, view);
        QVERIFY(demo.signInThroughTheForm(u"demo2@pelma.test"_s, kPassword));
        QTRY_VERIFY(panel->reconnectContainer->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(connected, 20000);
        chat->removeAllListenersOf(view);
    }

    void aMessageEachWayWhileAChannelPlays()
    {
        DemoService::forgetDevice();
        DemoService demo;
        QString error;
        QVERIFY2(demo.startRtmp(&error), qPrintable(error));
        QVERIFY(useTheRunsChat(demo));
        demo.server().setAnswer(u"/global/apps/auth"_s, chatEdition());

        QVERIFY(demo.startClient());
        QTRY_VERIFY_WITH_TIMEOUT(demo.app()->state() == PelmaTV::State::Accepted, 10000);
        QVERIFY(MainController::CHAT_MORIK_ENABLED);
        MainView* view = demo.view();
        QTRY_COMPARE(view->currentState(), MainView::privacyState);

        ConnectionManager* chat = ConnectionManager::getInstance();
        bool connected = false;
        QStringList received;
        chat->addEventListener(MorikConnectionEvent::ON_CONNECTED, [&](const Event&) { connected = true; }, view);
        chat->addEventListener(
            ChatMessageEvent::onNewMessage,
            [&](const Event& e) {
                const auto& m = static_cast<const ChatMessageEvent&>(e);
                received << m.roomID + u"|"_s + m.chatMessageBody->decodedText();
            },
            view);

        // The gate's sign-in signs in the chat account too, and the panel connects it.
        QVERIFY(demo.signInThroughTheForm(u"demo2@pelma.test"_s, kPassword));
        QTRY_VERIFY_WITH_TIMEOUT(connected, 20000);
        QCOMPARE(MorikUserManager::getInstance()->getMorikUser()->account_service_name.value().value_or(QString()), kOwn);

        auto film = std::make_shared<Product>();
        film->product_id = Text(u"101"_s);
        film->title = Text(u"Pelma One"_s);
        film->channel_type_id = 2;
        film->status = 1;
        demo.controller()->playProduct(film);
        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(view, 1000), 20000);

        ClientProbe peer;
        peer.connectTo(prosody.port(), u"demo1"_s, kPeerPassword);
        QVERIFY(peer.waitFor(u"loggedIn"_s));
        peer.client.sendStanza(textMessage(kOwn, u"e2e-1"_s, u"Are you watching Pelma One?"_s));
        QTRY_COMPARE_WITH_TIMEOUT(received, QStringList{kPeer + u"|Are you watching Pelma One?"_s}, 10000);
        const auto rows = SqlDataManager::instance()->select(u"ChatMessages"_s, {}, {u"id ASC"_s}).rows;
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.last().value(u"chat_message_id"_s).toString(), u"e2e-1"_s);
        QCOMPARE(rows.last().value(u"chat_room_id"_s).toString(), kPeer);

        const QString id = ConnectionManager::generateMessageID();
        QVERIFY(chat->sendMessage(kPeer, false,
                                  ChatMessageBodyModel::makeText(id, u"Yes, the news"_s)->toXML(), id));
        QTRY_VERIFY_WITH_TIMEOUT(!peer.messages.isEmpty(), 10000);
        ChatMessageBodyModel back;
        QVERIFY(back.setBody(peer.messages.last().body()));
        QCOMPARE(back.decodedText(), u"Yes, the news"_s);

        // A reply typed in the conversation: on a device on the client's keyboard and sent
        // with its send key, on the desktop typed and sent with Enter.
        MainController::isVirtualKeyboard = true;
        view->playerControl->btnChat->setChecked(true);
        view->chatComponent->openChatMessage(u"1001"_s, kPeer, u"demo1"_s);
        chat::ChatMessage* room = view->chatComponent->openedChatMessageView();
        QVERIFY(room);
        const qsizetype before = peer.messages.size();
        QTest::mouseClick(room->textInput_txt->textInput(), Qt::LeftButton);
        QVERIFY(view->virtualKeyboard->isVisible());
        QVERIFY(view->virtualKeyboard->displaySendButton());
        for (QChar c : u"thanks"_s)
            QTest::mouseClick(view->virtualKeyboard->panel()->key(QString(c)), Qt::LeftButton);
        QCOMPARE(room->textInput_txt->text(), u"thanks"_s);
        ReviewShot(u"e2e"_s).save(demo.app(), u"e2e-chat-conversation-keyboard"_s);
        QTest::mouseClick(view->virtualKeyboard->btSend(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(peer.messages.size(), before + 1, 10000);
        QVERIFY(back.setBody(peer.messages.last().body()));
        QCOMPARE(back.decodedText(), u"thanks"_s);
        QVERIFY(room->textInput_txt->text().isEmpty());
        ReviewShot(u"e2e"_s).save(demo.app(), u"e2e-chat-conversation-sent"_s);
        demo.controller()->closeKeyboard();
        QVERIFY(room->textFrame->isVisible());
        MainController::isVirtualKeyboard = false;
        QTest::keyClicks(room->textInput_txt->textInput(), u"bye"_s);
        QTest::keyClick(room->textInput_txt->textInput(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(peer.messages.size(), before + 2, 10000);
        QVERIFY(back.setBody(peer.messages.last().body()));
        QCOMPARE(back.decodedText(), u"bye"_s);
        MainController::isVirtualKeyboard = true;

        // The channel played on throughout.
        QVERIFY(picturesFlow(view, 5000));
        ReviewShot(u"e2e"_s).save(demo.app(), u"e2e-chat-while-playing"_s);
        chat->removeAllListenersOf(view);
    }
};

QTEST_MAIN(TestE2eChat)
#include "tst_E2eChat.moc"
