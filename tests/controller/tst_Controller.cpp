// The controller's start-up, life-cycle, launch arguments, network watch, pop-ups, poll and
// share, on a sped-up timer clock.
#include "ControllerTestSupport.h"
#include "client/chat/IndexView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamAlert.h"
#include "client/views/AlertDialog.h"
#include "client/info/CounterView.h"
#include "client/info/FlightInfoDialog.h"
#include "client/account/LoginHotelDialog.h"
#include "client/account/PopupArmyView.h"
#include "client/menu/PopupRelatedContent.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"
#include "client/views/ProgressAlert.h"
#include "client/share/SharePreview.h"
#include "client/share/ShareView.h"
#include "client/info/SurveyView.h"
#include "client/info/TicketInfoDialog.h"
#include "EventRecorder.h"
#include "StandinFixture.h"
#include "client/components/BusyIndicator.h"
#include "foundation/platform/InstanceChannel.h"
#include "foundation/platform/Platform.h"
#include "foundation/services/SurveyServices.h"
#include "foundation/util/ScreenUtil.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>
#include <thread>

namespace {
template <class T>
int openCount(QWidget* root)
{
    int n = 0;
    for (T* d : root->findChildren<T*>())
        if (d->isOpen())
            ++n;
    return n;
}

ChannelPtr channelOfType(int type, const QString& id = QStringLiteral("42"))
{
    auto c = std::make_shared<Channel>();
    c->channel_id = Text(id);
    c->channel_type_id = type;
    c->alias = Text(QStringLiteral("Kavro One"));
    return c;
}
} // namespace

class TestController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TraceCapture::install(); }
    void cleanupTestCase() { TraceCapture::uninstall(); }
    void init()
    {
        freshStart();
        setEdition({});
        TraceCapture::lines().clear();
    }

    // The table font follows the screen's diagonal; the settings lists and the automatic
    // resolution are set; the edition's dialogs open in their order.
    void startUpSequence_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("font");
        QTest::newRow("5 inch") << 200.0 << 20;
        QTest::newRow("10 inch") << 100.0 << 43;
    }
    void startUpSequence()
    {
        QFETCH(double, dpi);
        QFETCH(int, font);
        setEdition({QStringLiteral("vintaro"), QStringLiteral("fids"), QStringLiteral("hotel")},
                   {{QStringLiteral("apps_id"), QStringLiteral("com.quorvane.kavro.vardelle")}});
        ScreenUtil::getInstance()->width = 600;
        ScreenUtil::getInstance()->height = 800;
        Platform::setScreenDpi(dpi);
        ControllerRig rig(NetworkWatcher::MOBILE);
        MainView* view = rig.open();
        MainController* c = rig.controller();
        QCOMPARE(AppsServices::getInstance()->apps->font_size_table.value(), font);
        QCOMPARE(c->lastNetworkType, NetworkWatcher::MOBILE);
        QVERIFY(view->playerControl->isClockRunning());
        QVERIFY(view->mainPlayer->isAuto);
        QVERIFY(MainView::includeInLayout(view->counterView));
        QCOMPARE(MainController::formatOptArray.size(), 2);
        QCOMPARE(MainController::modeDeviceOptArray.at(1).second, QStringLiteral("TV"));
        QCOMPARE(MainController::langOptArray.size(), 3);
        QVERIFY(!MainController::isVirtualKeyboard); // a desktop
        // Flight, hotel and ticket dialogs, the last one on top, the control bar hidden.
        QCOMPARE(openCount<FlightInfoDialog>(view), 1);
        QCOMPARE(openCount<LoginHotelDialog>(view), 1);
        QCOMPARE(openCount<TicketInfoDialog>(view), 1);
        QWidget* top = nullptr;
        for (QObject* o : view->children())
            if (auto* w = qobject_cast<PopUpContainer*>(o); w && w->isOpen())
                top = w;
        QVERIFY(qobject_cast<TicketInfoDialog*>(top));
        QVERIFY(!MainView::includeInLayout(view->playerControl));
    }

    void launchArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("parts");
        const QStringList none;
        QTest::newRow("after ?") << QStringList{QStringLiteral("pelma://play?17;1;News")}
                                 << QStringList{"17", "1", "News"};
        QTest::newRow("no ?") << QStringList{QStringLiteral("17;1;News;extra")}
                              << QStringList{"17", "1", "News"};
        QTest::newRow("comma in title")
            << QStringList{QStringLiteral("?17;1;News"), QStringLiteral(" today")}
            << QStringList{"17", "1", "News today"};
        QTest::newRow("two parts") << QStringList{QStringLiteral("?17;1")} << none;
        QTest::newRow("empty") << QStringList{} << none;
        QTest::newRow("blank") << QStringList{QString()} << none;
        QTest::newRow("id not a number") << QStringList{QStringLiteral("?x17;1;News")} << none;
        QTest::newRow("type not a number") << QStringList{QStringLiteral("?17;;News")} << none;
    }
    void launchArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, parts);
        const std::optional<QStringList> got = MainController::parseLaunchArguments(args);
        QCOMPARE(got.value_or(QStringList()), parts);
    }

    // A launch plays once the edition is ready; each invocation polls on its own; an
    // edition that never becomes ready lets the poll lapse after 1000 ticks.
    void launchPlaysWhenReady()
    {
        setEdition({});
        AppsServices::getInstance()->apps->status = 0;
        ControllerRig rig(NetworkWatcher::WIFI, 100); // a tick every 10 ms
        rig.open();
        MainController* c = rig.controller();
        AppLifecycle::getInstance()->invoke({QStringLiteral("?17;1;News")});
        AppLifecycle::getInstance()->invoke({QStringLiteral("?18;3;Film")});
        QCOMPARE(c->pendingLaunchPolls(), 2);
        QTest::qWait(100);
        QVERIFY(!c->lastRequestedProduct());
        AppsServices::getInstance()->apps->status = Apps::STATUS_READY;
        QTRY_COMPARE(c->pendingLaunchPolls(), 0);
        ProductPtr played = c->lastRequestedProduct();
        QVERIFY(played);
        QCOMPARE(played->product_id.value().toString(), QStringLiteral("18"));
        QCOMPARE(played->channel_type_id.value(), 3);
        QCOMPARE(played->title.value().toString(), QStringLiteral("Film"));

        AppsServices::getInstance()->apps->status = Apps::STATUS_SIGN_IN;
        TimerClock::setSpeedUp(1000); // 1000 ticks in about a second
        AppLifecycle::getInstance()->invoke({QStringLiteral("?19;1;Late")});
        QCOMPARE(c->pendingLaunchPolls(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(c->pendingLaunchPolls(), 0, 20000);
        QCOMPARE(c->lastRequestedProduct()->product_id.value().toString(), QStringLiteral("18"));
        QVERIFY(TraceCapture::contains(QStringLiteral("launch arguments lapsed")));
    }

    // A launch handed to a client that is ready plays at once, without waiting for a poll.
    void launchToReadyClientPlaysAtOnce()
    {
        AppsServices::getInstance()->apps->status = Apps::STATUS_READY;
        ControllerRig rig(NetworkWatcher::WIFI);
        rig.open();
        MainController* c = rig.controller();
        AppLifecycle::getInstance()->invoke({QStringLiteral("?22;2;Now")});
        QCOMPARE(c->pendingLaunchPolls(), 0);
        QCoreApplication::sendPostedEvents(c); // the loop's next turn, no timer
        QVERIFY(c->lastRequestedProduct());
        QCOMPARE(c->lastRequestedProduct()->product_id.value().toString(), QStringLiteral("22"));
        QCOMPARE(c->pendingLaunchPolls(), 0);
    }

    // A second launch hands its arguments to the running client over the local socket;
    // with nobody running the hand-over fails and the launch runs itself.
    void secondInstanceHandsOver()
    {
        const QString name = QStringLiteral("pelmatv-test-%1").arg(QCoreApplication::applicationPid());
        InstanceChannel running(name);
        QVERIFY(running.listen());
        QSignalSpy received(&running, &InstanceChannel::received);
        std::atomic<int> handed{-1};
        std::thread second([&] {
            InstanceChannel later(name);
            handed = later.handOver({QStringLiteral("?17;1;News")}, 5000) ? 1 : 0;
        });
        QTRY_COMPARE(handed.load(), 1);
        second.join();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("?17;1;News")});
        InstanceChannel nobody(name + QStringLiteral("-none"));
        QVERIFY(!nobody.handOver({QStringLiteral("x")}, 200));
    }

    // A launch given before the controller exists (the command line) waits for it.
    void launchBeforeStart()
    {
        AppsServices::getInstance()->apps->status = Apps::STATUS_READY;
        AppLifecycle::getInstance()->invoke({QStringLiteral("?21;2;Early")});
        ControllerRig rig(NetworkWatcher::WIFI, 100);
        rig.open();
        QTRY_VERIFY(rig.controller()->lastRequestedProduct());
        QCOMPARE(rig.controller()->lastRequestedProduct()->product_id.value().toString(),
                 QStringLiteral("21"));
    }

    // Video stops in the background and is offered again; radio keeps playing; an hour in
    // the background exits.
    void background_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("stopFeature");
        QTest::addColumn<bool>("offered");
        QTest::newRow("video") << PlayerView::MODE_LIVE << false << true;
        QTest::newRow("radio") << PlayerView::MODE_RADIO << false << false;
        QTest::newRow("video, stop feature") << PlayerView::MODE_LIVE << true << false;
    }
    void background()
    {
        QFETCH(int, mode);
        QFETCH(bool, stopFeature);
        QFETCH(bool, offered);
        setEdition(stopFeature ? QStringList{QStringLiteral("ondeactivateapp_stop")}
                               : QStringList{});
        ControllerRig rig;
        MainView* view = rig.open();
        MainController* c = rig.controller();
        view->mainPlayer->mode = mode;
        c->isPlaying = true;
        view->pipComponent->show();
        AppLifecycle* life = AppLifecycle::getInstance();
        life->deactivate();
        QVERIFY(!view->playerControl->isClockRunning());
        QVERIFY(view->pipComponent->isHidden());
        QVERIFY(c->backgroundTimer() && c->backgroundTimer()->isActive());
        QCOMPARE(c->isPlaying, mode == PlayerView::MODE_RADIO); // radio plays on
        life->activate();
        QVERIFY(!c->backgroundTimer());
        QVERIFY(view->playerControl->isClockRunning());
        const bool alertOpen = c->alert() && c->alert()->isOpen();
        QCOMPARE(alertOpen, offered);
        if (offered)
            QCOMPARE(c->alert()->message(), key("continuelastvideo"));
        QVERIFY(!c->isOnActiveApps);
    }

    void hourInBackgroundExits()
    {
        ControllerRig rig(NetworkWatcher::WIFI, 10000); // the hour in 360 ms
        rig.open();
        AppLifecycle::getInstance()->deactivate();
        QCOMPARE(rig.controller()->backgroundTimer()->delay(), 60 * 60 * 1000);
        QCOMPARE(rig.controller()->backgroundTimer()->repeatCount(), 1);
        QCOMPARE(rig.exits, 0);
        QTRY_COMPARE(rig.exits, 1);
        QVERIFY(!rig.controller()->backgroundTimer());
    }

    // A change to another known network asks for the roles again; a loss and a return to
    // the type last seen do not.
    void networkChange()
    {
        ControllerRig rig(NetworkWatcher::WIFI);
        rig.open();
        MainController* c = rig.controller();
        auto asked = [] {
            return int(std::count_if(TraceCapture::lines().cbegin(), TraceCapture::lines().cend(),
                                     [](const QString& l) { return l.contains("network type"); }));
        };
        rig.network->setType(NetworkWatcher::MOBILE);
        QCOMPARE(c->lastNetworkType, NetworkWatcher::MOBILE);
        QCOMPARE(asked(), 1);
        rig.network->setType(NetworkWatcher::NONE);
        rig.network->setType(NetworkWatcher::MOBILE);
        QCOMPARE(asked(), 1);
        rig.network->setType(NetworkWatcher::WIFI);
        QCOMPARE(asked(), 2);
    }

    // The first start opens the referral dialog; a start within two hours does not; the
    // window's end turns an empty code into "expired".
    void referralWindow()
    {
        setEdition({QStringLiteral("reference_user")});
        const QDateTime first = QDateTime(QDate(2026, 1, 5), QTime(10, 0, 0, 500));
        {
            ControllerRig rig(NetworkWatcher::WIFI, 600); // a tick every 100 ms
            MainView* view = rig.open();
            QCOMPARE(openCount<PopupArmyView>(view), 1);
            RepeatTimer* timer = rig.controller()->referralTimer();
            QVERIFY(timer);
            QCOMPARE(timer->delay(), 60 * 1000);
            QCOMPARE(timer->repeatCount(), 120);
            rig.now = first.addSecs(119 * 60);
            QTRY_VERIFY(timer->currentCount() >= 2);
            QCOMPARE(AppsServices::getInstance()->apps->referral_number.value().toString(),
                     QString());
            rig.now = first.addSecs(120 * 60);
            QTRY_COMPARE(AppsServices::getInstance()->apps->referral_number.value().toString(),
                         QStringLiteral("expired"));
            QVERIFY(!rig.controller()->referralTimer());
        }
        setEdition({QStringLiteral("reference_user")});
        {
            // Within two hours of the stored start (the stored date is still the first one).
            ControllerRig rig;
            rig.now = first.addSecs(30 * 60);
            MainView* view = rig.open();
            QCOMPARE(openCount<PopupArmyView>(view), 0);
            QVERIFY(rig.controller()->referralTimer());
        }
        setEdition({QStringLiteral("reference_user")});
        {
            ControllerRig rig;
            rig.now = first.addSecs(3 * 60 * 60);
            MainView* view = rig.open();
            QCOMPARE(openCount<PopupArmyView>(view), 0);
            QVERIFY(!rig.controller()->referralTimer());
            QCOMPARE(AppsServices::getInstance()->apps->referral_number.value().toString(),
                     QStringLiteral("expired"));
        }
    }

    // The audience poll waits 20 s after a start and is not restarted while pending.
    void surveyTimer()
    {
        ControllerRig rig(NetworkWatcher::WIFI, 100); // 200 ms
        rig.open();
        MainController* c = rig.controller();
        c->startTimerSurvey();
        RepeatTimer* pending = c->surveyTimer();
        QVERIFY(pending);
        QCOMPARE(pending->delay(), 20000);
        QCOMPARE(pending->repeatCount(), 1);
        c->startTimerSurvey();
        QCOMPARE(c->surveyTimer(), pending);
        QTRY_VERIFY(!c->surveyTimer());
        c->startTimerSurvey();
        c->stopTimerSurvery();
        QVERIFY(!c->surveyTimer());
    }

    // A stream pop-up shown again keeps its first time-out.
    void streamAlertKeepsItsTimeout()
    {
        ControllerRig rig(NetworkWatcher::WIFI, 20); // the 30 s in 1.5 s
        rig.open();
        MainController* c = rig.controller();
        QElapsedTimer since;
        since.start();
        c->showStreamAlert(key("pleasewait"));
        StreamAlert* alert = c->alertStream();
        QTest::qWait(1000);
        c->showStreamAlert(key("pleasewait"));
        QCOMPARE(c->alertStream(), alert);
        QTRY_COMPARE(alert->message(), key("connectionlost"));
        // Re-armed it would have waited until 2.5 s.
        QVERIFY2(since.elapsed() < 2200, qPrintable(QString::number(since.elapsed())));
        QVERIFY(!alert->btnClose->isHidden());
        // Without time-out it stays; closed, the next one is new.
        c->closeStreamAlert();
        c->showStreamAlert(QStringLiteral("Wait"), false, false, false);
        QVERIFY(!c->alertStream()->timeOutTimer()->isActive());
        QCOMPARE(c->alertStream()->message(), QStringLiteral("Wait"));
        QVERIFY(c->alertStream()->progressIndicator->isHidden());
    }

    void progressPopUp()
    {
        ControllerRig rig;
        MainView* view = rig.open();
        MainController* c = rig.controller();
        c->updateProgressView(10); // nothing open: nothing happens
        QVERIFY(!c->progressView);
        c->showProgressView(QStringLiteral("Uploading"), 20, 200);
        auto* p = qobject_cast<ProgressAlert*>(c->progressView);
        QVERIFY(p && p->isOpen());
        QCOMPARE(p->totalProgress(), 200.0);
        c->showProgressView(QStringLiteral("Still uploading"), 90, 100);
        QCOMPARE(c->progressView, p);
        QCOMPARE(p->message.value(), QStringLiteral("Still uploading"));
        QCOMPARE(p->currentProgress(), 20.0);
        c->updateProgressView(150);
        QCOMPARE(p->progressbar->value(), 150);
        QCOMPARE(p->progressbar->maximum(), 200);
        QVERIFY(saveReview(view, QStringLiteral("controller-progress")));
        c->closeProgressView();
        QVERIFY(!p->isOpen());
        QVERIFY(!c->progressView);
    }

    // The snapshot is 600 px wide; a second share while the preview shows captures nothing.
    void snapshot()
    {
        ControllerRig rig;
        MainView* view = rig.open();
        MainController* c = rig.controller();
        c->shareSnapshot();
        const QPixmap shot = view->sharePreview->imgHolder->pixmap();
        QCOMPARE(shot.width(), 600);
        QCOMPARE(shot.height(), qRound(720 * 600 / 1280.0));
        QVERIFY(view->sharePreview->isVisible());
        QVERIFY(view->sharePreview->btSubmit->isEnabled());
        QCOMPARE(view->sharePreview->title->text(), QStringLiteral("Share Snapshot"));
        view->sharePreview->imgHolder->clear();
        c->shareSnapshot();
        QVERIFY(view->sharePreview->imgHolder->pixmap().isNull());
    }

    // Sharing needs a customer: the sign-in panel first, then the share list.
    void shareView()
    {
        ControllerRig rig;
        MainView* view = rig.open();
        MainController* c = rig.controller();
        UserActivity::getInstance()->saveLastViewed(channelOfType(1));
        c->showShareView();
        QCOMPARE(view->currentState(), MainView::privacyState);
        QVERIFY(view->shareView->isHidden());
        signIn(QStringLiteral("C9"));
        view->privacyView->profileView->dispatchEvent(Event(ProfileView::LoginSuccess));
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(view->shareView->isVisible());
        QCOMPARE(view->shareView->customer_id, QStringLiteral("C9"));
        QCOMPARE(view->shareView->product->product_id.value().toString(), QStringLiteral("42"));
        QCOMPARE(view->shareView->product->title.value().toString(), QStringLiteral("Kavro One"));
        // A programme stored takes the id.
        auto program = std::make_shared<Program>();
        program->program_id = Text(QStringLiteral("P5"));
        UserActivity::getInstance()->saveLastProgram(program);
        c->showShareView();
        QCOMPARE(view->shareView->product->content_id.value().toString(), QStringLiteral("P5"));
    }

    // The sign-in panel announces the first sign-in on the controller, once.
    void privacyView()
    {
        ControllerRig rig;
        MainView* view = rig.open();
        MainController* c = rig.controller();
        auto type = [](const Event& e) { return e.type(); };
        EventRecorder logins(*c, MainController::onLoginSuccess, type);
        EventRecorder signups(*c, MainController::onSignupSuccess, type);
        c->showPrivacyView(QStringLiteral("contentPrivacyState"));
        c->showPrivacyView(QStringLiteral("contentPrivacyState"));
        QCOMPARE(view->privacyView->currentState(), QStringLiteral("contentPrivacyState"));
        view->privacyView->profileView->dispatchEvent(Event(ProfileView::SignupSuccess));
        QCOMPARE(signups.texts, QStringList{MainController::onSignupSuccess});
        QVERIFY(logins.texts.isEmpty());
        QCOMPARE(view->privacyView->currentState(), PrivacyView::defaultState);
        view->privacyView->profileView->dispatchEvent(Event(ProfileView::LoginSuccess));
        QVERIFY(logins.texts.isEmpty());
    }

    // The poll and the ticker follow the last channel, except on-demand types; a poll with
    // questions opens the poll view; a failed or odd answer shows nothing.
    void survey_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("shown");
        const QByteArray good = R"({"rcode":1,"survey_list":{"survey_id":"S1","survey_text":"Best?",
            "quest_list":[{"order_number":1,"quest_text":"A"}]}})";
        QTest::newRow("live") << 1 << good << true << true;
        QTest::newRow("vod") << 3 << good << false << false;
        QTest::newRow("programme") << 5 << good << false << false;
        QTest::newRow("catch-up") << 6 << good << false << false;
        QTest::newRow("no questions")
            << 1 << QByteArray(R"({"rcode":1,"survey_list":{"survey_id":"S1","quest_list":[]}})")
            << true << false;
        QTest::newRow("not json") << 1 << QByteArray("<html>") << true << false;
    }
    void survey()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, answer);
        QFETCH(bool, asked);
        QFETCH(bool, shown);
        StandinFixture standin;
        standin.server().setAnswer(QStringLiteral("/api108/v2/survey/survey_list"), answer);
        ControllerRig rig;
        MainView* view = rig.open();
        UserActivity::getInstance()->saveLastViewed(channelOfType(type));
        rig.controller()->showSurvey();
        if (asked) {
            QVERIFY(standin.waitForRequests(1));
            // Its answer has been taken once the service holds no listener for it.
            QTRY_VERIFY_WITH_TIMEOUT(!SurveyServices::getInstance()->hasEventListener(
                                         SurveyServices::SURVEY_LIST_COMPLETED),
                                     10000);
        } else {
            QTest::qWait(100);
        }
        QCOMPARE(standin.server().requestsTo(QStringLiteral("/api108/v2/survey/survey_list")).size(),
                 asked ? 1 : 0);
        QCOMPARE(view->currentState(), shown ? MainView::surveyState : MainView::defaultState);
        if (shown)
            QCOMPARE(view->surveyView->survey()->survey_id.value().toString(), QStringLiteral("S1"));
        QVERIFY(!SurveyServices::getInstance()->hasEventListener(
                    SurveyServices::SURVEY_LIST_COMPLETED) ||
                !asked);
    }

    void relatedList()
    {
        ControllerRig rig;
        MainView* view = rig.open();
        MainController* c = rig.controller();
        RecordList<Product> items{std::make_shared<Product>(), std::make_shared<Product>()};
        c->showRelatedList(items);
        PopupRelatedContent* popup = c->popupRelated();
        QVERIFY(popup && popup->isOpen());
        QVERIFY(popup->countdown()->isActive());
        c->showRelatedList({});
        QVERIFY(popup->countdown()->isActive());
        c->closeRelatedList();
        QVERIFY(!popup->countdown()->isActive());
        QVERIFY(popup->isOpen());
        QVERIFY(saveReview(view, QStringLiteral("controller-related")));
    }
};

QTEST_MAIN(TestController)
#include "tst_Controller.moc"
