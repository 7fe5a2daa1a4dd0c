// The now-playing detail page: the pane for each kind of last viewed channel, its title, the
// controller's channel changes, the guide opened from the channel pane and the two-level
// back; review pictures of every pane.
#include "DetailTestSupport.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/MenuView.h"
#include "client/guide/ScheduleList.h"
#include "client/detail/ChannelDetailView.h"
#include "client/detail/ProgramDetailView.h"
#include "client/detail/VideoDetailView.h"
#include "client/detail/PlayingDetailView.h"
#include "foundation/model/Weather.h"

#include <QLabel>
#include <QPushButton>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using P = PlayingDetailView;

class TestPlayingDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* view = nullptr;
    // Taken from the view's own member and never deleted here. It is valid only between
    // initTestCase() and the delete in cleanupTestCase().
    PlayingDetailView* page = nullptr;
    UserActivity* ua = nullptr;

    int sentTo(const QString& path) const { return int(standin->server().requestsTo(path).size()); }

    // The order matters: showDetail() does nothing while the page is hidden, so the main view has
    // to enter the detail state first.
    void open()
    {
        view->setCurrentState(MainView::videoDetailState);
        page->showDetail();
    }

    // Saves a picture only when review output is enabled and its preparation succeeds. In other
    // runs it does nothing, while the checks around it still run.
    void shot(QWidget* widget, const QString& name)
    {
        const ReviewShot review(u"detail"_s);
        if (review.enabled() && review.prepare())
            review.save(widget, name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        freshEdition();
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        page = view->playingDetailView;
        ua = UserActivity::getInstance();
    }
    void init()
    {
        QVERIFY(waitUntil([&] { return !view->menuView->isRequestingMenu; }));
        standin->reset();
        // UserActivity is shared by all the tests, so a channel or programme left by one would
        // choose the pane or title of the next.
        ua->saveLastViewed(nullptr);
        ua->saveLastProgram(nullptr);
        ua->saveScheduleNow(nullptr);
        ua->saveLastWeather(nullptr);
    }
    // An empty state hides the detail page. The page keeps its own pane state, so a test that
    // depends on that state sets it itself.
    void cleanup() { view->setCurrentState(QString()); }
    void cleanupTestCase()
    {
        // The view goes before the server it talks to, the reverse of the order in initTestCase().
        delete view;
        standin.reset();
    }

    // The type number alone selects the pane. The content and programme panes take their title
    // from the stored programme, the others from the channel.
    void paneByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("title");
        QTest::newRow("live") << 2 << P::channelStateFTA << u"Pelma One"_s;
        QTest::newRow("linear") << 1 << P::channelState << u"Pelma One"_s;
        QTest::newRow("link") << 9 << P::channelState << u"Pelma One"_s;
        // Number 42 has no pane of its own and falls back to the channel pane.
        QTest::newRow("unlisted") << 42 << P::channelState << u"Pelma One"_s;
        QTest::newRow("on demand") << 3 << P::contentState << u"Harbour Run"_s;
        QTest::newRow("gallery") << 18 << P::contentState << u"Harbour Run"_s;
        QTest::newRow("programme") << 5 << P::programState << u"Harbour Run"_s;
        QTest::newRow("radio") << 7 << P::channelStateCCTV << u"Pelma One"_s;
        QTest::newRow("camera") << 8 << P::channelStateCCTV << u"Pelma One"_s;
        QTest::newRow("information") << 13 << P::channelStateCCTV << u"Pelma One"_s;
        QTest::newRow("form") << 17 << P::channelStateCCTV << u"Pelma One"_s;
    }
    void paneByType()
    {
        QFETCH(int, type);
        QFETCH(QString, state);
        QFETCH(QString, title);
        // Channel, programme and schedule are stored for every row, so a wrong choice of source
        // shows up as the wrong title or id. Type 3, for example, must give "Harbour Run" although
        // the channel is called "Pelma One".
        ua->saveLastViewed(channelOf(type, u"Pelma One"_s, u"101"_s));
        ua->saveLastProgram(programOf(u"2101"_s, u"Harbour Run"_s));
        ua->saveScheduleNow(scheduleOf(u"s1"_s, u"p1"_s));
        open();
        QCOMPARE(page->currentState(), state);
        QCOMPARE(page->title.value(), title);
        // A pane opened directly leaves no earlier level to go back to. Compare twoLevelBack(),
        // where opening the guide sets lastState.
        QCOMPARE(page->lastState, P::defaultState);
        // Checks that the stored id reached the pane that needs it: the programme id as product_id
        // in the request, the schedule id in the channel pane, and the programme itself in the
        // programme pane.
        if (state == P::contentState) {
            // The request arrives through the event loop, so it is awaited. The wait also guards
            // first() below, which needs a list that is not empty.
            QVERIFY(waitUntil([&] { return sentTo(kDetailPath) == 1; }));
            QCOMPARE(standin->server().requestsTo(kDetailPath).first().fields.value(u"product_id"_s), u"2101"_s);
        } else if (state == P::channelState) {
            QVERIFY(waitUntil([&] { return sentTo(kScheduleDetailPath) == 1; }));
            QCOMPARE(page->channelDetailView->schedule->schedule_id.value().toString(), u"s1"_s);
        } else if (state == P::programState) {
            QCOMPARE(page->programDetailView->program->program_id.value().toString(), u"2101"_s);
        }
    }

    // Nothing stored, or the page hidden: nothing happens.
    void nothingToShow()
    {
        // Setting a pane by hand makes "nothing happened" visible: had showDetail() chosen or
        // reset a pane, the state would no longer be programState.
        page->setCurrentState(P::programState);
        open();
        QCOMPARE(page->currentState(), P::programState);
        // Type 1 would select the channel pane if the page were visible, so an unchanged state
        // shows that the hidden page ignored the call.
        ua->saveLastViewed(channelOf(1, u"Hidden"_s));
        view->setCurrentState(QString());
        page->showDetail(); // hidden
        QCOMPARE(page->currentState(), P::programState);
    }

    // An on-demand channel stored without a programme: the empty text, no request.
    void onDemandWithoutProgramme()
    {
        // init() has cleared the programme, so the title falls back to the channel's name.
        ua->saveLastViewed(channelOf(3, u"Films"_s));
        open();
        QCOMPARE(page->currentState(), P::contentState);
        QCOMPARE(page->title.value(), u"Films"_s);
        QVERIFY(!page->videoDetailView->product.value());
        QCOMPARE(page->videoDetailView->titleLabel->text(), tr_("detailempty"));
        QVERIFY(!waiting(page->videoDetailView->reminder));
        // Gives a request sent by mistake time to arrive; a count of 0 taken straight after
        // opening would prove little.
        QTest::qWait(100);
        QCOMPARE(sentTo(kDetailPath), 0);
    }

    // Catch-up keeps the pane and title from the last opening; a notification still sets the
    // title. A notification while hidden only sets the title.
    void catchUpAndNotifications()
    {
        ua->saveLastViewed(channelOf(7, u"Pelma FM"_s));
        open();
        QCOMPARE(page->currentState(), P::channelStateCCTV);
        // Type 6 is catch-up. showDetail() leaves both the radio pane and its title "Pelma FM"
        // standing, and only the notification below changes the title to "Catch-up".
        ua->saveLastViewed(channelOf(6, u"Catch-up"_s));
        page->showDetail();
        QCOMPARE(page->currentState(), P::channelStateCCTV);
        QCOMPARE(page->title.value(), u"Pelma FM"_s);
        view->controller()->dispatchEvent(Event(MainController::onChannelChanged));
        QCOMPARE(page->title.value(), u"Catch-up"_s);

        view->setCurrentState(QString());
        ua->saveLastViewed(channelOf(1, u"Linear"_s));
        // A notification prefers the stored programme's name, so the title becomes "Evening"
        // although the channel is of type 1. showDetail() differs: for the same type paneByType()
        // expects the channel's name.
        ua->saveLastProgram(programOf(u"9"_s, u"Evening"_s));
        view->controller()->dispatchEvent(Event(MainController::onChannelChanged));
        QCOMPARE(page->title.value(), u"Evening"_s);
        QCOMPARE(page->currentState(), P::channelStateCCTV);
        QTest::qWait(100);
        QCOMPARE(sentTo(kScheduleDetailPath), 0);

        // Visible, every notification chooses the pane again.
        view->setCurrentState(MainView::videoDetailState);
        // Without a programme the title has to come from the channel again. The event that changed
        // only the title while the page was hidden now also moves it from the camera pane to the
        // channel pane.
        ua->saveLastProgram(nullptr);
        view->controller()->dispatchEvent(Event(MainController::onChannelChanged));
        QCOMPARE(page->currentState(), P::channelState);
        QCOMPARE(page->title.value(), u"Linear"_s);
    }

    void descriptionAndWeather()
    {
        ua->saveLastViewed(channelOf(8, u"Balai Kota Cam"_s, u"203"_s, u"The square in front of the town hall, day and night."_s));
        open();
        QCOMPARE(page->channelDescr->text(), u"The square in front of the town hall, day and night."_s);
        // init() cleared the weather, and without it the label is hidden rather than left empty.
        QVERIFY(page->weatherDescr->isHidden());
        ua->saveLastWeather(std::make_shared<Weather>(QJsonObject{{u"weather_text"_s, u"28 C, light rain"_s}}));
        // Moves the description off its top, as far as its length allows, so that the reopening
        // has a scroll position to put back to 0.
        page->frameChannelDesc->verticalScrollBar()->setValue(5);
        page->showDetail();
        QVERIFY(page->weatherDescr->isVisible());
        QCOMPARE(page->weatherDescr->text(), u"28 C, light rain"_s);
        QCOMPARE(page->frameChannelDesc->verticalScrollBar()->value(), 0);
        shot(view, u"description"_s);
    }

    // The guide from the channel pane: back returns to the pane, back again closes the page.
    void twoLevelBack()
    {
        ua->saveLastViewed(channelOf(1, u"Linear"_s, u"77"_s));
        open();
        page->channelDetailView->btnViewSchedule->click();
        QCOMPARE(page->currentState(), P::channelStateFTA);
        // The pane the guide was opened from is remembered here, and this is what makes the first
        // back return to it instead of closing the page.
        QCOMPARE(page->lastState, P::channelState);
        QVERIFY(page->scheduleView && page->scheduleView->isVisible());
        page->btnBack->click();
        QCOMPARE(page->currentState(), P::channelState);
        // The first back must change only the page's pane; the main view leaves the detail state
        // on the second.
        QCOMPARE(view->currentState(), MainView::videoDetailState);
        page->btnBack->click();
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(!page->isVisible());
    }

    void backFromADirectPaneCloses()
    {
        ua->saveLastViewed(channelOf(2, u"Pelma One"_s));
        open();
        // The page already shows the guide for type 2, so asking for it again must not record a
        // level to return to. One back then closes the page.
        page->showSchedule(channelOf(2, u"Pelma One"_s)); // from the guide itself
        page->btnBack->click();
        QCOMPARE(view->currentState(), MainView::defaultState);
    }

    // Pictures of the content, programme and channel panes from the stand-in's answers.
    void reviewPictures()
    {
        // The panes are pictured in one run on the same page, without init() between them, so each
        // step stores its own channel before showDetail().
        ua->saveLastViewed(channelOf(3, u"Films"_s));
        ua->saveLastProgram(programOf(u"2101"_s, u"Harbour Run"_s));
        open();
        QVERIFY(waitUntil([&] { return bool(page->videoDetailView->product.value()); }));
        page->videoDetailView->relatedList->setCurrentIndex(page->videoDetailView->relatedList->model()->index(1, 0));
        shot(view, u"content"_s);
        page->videoDetailView->showCommentList();
        QVERIFY(waitUntil([&] { return page->videoDetailView->currentState() == VideoDetailView::commentState; }));
        shot(view, u"content-comments"_s);
        // Leaves the comment list before the page moves on to the next pane.
        page->videoDetailView->onBackButton();

        ua->saveLastViewed(channelOf(5, u"Series"_s, u"2301"_s));
        ua->saveLastProgram(programOf(u"2301"_s, u"Market Street"_s));
        page->showDetail();
        ProgramDetailView* programme = page->programDetailView;
        QVERIFY(waitUntil([&] { return !programme->playList.isEmpty(); }));
        programme->listContent->setCurrentIndex(programme->listContent->model()->index(1, 0));
        shot(view, u"programme"_s);

        ua->saveLastViewed(channelOf(1, u"Pelma One"_s, u"101"_s));
        ua->saveScheduleNow(scheduleOf(u"s1"_s, u"p1"_s, u"c1"_s));
        // Set before showDetail(), because opening the channel pane sends the request. Entry c1 is
        // marked as playing now and has the id given to scheduleOf() above, so the answer and the
        // stored schedule agree.
        standin->server().setAnswer(kScheduleDetailPath, json(QJsonObject{
            {u"schedule_title"_s, u"Morning News"_s},
            {u"program_name"_s, u"Pelma Morning"_s},
            {u"description"_s, u"The day's headlines, weather and traffic."_s},
            {u"playlist"_s, QJsonArray{
                QJsonObject{{u"content_id"_s, u"c0"_s}, {u"title"_s, u"Opening"_s}, {u"description"_s, u"06:00"_s}},
                QJsonObject{{u"content_id"_s, u"c1"_s}, {u"title"_s, u"Headlines"_s}, {u"description"_s, u"06:10"_s}, {u"isnow"_s, 1}},
                QJsonObject{{u"content_id"_s, u"c2"_s}, {u"title"_s, u"Weather"_s}, {u"description"_s, u"06:40"_s}}}},
            {u"now_playing"_s, QJsonObject{{u"title"_s, u"Headlines"_s}, {u"description"_s, u"The day's news"_s}}}}));
        page->showDetail();
        QVERIFY(waitUntil([&] { return page->channelDetailView->playList.size() == 3; }));
        shot(view, u"channel"_s);

        // The guide of a live channel, under the page's own header.
        ua->saveLastViewed(channelOf(2, u"Pelma One"_s, u"101"_s));
        // Type 2 opens straight on the guide, whose own header must stay hidden because the page
        // already has one.
        page->showDetail();
        QVERIFY(waitUntil([&] { return !page->scheduleView->scheduleList.isEmpty(); }));
        QVERIFY(page->scheduleView->header->isHidden());
        shot(view, u"guide"_s);
    }
};

// The widgets need the QApplication this macro creates. The moc file is included because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPlayingDetail)
#include "tst_PlayingDetail.moc"
