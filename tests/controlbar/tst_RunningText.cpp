// The two tickers: the channel ticker against the stand-in service (its passes, refetch,
// wait, stop and the answers it must drop), the start-up ticker's line and link, and a
// review picture of each.
#include "MediaTestSupport.h"
#include "ReviewShot.h"
#include "StandinFixture.h"
#include "StartupTestSupport.h"
#include "client/components/HTMLLabel.h"
#include "client/core/MainView.h"
#include "client/info/SurveyView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/RunningText.h"
#include "client/media/RunningText2.h"
#include "client/media/VideoSurface.h"
#include "mediadecode/MediaPlayback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
const QString kAdsPath = QStringLiteral("/api108/v2/ads/ads_list");

// Numbers the rows "1", "2" and so on in list order. An empty list still gives an answer with an
// empty ads_list array, which is a different case from an answer without that key.
QByteArray answerWith(const QStringList& messages)
{
    QJsonArray rows;
    int n = 0;
    for (const QString& m : messages)
        rows.append(QJsonObject{{QStringLiteral("ads_id"), QString::number(++n)},
                                {QStringLiteral("message"), m}});
    return QJsonDocument(QJsonObject{{QStringLiteral("rcode"), 1},
                                     {QStringLiteral("message"), QString()},
                                     {QStringLiteral("ads_list"), rows}})
        .toJson();
}

// Fires the timeout by hand so that no test waits for the real interval. QTimer's timeout is a
// private signal, hence the call by name. A hand-made timeout leaves the timer's own state alone:
// if it is inactive afterwards, the ticker's handler stopped it.
void tick(QTimer& timer)
{
    QVERIFY(timer.isActive());
    QMetaObject::invokeMethod(&timer, "timeout");
}
} // namespace

class TestRunningText : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StandinFixture> standin;
    std::unique_ptr<QWidget> host;
    // Owned by host as its child widget: resetting host in cleanup deletes it, so the pointer is
    // valid only between init and cleanup.
    RunningText* ticker = nullptr;

    StandinServer& server() { return standin->server(); }
    int adsRequests() { return server().requestsTo(kAdsPath).size(); }
    // Steps until the message moving now has left on the left (the text is back at the
    // right edge); -1 if it never does.
    int stepsToLeave()
    {
        // The steps run without returning to the event loop, so the ticker's own 20 ms timeouts
        // can't slip in and spoil the count. The upper bound turns a text that never leaves into
        // -1 instead of an endless loop.
        for (int steps = 1; steps < 100000; ++steps) {
            QMetaObject::invokeMethod(&ticker->runningTextTimer, "timeout");
            // Checked only after a step, because a message also starts at the right edge and would
            // otherwise count as gone at once.
            if (ticker->textX() == ticker->width())
                return steps;
        }
        return -1;
    }
    // Waits for exactly one request, so it fits only the first fetch since the request log was
    // cleared. The request having arrived doesn't mean the answer has: callers then wait for the
    // timer that the answer starts.
    void startFetch()
    {
        ticker->getAdsList({{QStringLiteral("channel_id"), QStringLiteral("ch7")}});
        QVERIFY(QTest::qWaitFor([&] { return adsRequests() == 1; }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        freshStart();
        standin = std::make_unique<StandinFixture>();
    }

    void init()
    {
        standin->reset();
        host = std::make_unique<QWidget>();
        host->resize(1000, 200);
        ticker = new RunningText(host.get());
        // The width of 1000 is the base of the positions below: a text starts at x = 1000 and
        // moves left 4 px a step.
        ticker->setGeometry(0, 100, 1000, 48);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }

    void cleanup() { host.reset(); }

    void messagesCrossInOrderThenRefetch()
    {
        // Plain text, markup and an empty message: the empty one stays in the list and gets a pass
        // of its own.
        const QStringList messages{QStringLiteral("One"),
                                   QStringLiteral("A second, <b>longer</b> message of the channel"),
                                   QString()};
        server().setAnswer(kAdsPath, answerWith(messages));
        QVERIFY(ticker->isHidden());
        startFetch();
        QCOMPARE(server().requestsTo(kAdsPath).first().fields.value(QStringLiteral("channel_id")),
                 QStringLiteral("ch7"));
        QVERIFY(QTest::qWaitFor([&] { return ticker->runningTextTimer.isActive(); }));
        QVERIFY(ticker->isVisible());
        QCOMPARE(ticker->runningTextTimer.interval(), 20);
        QCOMPARE(ticker->adsList, messages);
        // The last step of each pass also puts up the next message, so the loop starts every round
        // with the ticker already at the right edge and the index moved on.
        for (int i = 0; i < messages.size(); ++i) {
            QCOMPARE(ticker->index, i);
            QCOMPARE(ticker->newsTicker->text(), messages.at(i));
            QCOMPARE(ticker->textX(), 1000); // each starts at the right edge
            // Must be read before stepping, since the label holds the next message once this one
            // has left.
            const int w = ticker->newsTicker->width();
            // 4 px a step until the whole text has left: ceil((1000 + w) / 4) steps.
            if (i == messages.size() - 1)
                ticker->fetchGapTimer.stop(); // a second and more has gone by since the fetch
            // Adding 3 rounds the division up. With w = 10, 252 steps bring the text to -8 with 2
            // px still showing, and step 253 takes it out: 1013 / 4 = 253.
            QCOMPARE(stepsToLeave(), (1000 + w + 3) / 4);
        }
        // After the last message the list is fetched again at once.
        QCOMPARE(ticker->fetchCount(), 2);
        // The count above already includes the new fetch when the last step returns, while the
        // request needs the event loop to reach the service.
        QVERIFY(QTest::qWaitFor([&] { return adsRequests() == 2; }));
    }

    void nothingToShowWaitsAMinute_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("empty list") << 0;
        QTest::newRow("no ads_list") << 1;
        QTest::newRow("not JSON") << 2;
        QTest::newRow("transport failure") << 3;
        QTest::newRow("ads_list not a list") << 4;
    }

    // Each kind of answer without a usable message must end the same way: ticker hidden, no
    // movement, one retry after a minute.
    void nothingToShowWaitsAMinute()
    {
        QFETCH(int, kind);
        if (kind == 0)
            server().setAnswer(kAdsPath, answerWith({}));
        if (kind == 1)
            server().setAnswer(kAdsPath, R"({"rcode":1,"message":""})");
        if (kind == 2) {
            StandinBehaviour b;
            b.badBody = true;
            server().setBehaviour(kAdsPath, b);
        }
        if (kind == 3) {
            StandinBehaviour b;
            b.status = 503;
            server().setBehaviour(kAdsPath, b);
        }
        if (kind == 4)
            server().setAnswer(kAdsPath, R"({"rcode":1,"ads_list":{"message":"x"}})");
        startFetch();
        QVERIFY(QTest::qWaitFor([&] { return ticker->scheduleTimer.isActive(); }));
        QCOMPARE(ticker->scheduleTimer.interval(), 60000);
        QVERIFY(ticker->isHidden());
        QVERIFY(!ticker->runningTextTimer.isActive());
        // Leaves time for a wrong immediate retry to reach the service before the requests are
        // counted.
        QTest::qWait(50);
        QCOMPARE(adsRequests(), 1);
        // The minute is over: one fetch with the same fields.
        ticker->fetchGapTimer.stop();
        // The gap timer is stopped first, because a fetch within a second of the previous one
        // would be held back. The wait itself is cut short by firing its timeout.
        tick(ticker->scheduleTimer);
        QVERIFY(!ticker->scheduleTimer.isActive());
        QVERIFY(QTest::qWaitFor([&] { return adsRequests() == 2; }));
        QCOMPARE(server().requestsTo(kAdsPath).last().fields.value(QStringLiteral("channel_id")),
                 QStringLiteral("ch7"));
    }

    void stopEndsEverything()
    {
        // During the wait: no fetch follows.
        server().setAnswer(kAdsPath, answerWith({}));
        startFetch();
        QVERIFY(QTest::qWaitFor([&] { return ticker->scheduleTimer.isActive(); }));
        ticker->stopRunningText();
        QVERIFY(!ticker->scheduleTimer.isActive());
        QVERIFY(ticker->isHidden());
        QVERIFY(ticker->newsTicker->text().isEmpty());
        QCOMPARE(ticker->textX(), ticker->width());

        // While a message moves: it stops at once.
        server().setAnswer(kAdsPath, answerWith({QStringLiteral("Moving")}));
        ticker->fetchGapTimer.stop();
        // Called directly rather than through startFetch, which waits for a total of one request,
        // and the first half of this test has already made one.
        ticker->getAdsList({{QStringLiteral("channel_id"), QStringLiteral("ch7")}});
        QVERIFY(QTest::qWaitFor([&] { return ticker->runningTextTimer.isActive(); }));
        for (int i = 0; i < 10; ++i)
            tick(ticker->runningTextTimer);
        // Ten steps of 4 px, with no event loop in between to add a timeout of the timer's own.
        QCOMPARE(ticker->textX(), 1000 - 40);
        ticker->stopRunningText();
        QVERIFY(!ticker->runningTextTimer.isActive());
        QVERIFY(ticker->isHidden());
        QVERIFY(ticker->newsTicker->text().isEmpty());
        QCOMPARE(ticker->textX(), 1000);
    }

    // Hidden under another screen the text stands still and no timer runs; shown again it
    // goes on from where it stood.
    void hiddenTickerRunsNoTimer()
    {
        server().setAnswer(kAdsPath, answerWith({QStringLiteral("Moving")}));
        startFetch();
        QVERIFY(QTest::qWaitFor([&] { return ticker->runningTextTimer.isActive(); }));
        for (int i = 0; i < 5; ++i)
            tick(ticker->runningTextTimer);
        // Hiding the parent is enough: the ticker gets no call of its own, yet must stop its timer
        // at once.
        host->hide();
        QVERIFY(!ticker->runningTextTimer.isActive());
        QCOMPARE(ticker->textX(), 1000 - 20);
        host->show();
        // Checked straight after show, before any event loop runs, so the position below can't
        // have moved yet.
        QVERIFY(ticker->runningTextTimer.isActive());
        QCOMPARE(ticker->textX(), 1000 - 20);
        tick(ticker->runningTextTimer);
        QCOMPARE(ticker->textX(), 1000 - 24);
    }

    void lateAnswersAreDropped()
    {
        // The delay holds each answer back long enough for a stop or a newer fetch to come first.
        StandinBehaviour slow;
        slow.delayMs = 300;
        server().setBehaviour(kAdsPath, slow);
        server().setAnswerSequence(kAdsPath, {answerWith({QStringLiteral("Old")}),
                                              answerWith({QStringLiteral("New")})});
        // An answer after the stop.
        startFetch();
        ticker->stopRunningText();
        // Twice the delay, so the answer has had time to arrive and the checks below show it was
        // ignored, not merely late.
        QTest::qWait(600);
        QVERIFY(ticker->isHidden());
        QVERIFY(!ticker->runningTextTimer.isActive());
        QVERIFY(ticker->adsList.isEmpty());

        // An answer to an earlier fetch than the latest.
        server().clearRequests();
        server().setAnswerSequence(kAdsPath, {answerWith({QStringLiteral("Old")}),
                                              answerWith({QStringLiteral("New")})});
        ticker->fetchGapTimer.stop();
        ticker->getAdsList({{QStringLiteral("channel_id"), QStringLiteral("ch1")}});
        ticker->fetchGapTimer.stop();
        // With the gap timer stopped before each call, both fetches go out at once and the second
        // overtakes the first while its answer is still held back.
        ticker->getAdsList({{QStringLiteral("channel_id"), QStringLiteral("ch2")}});
        QVERIFY(QTest::qWaitFor([&] { return ticker->runningTextTimer.isActive(); }));
        // The timer may already run on the newer answer. The extra wait gives the older one time
        // to arrive as well and, if it weren't dropped, to replace the list.
        QTest::qWait(400);
        QCOMPARE(ticker->adsList, QStringList{QStringLiteral("New")});
        QCOMPARE(ticker->params.value(QStringLiteral("channel_id")).toString(), QStringLiteral("ch2"));
    }

    void neverMoreThanOneFetchASecond()
    {
        // Empty messages on a ticker not laid out: each pass ends on its first tick.
        ticker->resize(0, 48);
        server().setAnswer(kAdsPath, answerWith({QString()}));
        startFetch();
        QVERIFY(QTest::qWaitFor([&] { return ticker->runningTextTimer.isActive(); }));
        tick(ticker->runningTextTimer);
        // The gap timer is left running here, unlike in the other tests, so the end of the pass
        // can't fetch at once and the ticker has to wait for it.
        QVERIFY(!ticker->runningTextTimer.isActive());
        QVERIFY(ticker->fetchGapTimer.isActive());
        // Well inside the second, so a request seen by now would have gone out too early.
        QTest::qWait(100);
        QCOMPARE(adsRequests(), 1);
        // The fetch due goes out when the second is over, and only then.
        QVERIFY(QTest::qWaitFor([&] { return adsRequests() == 2; }, 2000));
        QCOMPARE(ticker->fetchCount(), 2);
    }

    void tickerTextLoadsNothing()
    {
        // A message naming a picture on the service: the ticker never asks for it.
        server().setAnswer(kAdsPath,
                           answerWith({QStringLiteral("Hi <img src=\"%1/pic.png\"><script>x()</script>")
                                           .arg(standin->baseUrl())}));
        startFetch();
        QVERIFY(QTest::qWaitFor([&] { return ticker->runningTextTimer.isActive(); }));
        // Time for a picture request to reach the service, so that an empty log means something.
        QTest::qWait(200);
        QVERIFY(server().requestsTo(QStringLiteral("/pic.png")).isEmpty());
        // The script's source mustn't show up as readable text either.
        QVERIFY(!ticker->newsTicker->toPlainText().contains(QStringLiteral("x()")));
    }

    void startupTickerRepeatsItsLine()
    {
        auto* line = new RunningText2(host.get());
        line->setGeometry(0, 0, 1000, 48);
        line->startRunningTextOnStart(QStringLiteral("Welcome"), QStringLiteral("click here"));
        // The second start with the same line is deliberate: it must leave one running line, still
        // at the right edge.
        line->startRunningTextOnStart(QStringLiteral("Welcome"), QStringLiteral("click here"));
        QVERIFY(line->isRunning());
        QCOMPARE(line->offset(), 1000);
        QTimer* timer = &line->runningTextTimer;
        // The link ends the line, so the distance from the offset to the link's right edge is the
        // full text width. QRect::right() is the last pixel inside, hence the + 1: offset 1000 and
        // right 1299 give 300.
        const int textWidth = line->linkRect().right() + 1 - line->offset();
        // 4 px a step until the whole line has left, then again from the right edge.
        const int steps = (1000 + textWidth + 3) / 4;
        // Stops one step short of the end. For a width of 300 there are 325 steps; after 324 the
        // offset is -296 with 4 px still showing, and the next step starts the line again at 1000.
        for (int i = 0; i < steps - 1; ++i)
            QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(line->offset(), 1000 - 4 * (steps - 1));
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(line->offset(), 1000);
        QVERIFY(line->isRunning());
        line->stopRunningText();
        QVERIFY(line->isHidden());
        QVERIFY(!line->isRunning());
        QCOMPARE(line->offset(), 1000);
    }

    void startupLinkOpensTheLoginForm()
    {
        MainView* view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        RunningText2* line = view->runningText2;
        line->startRunningTextOnStart(QStringLiteral("!"), QStringLiteral("Go"));
        // The line comes in by its own timer here. The click has to wait until the whole link is
        // inside the 1280 px window.
        QVERIFY(QTest::qWaitFor([&] { return line->linkRect().right() < 1200; }));
        QTest::mouseClick(line, Qt::LeftButton, {}, line->linkRect().center());
        QCOMPARE(view->currentState(), MainView::privacyState);
        // Hidden under the sign-in form the line stands still and no timer runs; back on
        // the main screen it goes on from where it stood.
        QVERIFY(line->isHidden());
        QVERIFY(!line->isRunning());
        // Read after the timer has stopped, so it is the exact place the line must go on from.
        const int stood = line->offset();
        view->setCurrentState(MainView::defaultState);
        QVERIFY(line->isVisible());
        QVERIFY(line->isRunning());
        QCOMPARE(line->offset(), stood);
        QMetaObject::invokeMethod(&line->runningTextTimer, "timeout");
        QCOMPARE(line->offset(), stood - RunningText2::STEP_PIXELS);
        // The cleanup frees only host, so the root container is deleted here.
        delete view;
    }

    void review()
    {
        const ReviewShot shot(QStringLiteral("controlbar"));
        if (!shot.enabled())
            QSKIP("no review folder");
        QVERIFY(shot.prepare());
        server().setAnswer(kAdsPath,
                           answerWith({QStringLiteral("Tonight at nine: <b>the city marathon</b> "
                                                      "live from the harbour")}));
        startFetch();
        QVERIFY(QTest::qWaitFor([&] { return ticker->runningTextTimer.isActive(); }));
        // The timer is stopped and the steps are made by hand so the picture comes out alike on
        // each run: 150 steps of 4 px put the text at 1000 - 600 = 400.
        ticker->runningTextTimer.stop();
        for (int i = 0; i < 150; ++i)
            QMetaObject::invokeMethod(&ticker->runningTextTimer, "timeout");
        shot.save(ticker, QStringLiteral("ticker-ads"));

        auto* line = new RunningText2(host.get());
        line->setGeometry(0, 0, 1000, 48);
        line->startRunningTextOnStart(QStringLiteral("Welcome to Pelma TV: sign in to watch every channel"),
                                      QStringLiteral("click here"));
        QTimer* timer = &line->runningTextTimer;
        timer->stop();
        // 120 steps of 4 px bring the line's start to 1000 - 480 = 520.
        for (int i = 0; i < 120; ++i)
            QMetaObject::invokeMethod(timer, "timeout");
        shot.save(line, QStringLiteral("ticker-startup"));
    }

    // A playing channel as a viewer sees it: a decoded picture with the ticker moving over
    // it, then with the poll and the focus on its Close. The bar's clock is stopped at noon.
    void reviewPlayingChannel()
    {
        const ReviewShot shot(QStringLiteral("controlbar"));
        if (!shot.enabled())
            QSKIP("no review folder");
        QVERIFY(shot.prepare());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bars.flv"));
        QVERIFY(mediatest::makeFlv(file, 1, QString(), 25, QStringLiteral("1280x720")));
        MainView* view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        view->showMainPlayer();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        VideoSurface* surface = view->mainPlayer->videoSurface;
        MediaPlayback stream;
        stream.setVideoSink(surface);
        stream.restart();
        // Type 9 is the video tag of the FLV format; other tags are left out, as the picture needs
        // no sound.
        for (const auto& t : mediatest::readTags(file))
            if (t.type == 9)
                stream.pushVideoTag(t.timestamp, t.body);
        QVERIFY(QTest::qWaitFor([&] { return !surface->currentFrame().isNull(); }));
        // Paused once a frame is on the surface, so both pictures show the film standing still.
        stream.pause();
        PlayerControl* bar = view->playerControl;
        // Stopped before the label is changed, or the next tick would write the real time over it.
        if (QTimer* clock = bar->clockTimer())
            clock->stop();
        // The clock's label is found by its text, being the one that shows what clockText()
        // returns. Empty labels are passed over so that an empty clock text can't match them.
        for (QLabel* l : bar->findChildren<QLabel*>())
            if (!l->text().isEmpty() && l->text() == bar->clockText())
                l->setText(QStringLiteral("12:00"));

        server().setAnswer(kAdsPath, answerWith({QStringLiteral("Tonight at nine: <b>the city marathon</b> "
                                                                "live from the harbour")}));
        RunningText* band = view->runningText;
        band->getAdsList({{QStringLiteral("channel_id"), QStringLiteral("ch7")}});
        QVERIFY(QTest::qWaitFor([&] { return band->runningTextTimer.isActive(); }));
        band->runningTextTimer.stop();
        for (int i = 0; i < 150; ++i)
            QMetaObject::invokeMethod(&band->runningTextTimer, "timeout");
        shot.save(view, QStringLiteral("playing-ticker"));

        QFile poll(QStringLiteral(PELMATV_STANDIN_FIXTURES "/api108/v2/survey/survey_list.json"));
        QVERIFY(poll.open(QIODevice::ReadOnly));
        view->setCurrentState(MainView::surveyState);
        view->surveyView->setSurvey(std::make_shared<Survey>(
            QJsonDocument::fromJson(poll.readAll()).object().value(QStringLiteral("survey_list"))));
        // The tab reason gives the button focus as if from the keyboard, the state this picture is
        // meant to show.
        view->surveyView->btClose->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([&] { return view->surveyView->isVisible(); }));
        shot.save(view, QStringLiteral("playing-poll"));
        delete view;
    }
};

QTEST_MAIN(TestRunningText)
#include "tst_RunningText.moc"
