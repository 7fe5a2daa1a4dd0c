// Play routing, the gate of a play answer, the payment check against the stand-in and the
// main player's reports, on the real controller.
#include "../controller/ControllerTestSupport.h"
#include "FakeWebPage.h"
#include "StandinFixture.h"
#include "client/components/IconButton.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamAlert.h"
#include "client/media/StreamItem.h"
#include "client/info/CustomPlayerView.h"
#include "client/account/PaymentDialog.h"
#include "client/views/AlertDialog.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Builds a catalogue item with the fields the tests vary: type, id, status and addparam. Status
// defaults to 1, so a case that depends on 0 has to pass it. The link stays on the loopback
// address, so opening it reaches no outside host.
ProductPtr productOf(int type, const QString& id = QStringLiteral("77"), int status = 1,
                     const QString& addparam = QString())
{
    auto p = std::make_shared<Product>();
    p->product_id = Text(id);
    p->channel_type_id = type;
    p->status = status;
    p->title = Text(QStringLiteral("Item %1").arg(id));
    p->addparam = Text(addparam);
    p->link = Text(QStringLiteral("http://127.0.0.1:9/item"));
    return p;
}

// Type 1 is the type the "linear" row below sends to a stream request. The id is what the tests
// compare later to tell which of several requests got through.
ChannelPtr liveChannel(const QString& id = QStringLiteral("5"))
{
    auto c = std::make_shared<Channel>();
    c->channel_id = Text(id);
    c->channel_type_id = 1;
    c->alias = Text(QStringLiteral("Channel %1").arg(id));
    return c;
}

// The price is what sets this programme apart from the plain one in programmeChannel(), and it
// brings the subscription check into play after an accepted answer.
ProgramPtr paidProgram(const QString& id)
{
    auto p = std::make_shared<Program>();
    p->program_id = Text(id);
    p->program_name = Text(QStringLiteral("Paid film"));
    p->price = 5000;
    return p;
}

// Answers the pending play request as the server would.
void answer(StreamItem* item, int rcode, const QString& message = QString())
{
    // A failed QVERIFY returns from this helper only: a null item is recorded as a failure and not
    // dereferenced, but the calling test goes on to its next line.
    QVERIFY(item);
    item->rcode = rcode;
    item->rmessage = message;
    // One empty Content is enough to make the play list non-empty; it carries no rendition, so
    // these tests judge the gate and not the playback.
    auto content = std::make_shared<Content>();
    item->playList = {content};
    // Dispatched last, since listeners run inside this call and read the code, message and list
    // set above. That is why callers can check most results on the next line without waiting.
    item->dispatchEvent(Event(StreamItem::getStreamCompleted));
}
} // namespace

class TestPlayRouting : public QObject
{
    Q_OBJECT

    std::unique_ptr<ControllerRig> rig;
    // Both pointers are taken from the rig in init(), afresh for each test, and are not released
    // here. They must not be used once cleanup() has reset the rig.
    MainView* view = nullptr;
    MainController* c = nullptr;

    // Gives an empty string both when no stream alert was ever made and when it has been closed,
    // so comparing with QString() means "no alert is showing".
    QString streamText() const
    {
        return c->alertStream() && c->alertStream()->isOpen() ? c->alertStream()->message()
                                                              : QString();
    }

private Q_SLOTS:
    // Switched on once for the whole class and off after the last test, so that a payment page
    // opened by a test can be examined by its address alone.
    void initTestCase() { FakeWebPage::install(); }
    void cleanupTestCase() { FakeWebPage::install(false); }
    void init()
    {
        // The application services and the user activity are global instances that outlive a rig,
        // so they are reset and filled before the controller is built; otherwise one test's last
        // viewed channel would leak into the next.
        freshStart();
        setEdition({});
        // paymentCheck() looks for this host in the opened page's address.
        AppsServices::getInstance()->apps->payment_page = Text(QStringLiteral("http://pay.example/buy"));
        AppsServices::getInstance()->apps->apps_id = Text(QStringLiteral("com.quorvane.kavro.pelma"));
        rig = std::make_unique<ControllerRig>();
        view = rig->open();
        c = rig->controller();
    }
    void cleanup() { rig.reset(); }

    // A programme channel with one of its programmes (a guide entry, a row of the programme
    // pane) asks for that programme's stream; without one it is the game movie.
    void programmeChannel()
    {
        auto channel = liveChannel(QStringLiteral("104"));
        // Type 5 is the "game movie" row of the routing table, so the programme argument is the
        // only thing that decides between the two calls below.
        channel->channel_type_id = 5;
        auto program = std::make_shared<Program>();
        program->program_id = Text(QStringLiteral("p10405"));
        c->play(channel, program, 2, 0);
        StreamItem* item = c->pendingStream();
        QVERIFY(item);
        QCOMPARE(item->channel->channel_type_id.value(), 5);
        // Compares the shared pointers, so the request must hold this very programme and not an
        // equal copy.
        QCOMPARE(item->program, program);
        QVERIFY(!view->customPlayer->isVisible());
        c->play(channel, nullptr, 0, 0);
        QVERIFY(view->customPlayer->isVisible());
        // Nothing was answered for this second call: the custom view opens and the channel is
        // stored as last viewed straight from play().
        QCOMPARE(UserActivity::getInstance()->getLastViewed()->channel_type_id.value(), 5);
    }

    // Each type goes where the routing table sends it.
    void routing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("status");
        // For a stream, T and ID are those of the channel requested, which may differ from the
        // product's: type 6 with status 1 is asked for as type 2 with id 77.
        QTest::addColumn<QString>("expect"); // "stream T ID", "radio", "custom", "gallery"
        QTest::newRow("linear") << 1 << 1 << "stream 1 77";
        // Status 0 alone does not make an item on demand: type 2 keeps its type and id here, while
        // type 6 with status 0 becomes type 3 with id -1 below.
        QTest::newRow("live, status 0") << 2 << 0 << "stream 2 77";
        QTest::newRow("camera") << 8 << 1 << "stream 8 77";
        QTest::newRow("vod") << 3 << 1 << "stream 3 -1";
        QTest::newRow("status 0") << 6 << 0 << "stream 3 -1";
        QTest::newRow("catch-up") << 6 << 1 << "stream 2 77";
        QTest::newRow("social") << 4 << 1 << "stream 2 77";
        // Stands for a type the table does not know, which falls back to a type 2 request with the
        // product's own id.
        QTest::newRow("unknown") << 42 << 1 << "stream 2 77";
        QTest::newRow("radio") << 7 << 1 << "radio";
        QTest::newRow("table") << 15 << 1 << "custom";
        QTest::newRow("game movie") << 5 << 1 << "custom";
        QTest::newRow("gallery") << 18 << 1 << "gallery";
    }
    void routing()
    {
        QFETCH(int, type);
        QFETCH(int, status);
        QFETCH(QString, expect);
        c->playProduct(productOf(type, QStringLiteral("77"), status));
        // "stream 3 -1" splits into three parts, "radio" into one, so parts 1 and 2 are read only
        // inside the stream branch.
        const QStringList e = expect.split(QLatin1Char(' '));
        if (e.first() == QLatin1String("stream")) {
            StreamItem* item = c->pendingStream();
            QVERIFY(item);
            QCOMPARE(item->channel->channel_type_id.value(), e.at(1).toInt());
            QCOMPARE(item->channel->channel_id.value().toString(), e.at(2));
            // An id of -1 means the item is named by a programme instead: "stream 3 -1" must carry
            // one, "stream 2 77" must not.
            QCOMPARE(bool(item->program), e.at(2) == QLatin1String("-1"));
            QCOMPARE(streamText(), key("pleasewait"));
            return;
        }
        // The other routes are settled within playProduct() and leave no request waiting for an
        // answer.
        QVERIFY(!c->pendingStream());
        if (expect == QLatin1String("radio")) {
            QCOMPARE(view->mainPlayer->mode, PlayerView::MODE_RADIO);
            QCOMPARE(view->playerControl->currentState(), PlayerControl::radioState);
        } else if (expect == QLatin1String("custom")) {
            QVERIFY(view->customPlayer->isVisible());
            // The stored channel keeps the product's own type, 15 or 5, unlike the stream requests
            // that may be given another one.
            QCOMPARE(UserActivity::getInstance()->getLastViewed()->channel_type_id.value(), type);
            QCOMPARE(view->playerControl->title.value(), QStringLiteral("Item 77"));
        } else {
            QCOMPARE(view->mainPlayer->channel()->channel_type_id.value(), 18);
            // For a gallery the product's id is kept as the last programme's id, while the channel
            // on the main player carries type 18.
            QCOMPARE(UserActivity::getInstance()->getLastProgram()->program_id.value().toString(),
                     QStringLiteral("77"));
        }
    }

    void shareButton_data()
    {
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<int>("shareable");
        QTest::addColumn<bool>("shown");
        QTest::newRow("shareable, social") << QStringList{"share_sosmed"} << 1 << true;
        QTest::newRow("not shareable, social") << QStringList{"share_sosmed"} << 0 << false;
        // The screenshot feature shows the button even for an item that is not shareable; the
        // social feature needs the item's consent too.
        QTest::newRow("screenshot") << QStringList{"share_screenshot"} << 0 << true;
        // A shareable item alone is not enough: with no feature in the edition the button stays
        // out.
        QTest::newRow("no feature") << QStringList{} << 1 << false;
    }
    void shareButton()
    {
        QFETCH(QStringList, features);
        QFETCH(int, shareable);
        QFETCH(bool, shown);
        AppsServices::getInstance()->apps->featureList.setValue(features);
        ProductPtr p = productOf(1);
        p->shareable = shareable;
        c->playProduct(p);
        // Checked while the stream request is still unanswered, so the choice rests on the product
        // and the features, not on the server's reply.
        QCOMPARE(MainView::includeInLayout(view->playerControl->btnShare), shown);
    }

    // The gate's steps in order.
    void gate()
    {
        // Premium, even with rcode 1.
        c->play(liveChannel());
        // The mark is put on the waiting request's own channel after play(), so the gate must read
        // it when the answer arrives. It outranks the accepting code 1.
        c->pendingStream()->channel->addparam = Text(QStringLiteral("type_premium"));
        answer(c->pendingStream(), 1);
        QCOMPARE(streamText(), QString());
        int dialogs = 0;
        // findChildren also returns dialogs that exist but are closed, so only open ones are added
        // up, each true counting as 1.
        for (PaymentDialog* d : view->findChildren<PaymentDialog*>())
            dialogs += d->isOpen();
        QCOMPARE(dialogs, 1);
        QVERIFY(!view->mainPlayer->channel());

        // A refusal with a message, with its close button.
        c->play(liveChannel());
        answer(c->pendingStream(), 3, QStringLiteral("No programme on air"));
        QCOMPARE(streamText(), QStringLiteral("No programme on air"));
        // The button lets the user dismiss the refusal.
        QVERIFY(!c->alertStream()->btnClose->isHidden());

        // Any other code: still waiting.
        c->play(liveChannel());
        answer(c->pendingStream(), 0);
        QCOMPARE(streamText(), key("pleasewait"));

        // Sign-in asked: the panel, then the request again after the sign-in.
        c->play(liveChannel(QStringLiteral("6")));
        // No customer is stored at this point, which is what turns -1 into a sign-in request. The
        // waiting request is dropped, but its channel is remembered.
        answer(c->pendingStream(), -1);
        QCOMPARE(view->currentState(), MainView::privacyState);
        QVERIFY(!c->pendingStream());
        // The customer has to be stored before the success event, because the event makes the
        // controller repeat the request and the next -1 is judged by whether a customer is there.
        signIn();
        view->privacyView->profileView->dispatchEvent(Event(ProfileView::LoginSuccess));
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(c->pendingStream());
        // Id 6 shows that the repeated request is the one that asked for the sign-in, not an
        // earlier refused one.
        QCOMPARE(c->pendingStream()->channel->channel_id.value().toString(), QStringLiteral("6"));
        // -1 with a customer stored plays.
        answer(c->pendingStream(), -1);
        QCOMPARE(view->mainPlayer->channel()->channel_id.value().toString(), QStringLiteral("6"));
        QCOMPARE(view->playerControl->currentState(), PlayerControl::liveState);
        QCOMPARE(streamText(), QString());
    }

    // The small player's request: "connecting" while it runs, then the item, the server's
    // refusal in its frame, or the main player's premium gate.
    void pipGate_data()
    {
        QTest::addColumn<int>("rcode");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("premium");
        QTest::addColumn<QString>("expect"); // "plays", "message", "premium"
        QTest::newRow("accepted") << 1 << false << false << "plays";
        QTest::newRow("sign-in, customer stored") << -1 << true << false << "plays";
        // Here the small player differs from the main one: -1 with nobody stored shows the
        // server's message in its frame and opens no sign-in panel.
        QTest::newRow("sign-in, nobody stored") << -1 << false << false << "message";
        QTest::newRow("refused") << 3 << true << false << "message";
        QTest::newRow("premium channel") << 1 << true << true << "premium";
        // Code -2 leads to the payment dialog by itself, without the premium mark on the channel.
        QTest::newRow("purchase needed") << -2 << true << false << "premium";
    }
    void pipGate()
    {
        QFETCH(int, rcode);
        QFETCH(bool, customer);
        QFETCH(bool, premium);
        QFETCH(QString, expect);
        if (customer)
            signIn();
        PipView* pip = view->pipComponent;
        c->playPip(liveChannel(QStringLiteral("8")));
        QVERIFY(pip->isVisible());
        // isVisibleTo() asks whether the frame would show within the small player, whatever the
        // state of the windows above it.
        QVERIFY(pip->alertFrame->isVisibleTo(pip));
        QCOMPARE(pip->alertMessage->text(), key("connecting"));
        QVERIFY(pip->alertBtn->isHidden());
        if (premium)
            c->pendingPipStream()->channel->addparam = Text(QStringLiteral("type_premium"));
        // The same message goes with every row, so the text must appear only where the gate
        // refuses, not merely because the server sent one.
        answer(c->pendingPipStream(), rcode, QStringLiteral("Not for you"));
        QVERIFY(!c->pendingPipStream());
        // Whatever the outcome, a request of the small player puts no channel on the main one.
        QVERIFY(!view->mainPlayer->channel());
        int dialogs = 0;
        for (PaymentDialog* d : view->findChildren<PaymentDialog*>())
            dialogs += d->isOpen();
        QCOMPARE(dialogs, expect == QLatin1String("premium") ? 1 : 0);
        if (expect == QLatin1String("plays")) {
            QCOMPARE(pip->channel()->channel_id.value().toString(), QStringLiteral("8"));
            QVERIFY(pip->alertFrame->isHidden());
        } else if (expect == QLatin1String("message")) {
            QVERIFY(!pip->channel());
            QCOMPARE(pip->alertMessage->text(), QStringLiteral("Not for you"));
            QVERIFY(!pip->alertBtn->isHidden());
        } else {
            QVERIFY(!pip->channel());
            // The premium case closes the small player altogether, while a refusal keeps it open
            // to show its message.
            QVERIFY(!pip->isVisible());
        }
    }

    // Only the newest choice is acted on.
    void newestChoiceWins()
    {
        c->play(liveChannel(QStringLiteral("1")));
        // A QPointer turns null if the controller deletes the replaced request, so the late answer
        // below is sent only when the object still exists.
        QPointer<StreamItem> first = c->pendingStream();
        c->play(liveChannel(QStringLiteral("2")));
        QPointer<StreamItem> second = c->pendingStream();
        QVERIFY(first != second);
        // The newer request is answered first and the older one after it, the order in which a
        // late answer could replace the chosen channel: 2 must stay, not 1.
        answer(second, 1);
        if (first)
            answer(first, 1);
        QCOMPARE(view->mainPlayer->channel()->channel_id.value().toString(), QStringLiteral("2"));
    }

    // Requests under way when the players stop belong to what was stopped: a main request
    // answered after the client went to the background starts nothing, nor does a small
    // player's request answered after the sign-in gate closed the small player.
    void stoppedPlayersDropTheirRequests()
    {
        c->play(liveChannel(QStringLiteral("9")));
        QPointer<StreamItem> main = c->pendingStream();
        QVERIFY(main);
        // Going to the background drops the waiting request and closes its "please wait" alert at
        // once, before any answer comes.
        c->onDeactivate();
        QVERIFY(!c->pendingStream());
        QCOMPARE(streamText(), QString());
        if (main)
            answer(main, 1);
        QVERIFY(!view->mainPlayer->channel());
        // Back to the foreground, so that the second half starts from an active client.
        c->onActivate();

        c->playPip(liveChannel(QStringLiteral("8")));
        QPointer<StreamItem> small = c->pendingPipStream();
        QVERIFY(small);
        // Edition status -1 is what makes appsLoginFirst() put up the sign-in gate, which closes
        // the small player and drops its request.
        setEdition({}, QJsonObject{{QStringLiteral("status"), -1}});
        c->appsLoginFirst();
        QVERIFY(!c->pendingPipStream());
        if (small)
            answer(small, 1);
        QVERIFY(!view->pipComponent->channel());
        QVERIFY(!view->pipComponent->isVisible());
    }

    // A paid programme plays only once the customer's products hold it, else the payment
    // page opens with each value encoded.
    void paymentCheck_data()
    {
        // Raw JSON for the customer_products value, spliced into the reply as it stands, so a row
        // can also give null instead of a list.
        QTest::addColumn<QByteArray>("products");
        QTest::addColumn<bool>("plays");
        // is_expired comes as a number here and as a string in the next rows; both forms have to
        // be understood.
        QTest::newRow("owned") << QByteArray(R"([{"product_id":"P 1","is_expired":0}])") << true;
        QTest::newRow("expired") << QByteArray(R"([{"product_id":"P 1","is_expired":"1"}])") << false;
        QTest::newRow("other") << QByteArray(R"([{"product_id":"P2","is_expired":"0"}])") << false;
        QTest::newRow("none") << QByteArray("null") << false;
    }
    void paymentCheck()
    {
        QFETCH(QByteArray, products);
        QFETCH(bool, plays);
        StandinFixture standin;
        // Set before the programme's answer, because that answer is what starts the subscription
        // request.
        standin.server().setAnswer(QStringLiteral("/api108/customer/subscription"),
                                   R"({"rcode":1,"params":{"customer_products":)" + products +
                                       "}}");
        // The "&" in the customer id and the space in the product id would break the address's
        // query if they were put in unencoded.
        signIn(QStringLiteral("C&1"));
        auto vod = std::make_shared<Channel>();
        vod->channel_id = Text(QStringLiteral("-1"));
        vod->channel_type_id = 3;
        c->play(vod, paidProgram(QStringLiteral("P 1")));
        answer(c->pendingStream(), 1);
        // Code 1 alone does not start a paid programme: the subscription reply is still on its
        // way, so the results below are waited for with QTRY_VERIFY.
        QVERIFY(!view->mainPlayer->channel());
        if (plays) {
            QTRY_VERIFY(view->mainPlayer->channel());
            QCOMPARE(view->playerControl->currentState(), PlayerControl::vodState);
        } else {
            QTRY_VERIFY(c->webPage());
            const QUrl url = c->webPage()->url();
            QCOMPARE(url.host(), QStringLiteral("pay.example"));
            const QUrlQuery q(url);
            QCOMPARE(q.queryItemValue(QStringLiteral("product_id"), QUrl::FullyDecoded),
                     QStringLiteral("P 1"));
            // Unencoded, "C&1" would end at the "&" and be read back as "C", so this comparison
            // proves the encoding.
            QCOMPARE(q.queryItemValue(QStringLiteral("customer_id"), QUrl::FullyDecoded),
                     QStringLiteral("C&1"));
            QVERIFY(!view->mainPlayer->channel());
        }
    }

    // A check that fails in transport says so and offers to check again; nothing plays and
    // no payment page opens meanwhile.
    void paymentCheckFailure()
    {
        StandinFixture standin;
        const QString path = QStringLiteral("/api108/customer/subscription");
        // The 503 stands in for the subscription reply, so the client learns nothing about what
        // the customer owns and can neither play nor sell.
        standin.server().setBehaviour(path, StandinBehaviour{503});
        signIn();
        auto vod = std::make_shared<Channel>();
        vod->channel_id = Text(QStringLiteral("-1"));
        vod->channel_type_id = 3;
        c->play(vod, paidProgram(QStringLiteral("P 1")));
        answer(c->pendingStream(), 1);
        QTRY_VERIFY(c->alert() && c->alert()->isOpen());
        QCOMPARE(c->alert()->message(), key("httprequesterror"));
        QVERIFY(!view->mainPlayer->channel());
        QVERIFY(!c->webPage());
        // The "please wait" alert must be gone, so that only the question is left on screen.
        QCOMPARE(streamText(), QString());

        standin.server().clearBehaviours();
        standin.server().setAnswer(
            path, R"({"rcode":1,"params":{"customer_products":[{"product_id":"P 1","is_expired":"0"}]}})");
        // The yes button runs the check again for the same programme, without a new play request.
        c->alert()->btnYes()->click();
        QTRY_VERIFY(view->mainPlayer->channel());
        // One failed check and one after the click: the client does not repeat the request by
        // itself.
        QCOMPARE(standin.server().requestsTo(path).size(), 2);
    }

    // The bar enters its playing state before the channel is stored as the last viewed one:
    // on a first play the detail button still shows once the channel starts.
    void detailButtonOnAFirstPlay()
    {
        PlayerControl* bar = view->playerControl;
        QVERIFY(!UserActivity::getInstance()->getLastViewed());
        // Entered directly with no last viewed channel, the state hides the detail button; this is
        // the order of a first play.
        bar->setCurrentState(PlayerControl::liveState);
        QVERIFY(bar->btnContentDetail->isHidden());
        view->mainPlayer->setChannel(liveChannel(QStringLiteral("104")));
        view->mainPlayer->dispatchEvent(PlayerEvent(PlayerEvent::onMediaPlayer, PlayerEvent::ONPLAY,
                                                    {{QStringLiteral("title"), QStringLiteral("News")}}));
        // The bar is still in the same state, so the button was brought back by the play report
        // and not by a change of state.
        QCOMPARE(bar->currentState(), PlayerControl::liveState);
        QVERIFY(!bar->btnContentDetail->isHidden());
    }

    // The reports' effects.
    void reports()
    {
        PlayerView* player = view->mainPlayer;
        PlayerControl* bar = view->playerControl;
        UserActivity* ua = UserActivity::getInstance();
        // The report carries no channel, so the controller takes the last viewed one from the
        // player; it has to be set first.
        player->setChannel(liveChannel(QStringLiteral("9")));
        auto report = [&](const QString& code, QVariantMap m = {}) {
            player->dispatchEvent(PlayerEvent(PlayerEvent::onMediaPlayer, code, m));
        };
        int changed = 0, now = 0;
        c->addEventListener(MainController::onChannelChanged, [&](const Event&) { ++changed; }, c);
        c->addEventListener(MainController::onScheduleNowUpdated, [&](const Event&) { ++now; }, c);

        report(PlayerEvent::ONPLAY, {{"title", "News"}, {"duration", 0}});
        QCOMPARE(ua->getLastViewed()->channel_id.value().toString(), QStringLiteral("9"));
        QCOMPARE(bar->title.value(), QStringLiteral("News"));
        QCOMPARE(changed, 1);
        QVERIFY(c->surveyTimer());

        report(PlayerEvent::NS_START, {{"message", "Playing"}});
        QVERIFY(c->isPlaying);
        QCOMPARE(bar->status.value(), QStringLiteral("Playing"));
        // The empty message must leave the earlier status text alone, which is why "Playing" is
        // expected again below.
        report(PlayerEvent::ONPLAYING, {{"seektime", 12.5}, {"bufferlength", 80}, {"message", ""}});
        QCOMPARE(ua->getSeekTime(), 12.5);
        QCOMPARE(bar->bufferlength(), 80.0);
        QCOMPARE(bar->status.value(), QStringLiteral("Playing"));
        // Set by hand because no stream was opened here; the metadata that follows is then taken
        // as the programme now on air.
        player->mode = PlayerView::MODE_LIVE;
        report(PlayerEvent::NS_ONMETADATA, {{"title", "Late news"}, {"program_id", "PR"}});
        QCOMPARE(ua->getScheduleNow()->program_id.value().toString(), QStringLiteral("PR"));
        QCOMPARE(now, 1);
        report(PlayerEvent::NC_CLOSED, {{"message", "Closed"}});
        QVERIFY(!c->isPlaying);
        QCOMPARE(bar->bufferlength(), 0.0);
        report(PlayerEvent::NC_FAILED, {{"message", "Connection refused"}});
        QCOMPARE(streamText(), QStringLiteral("Connection refused"));
        // Closed so that the text checked next can only come from the new report.
        c->closeStreamAlert();
        // A lost stream says so and the bar stops claiming to play.
        bar->setCurrentState(PlayerControl::liveState);
        report(PlayerEvent::NS_STREAMNOTFOUND, {{"message", "Stream not found"}});
        // A lost stream shows the client's own translated text, whereas the failed connection
        // above showed the report's message word for word.
        QCOMPARE(streamText(), key("streamnotfound"));
        QVERIFY(!c->alertStream()->btnClose->isHidden());
        QCOMPARE(bar->currentState(), PlayerControl::stopState);
    }
};

QTEST_MAIN(TestPlayRouting)
#include "tst_PlayRouting.moc"
