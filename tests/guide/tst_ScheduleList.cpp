// The programme guide against the stand-in: its three tabs with their answers, empty answers
// and failures, the catch-up days kept per channel, late answers dropped, the shared day
// list, the scroll to the programme on air, the day strip's arrows and the way back.
#include "GuideTestSupport.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/guide/CatchUpCache.h"
#include "foundation/timing/TimerClock.h"
#include "client/media/PlayerControl.h"
#include "client/menu/MenuView.h"
#include "client/views/ReminderView.h"
#include "client/guide/ScheduleList.h"
#include "foundation/services/ScheduleServices.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

QStringList names(const RecordList<Schedule>& entries)
{
    QStringList out;
    for (const SchedulePtr& e : entries)
        out << e->program_name.value().toString();
    return out;
}

double opacityOf(QLabel* arrow)
{
    return static_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect())->opacity();
}

} // namespace

class TestScheduleList : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* view = nullptr;
    ScheduleList* guide = nullptr;

    int sentTo(const QString& path) const { return int(standin->server().requestsTo(path).size()); }
    QString notice() const { return guide->reminder->text(); }
    // Opens the guide of the channel from the controller, as the menu does.
    void open(const ChannelPtr& channel) { view->controller()->showSchedule(channel); }

private Q_SLOTS:
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        freshEdition();
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        guide = view->scheduleView;
    }
    void init()
    {
        QVERIFY(waitUntil([&] { return !view->menuView->isRequestingMenu; }));
        standin->reset();
        guide->catchUpCache().setCapacity(CatchUpCache::DEFAULT_CAPACITY);
    }
    void cleanupTestCase()
    {
        delete view;
        standin.reset();
    }

    // Made, the guide has put exactly its three tabs into the edition record.
    void threeTabsInTheEditionRecord()
    {
        const OptionalList<ScheduleType> types = AppsServices::getInstance()->apps->scheduleTypeList.value();
        QVERIFY(types);
        QCOMPARE(types->size(), 3);
        QCOMPARE(types->at(1)->schedule_type_id.value(), 2);
        QCOMPARE(types->at(2)->schedule_type_name.value(), QStringLiteral("My Record"));
        QVERIFY(types->at(0)->thumbnail.value().toString().endsWith(QStringLiteral("thumbnail?id=ic-reg.png&w=85")));
        QCOMPARE(guide->scheduleTypeList->model()->rowCount(), 3);
        // Types put there since (a later start-up answer) give way to the guide's own again.
        AppsServices::getInstance()->apps->scheduleTypeList = OptionalList<ScheduleType>(RecordList<ScheduleType>());
        guide->getScheduleList(liveChannel(QStringLiteral("101")), 0);
        QCOMPARE(AppsServices::getInstance()->apps->scheduleTypeList.value()->size(), 3);
    }

    // The regular tab: the request, then the answer's entries with the last one on air
    // selected; an empty, unreadable or failed answer leaves the list empty with its notice.
    void regularTab_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("noticeKey");
        QTest::newRow("several on air: the last") << scheduleAnswer(6, QStringLiteral("101"), {1, 3}) << 200 << 6 << 3 << "";
        QTest::newRow("none on air: the first") << scheduleAnswer(4, QStringLiteral("101")) << 200 << 4 << 0 << "";
        QTest::newRow("empty") << json({{QStringLiteral("rcode"), 1}, {QStringLiteral("schedule_list"), QJsonArray()}})
                               << 200 << 0 << -1 << "schedulenotavailable";
        QTest::newRow("refused without a list") << QByteArray(R"({"rcode":0,"message":"no"})") << 200 << 0 << -1
                                                << "schedulenotavailable";
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << 200 << 0 << -1 << "schedulenotavailable";
        QTest::newRow("server error") << QByteArray("{}") << 500 << 0 << -1 << "httprequesterror";
    }
    void regularTab()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(QString, noticeKey);
        standin->server().setAnswer(kTodayPath, answer, status);
        open(liveChannel(QStringLiteral("101")));
        QCOMPARE(view->currentState(), MainView::scheduleState);
        QVERIFY(guide->isVisible());
        QCOMPARE(notice(), tr_("pleasewait"));
        QCOMPARE(guide->reminder->timeOut(), ReminderView::INDETERMINATE);
        QVERIFY(waitUntil([&] { return notice() != tr_("pleasewait"); }));
        const StandinRequest sent = standin->server().lastRequestTo(kTodayPath);
        QCOMPARE(sent.fields.value(QStringLiteral("channel_id")), QStringLiteral("101"));
        QCOMPARE(sent.fields.value(QStringLiteral("channel_type_id")), QStringLiteral("2"));
        QCOMPARE(sent.fields.value(QStringLiteral("schedule_type_id")), QStringLiteral("1"));
        QCOMPARE(guide->scheduleList.size(), rows);
        QCOMPARE(guide->scheduleListEPG->model()->rowCount(), rows);
        QCOMPARE(guide->contentArea->currentIndex(), ScheduleList::TAB_REGULAR);
        if (selected >= 0)
            QCOMPARE(guide->scheduleListEPG->currentIndex().row(), selected);
        QCOMPARE(notice(), noticeKey.isEmpty() ? QString() : tr_(noticeKey.toLatin1().constData()));
        if (!noticeKey.isEmpty())
            QCOMPARE(guide->reminder->timeOut(), ReminderView::TIMEOUT_DEFAULT);
    }

    // A regular answer for the channel asked before arrives after the answer for the channel
    // asked since: it is dropped, and the list holds the newer channel's entries once.
    void lateRegularAnswerDropped()
    {
        standin->server().setAnswer(kTodayPath, scheduleAnswer(3, QStringLiteral("A")));
        standin->server().setBehaviour(kTodayPath, StandinBehaviour{.delayMs = 600});
        guide->getScheduleList(liveChannel(QStringLiteral("A")), 0);
        QVERIFY(waitUntil([&] { return sentTo(kTodayPath) == 1; }));
        standin->server().clearBehaviours();
        standin->server().setAnswer(kTodayPath, scheduleAnswer(2, QStringLiteral("B")));
        guide->getScheduleList(liveChannel(QStringLiteral("B")), 0);
        QVERIFY(waitUntil([&] { return guide->scheduleList.size() == 2; }));
        QTest::qWait(900); // A's answer has come and gone
        QCOMPARE(names(guide->scheduleList), QStringList({QStringLiteral("B show 0"), QStringLiteral("B show 1")}));
        QCOMPARE(guide->currentChannel->channel_id.value(), QStringLiteral("B"));
    }

    // A failure followed by a success of the same kind fills the list once.
    void failureThenSuccessFillsOnce()
    {
        standin->server().setBehaviour(kTodayPath, StandinBehaviour{.status = 503});
        guide->getScheduleList(liveChannel(QStringLiteral("101")), 0);
        QVERIFY(waitUntil([&] { return notice() == tr_("httprequesterror"); }));
        standin->server().clearBehaviours();
        standin->server().setAnswer(kTodayPath, scheduleAnswer(5, QStringLiteral("101")));
        guide->getScheduleList(liveChannel(QStringLiteral("101")), 0);
        QVERIFY(waitUntil([&] { return !guide->scheduleList.isEmpty(); }));
        QTest::qWait(100);
        QCOMPARE(guide->scheduleList.size(), 5);
        QCOMPARE(notice(), QString());
    }

    // The catch-up tab loads the current channel; the same channel again asks nothing; another
    // channel empties the strip at once and asks; a channel seen before comes from the cache;
    // the cache keeps only its bound of channels, least recently used out first.
    void catchUpDaysPerChannel()
    {
        guide->catchUpCache().setCapacity(2);
        standin->server().setAnswer(kTodayPath, scheduleAnswer(2, QStringLiteral("C1")));
        guide->getScheduleList(liveChannel(QStringLiteral("C1")), 0);
        standin->server().setAnswer(kTvodPath, tvodAnswer(3, QStringLiteral("C1")));
        guide->getScheduleList(guide->currentChannel, 1);
        QCOMPARE(guide->contentArea->currentIndex(), ScheduleList::TAB_TVOD);
        QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 3; }));
        StandinRequest sent = standin->server().lastRequestTo(kTvodPath);
        QCOMPARE(sent.fields.value(QStringLiteral("channel_id")), QStringLiteral("C1"));
        QCOMPARE(sent.fields.value(QStringLiteral("schedule_type_id")), QStringLiteral("2"));
        QCOMPARE(guide->tvodDateList->model()->rowCount(), 3);
        QCOMPARE(guide->currentChannel->channel_id.value(), QStringLiteral("C1"));

        guide->getScheduleList(guide->currentChannel, 1);
        QCOMPARE(sentTo(kTvodPath), 1);

        for (const QString& other : {QStringLiteral("C2"), QStringLiteral("C3")}) {
            standin->server().setAnswer(kTvodPath, tvodAnswer(2, other));
            guide->getScheduleList(liveChannel(other), 1);
            QVERIFY(guide->tvodDates.isEmpty()); // the strip empties at once
            QCOMPARE(guide->tvodDateList->model()->rowCount(), 0);
            QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 2; }));
            QCOMPARE(guide->catchUpChannel->channel_id.value(), other);
            // The catch-up tab leaves the current channel as it was.
            QCOMPARE(guide->currentChannel->channel_id.value(), QStringLiteral("C1"));
        }
        QCOMPARE(sentTo(kTvodPath), 3);
        QCOMPARE(guide->catchUpCache().channels(), QStringList({QStringLiteral("C2"), QStringLiteral("C3")}));

        guide->getScheduleList(liveChannel(QStringLiteral("C2")), 1); // held: no request
        QCOMPARE(guide->tvodDates.size(), 2);
        QCOMPARE(guide->tvodDates.first()->tvod_date, QStringLiteral("C2 day 0"));
        QCOMPARE(sentTo(kTvodPath), 3);

        standin->server().setAnswer(kTvodPath, tvodAnswer(3, QStringLiteral("C1")));
        guide->getScheduleList(liveChannel(QStringLiteral("C1")), 1); // fell out: asked again
        QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 3; }));
        QCOMPARE(sentTo(kTvodPath), 4);
        QCOMPARE(guide->catchUpCache().channels(), QStringList({QStringLiteral("C2"), QStringLiteral("C1")}));
    }

    // Days are held until the local day changes or the cache's age passes: the same
    // channel, shown or held, is then asked again.
    void catchUpDaysExpire_data()
    {
        QTest::addColumn<QTime>("at");
        QTest::addColumn<int>("minutesLater");
        QTest::addColumn<bool>("asked");
        QTest::newRow("soon after") << QTime(9, 40) << 10 << false;
        QTest::newRow("after midnight") << QTime(23, 55) << 10 << true;
        QTest::newRow("past the age")
            << QTime(9, 0) << int(CatchUpCache::MAX_AGE_MS / 60000) + 1 << true;
    }
    void catchUpDaysExpire()
    {
        QFETCH(QTime, at);
        QFETCH(int, minutesLater);
        QFETCH(bool, asked);
        const QDateTime start(QDate(2026, 3, 1), at);
        QDateTime now = start;
        TimerClock::setNowSource([&now] { return now; });
        const auto restore = qScopeGuard([] { TimerClock::setNowSource({}); });
        for (const QString& other : {QStringLiteral("X1"), QStringLiteral("X2")}) {
            standin->server().setAnswer(kTvodPath, tvodAnswer(2, other));
            guide->getScheduleList(liveChannel(other), 1);
            QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 2; }));
        }
        const int before = sentTo(kTvodPath);
        now = start.addSecs(minutesLater * 60);
        standin->server().setAnswer(kTvodPath, tvodAnswer(3, QStringLiteral("X1")));
        guide->getScheduleList(liveChannel(QStringLiteral("X2")), 1); // the days shown
        guide->getScheduleList(liveChannel(QStringLiteral("X1")), 1); // the days held
        if (asked)
            QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 3; }));
        else
            QCOMPARE(guide->tvodDates.size(), 2);
        QCOMPARE(sentTo(kTvodPath) - before, asked ? 2 : 0);
    }

    // A channel without catch-up days shows its notice and is asked again next time; a
    // failure shows "httprequesterror".
    void catchUpEmptyAndFailed()
    {
        standin->server().setAnswer(kTvodPath, json({{QStringLiteral("rcode"), 1}, {QStringLiteral("tvod_list"), QJsonArray()}}));
        guide->getScheduleList(liveChannel(QStringLiteral("E1")), 1);
        QCOMPARE(notice(), tr_("pleasewait"));
        QVERIFY(waitUntil([&] { return notice() == tr_("tvodnotavailable"); }));
        QCOMPARE(guide->reminder->timeOut(), ReminderView::TIMEOUT_DEFAULT);
        guide->getScheduleList(liveChannel(QStringLiteral("E1")), 1);
        QVERIFY(waitUntil([&] { return sentTo(kTvodPath) == 2; }));
        standin->server().setBehaviour(kTvodPath, StandinBehaviour{.close = true});
        guide->getScheduleList(liveChannel(QStringLiteral("E2")), 1);
        QVERIFY(waitUntil([&] { return notice() == tr_("httprequesterror"); }));
        QVERIFY(guide->tvodDates.isEmpty());
    }

    // A catch-up answer for a channel left meanwhile never fills the strip of the channel
    // chosen since.
    void lateCatchUpAnswerDropped()
    {
        standin->server().setAnswer(kTvodPath, tvodAnswer(4, QStringLiteral("L1")));
        standin->server().setBehaviour(kTvodPath, StandinBehaviour{.delayMs = 600});
        guide->getScheduleList(liveChannel(QStringLiteral("L1")), 1);
        QVERIFY(waitUntil([&] { return sentTo(kTvodPath) == 1; }));
        standin->server().clearBehaviours();
        standin->server().setAnswer(kTvodPath, tvodAnswer(2, QStringLiteral("L2")));
        guide->getScheduleList(liveChannel(QStringLiteral("L2")), 1);
        QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 2; }));
        QTest::qWait(900);
        QCOMPARE(guide->tvodDates.size(), 2);
        QCOMPARE(guide->tvodDates.first()->tvod_date, QStringLiteral("L2 day 0"));
        QVERIFY(!guide->catchUpCache().channels().contains(QStringLiteral("L1")));
    }

    // The recordings tab asks at every visit for the current channel; an empty answer shows
    // "recordnotfound", a failure "httprequesterror".
    void recordingsTab()
    {
        standin->server().setAnswer(kTodayPath, scheduleAnswer(1, QStringLiteral("R1")));
        guide->getScheduleList(liveChannel(QStringLiteral("R1")), 0);
        standin->server().setAnswerSequence(kMyPath, {scheduleAnswer(2, QStringLiteral("R1")),
                                                      json({{QStringLiteral("rcode"), 1}})});
        guide->getScheduleList(guide->currentChannel, 2);
        QCOMPARE(guide->contentArea->currentIndex(), ScheduleList::TAB_RECORD);
        QVERIFY(waitUntil([&] { return guide->myScheduleList.size() == 2; }));
        QCOMPARE(standin->server().lastRequestTo(kMyPath).fields.value(QStringLiteral("channel_id")), QStringLiteral("R1"));
        QCOMPARE(standin->server().lastRequestTo(kMyPath).fields.value(QStringLiteral("schedule_type_id")), QStringLiteral("3"));
        guide->getScheduleList(guide->currentChannel, 2);
        QVERIFY(waitUntil([&] { return notice() == tr_("recordnotfound"); }));
        QVERIFY(guide->myScheduleList.isEmpty());
        QCOMPARE(sentTo(kMyPath), 2);
        standin->server().setBehaviour(kMyPath, StandinBehaviour{.status = 500});
        guide->getScheduleList(guide->currentChannel, 2);
        QVERIFY(waitUntil([&] { return notice() == tr_("httprequesterror"); }));
    }

    // A failure of one list leaves the other list's request waiting for its own answer.
    void failureOfOneListLeavesTheOther()
    {
        standin->server().setAnswer(kTvodPath, tvodAnswer(2, QStringLiteral("F1")));
        standin->server().setBehaviour(kTvodPath, StandinBehaviour{.delayMs = 400});
        guide->getScheduleList(liveChannel(QStringLiteral("F1")), 1);
        standin->server().setBehaviour(kMyPath, StandinBehaviour{.status = 500});
        guide->getScheduleList(liveChannel(QStringLiteral("F1")), 2);
        QVERIFY(waitUntil([&] { return notice() == tr_("httprequesterror"); }));
        QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 2; }));
    }

    // Choosing a day writes the shared day list, which every guide's catch-up list shows.
    void choosingADayWritesTheSharedList()
    {
        ScheduleList other;
        standin->server().setAnswer(kTvodPath, tvodAnswer(3, QStringLiteral("D1")));
        guide->getScheduleList(liveChannel(QStringLiteral("D1")), 1);
        QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 3; }));
        guide->chooseDay(1);
        const RecordList<Schedule> shared = ScheduleServices::getInstance()->scheduleList.value();
        QCOMPARE(shared, guide->tvodDates.at(1)->scheduleList);
        QCOMPARE(guide->tvodScheduleList->model()->rowCount(), 3);
        QCOMPARE(other.tvodScheduleList->model()->rowCount(), 3);
        QCOMPARE(guide->tvodDateList->currentIndex().row(), 1);
        guide->chooseDay(7); // no such day: nothing changes
        QCOMPARE(ScheduleServices::getInstance()->scheduleList.value(), shared);
    }

    // The programme on air becomes the top row; near the end the list shows its end with it.
    void scrollsToTheProgrammeOnAir_data()
    {
        QTest::addColumn<int>("onAir");
        QTest::newRow("early") << 3;
        QTest::newRow("near the end") << 15;
    }
    void scrollsToTheProgrammeOnAir()
    {
        QFETCH(int, onAir);
        standin->server().setAnswer(kTodayPath, scheduleAnswer(20, QStringLiteral("S"), {onAir}));
        guide->getScheduleList(liveChannel(QStringLiteral("S")), 0);
        QVERIFY(waitUntil([&] { return guide->scheduleList.size() == 20 && !guide->needScrolling; }));
        QListView* list = guide->scheduleListEPG;
        const QRect shown = list->viewport()->rect();
        const QAbstractItemModel* model = list->model();
        QVERIFY(shown.contains(list->visualRect(model->index(onAir, 0))));
        const int visibleRows = shown.height() / 76;
        if (onAir + visibleRows < 20) {
            QCOMPARE(list->indexAt(QPoint(10, 2)).row(), onAir);
        } else {
            QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        }
    }

    // The strip's arrows: none for an empty strip or one whose days all fit; at the left end
    // of a long strip the left arrow is dimmed; a step to the right brightens it.
    void dayStripArrows()
    {
        guide->getScheduleList(liveChannel(QStringLiteral("A0")), 1);
        QVERIFY(!guide->leftArrow->isVisible());
        standin->server().setAnswer(kTvodPath, tvodAnswer(2, QStringLiteral("A1")));
        guide->getScheduleList(liveChannel(QStringLiteral("A1")), 1);
        QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 2; }));
        QTest::qWait(20);
        QVERIFY(!guide->leftArrow->isVisible());
        QVERIFY(!guide->rightArrow->isVisible());

        standin->server().setAnswer(kTvodPath, tvodAnswer(12, QStringLiteral("A2")));
        guide->getScheduleList(liveChannel(QStringLiteral("A2")), 1);
        QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 12; }));
        QVERIFY(waitUntil([&] { return guide->rightArrow->isVisible(); }));
        QVERIFY(guide->leftArrow->isVisible());
        QCOMPARE(guide->leftStep(), 0);
        QVERIFY(guide->rightStep() > 0);
        QCOMPARE(opacityOf(guide->leftArrow), 0.7);
        QCOMPARE(opacityOf(guide->rightArrow), 1.0);
        const int step = guide->rightStep();
        QTest::mouseClick(guide->rightArrow, Qt::LeftButton);
        QCOMPARE(guide->tvodDateList->horizontalScrollBar()->value(), step);
        QVERIFY(guide->leftStep() < 0);
        QCOMPARE(opacityOf(guide->leftArrow), 1.0);
        QTest::mouseClick(guide->leftArrow, Qt::LeftButton);
        QCOMPARE(guide->tvodDateList->horizontalScrollBar()->value(), 0);
    }

    // A channel's Guide button in the menu opens its guide as the stand-in serves it.
    void openedFromTheMenu()
    {
        const MenuPtr live = view->menuView->menuArray.value(0);
        QVERIFY(live);
        ProductPtr pelmaSport;
        for (const MenuEntry& e : live->contentList.value().value_or(QList<MenuEntry>()))
            if (const auto* node = std::get_if<MenuPtr>(&e); node && *node)
                for (const MenuEntry& inner : (*node)->contentList.value().value_or(QList<MenuEntry>()))
                    if (const auto* p = std::get_if<ProductPtr>(&inner); p && (*p)->product_id.value() == "102"_L1)
                        pelmaSport = *p;
        QVERIFY(pelmaSport);
        view->menuView->showSchedule(pelmaSport);
        QCOMPARE(view->currentState(), MainView::scheduleState);
        QVERIFY(waitUntil([&] { return guide->scheduleList.size() == 12; }));
        QCOMPARE(guide->titleLabel->text(), tr_("guide") + QStringLiteral(" \u00B7 Pelma Sport"));
        QCOMPARE(guide->scheduleListEPG->currentIndex().row(), 5); // on air
        QCOMPARE(guide->scheduleList.at(5)->program_name.value(), QStringLiteral("Match of the Week"));
    }

    // The header row takes the viewer back to the menu panel; showHeaderTitle hides it.
    void headerGoesBackToTheMenu()
    {
        open(liveChannel(QStringLiteral("101")));
        QCOMPARE(view->currentState(), MainView::scheduleState);
        QVERIFY(guide->header->isVisible());
        QTest::mouseClick(guide->header, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(view->playerControl->btnChannel->isChecked());
        guide->showHeaderTitle = false;
        QVERIFY(guide->header->isHidden());
        guide->showHeaderTitle = true;
        QVERIFY(!guide->header->isHidden());
    }

    // The three tabs of Pelma One as the stand-in serves them, for review.
    void reviewTabs()
    {
        const ReviewShot shot(QStringLiteral("guide"));
        if (!shot.enabled() || !shot.prepare())
            return;
        signIn();
        standin->server().setVariable(QStringLiteral("MEDIA"), standin->baseUrl() + QStringLiteral("/media"));
        open(liveChannel(QStringLiteral("101")));
        QVERIFY(waitUntil([&] { return guide->scheduleList.size() == 12; }));
        QTest::qWait(300); // the pictures of the rows in view
        shot.save(guide, QStringLiteral("guide-today"));
        // A programme to come offers its record box; one recorded keeps it dimmed.
        guide->markRecorded(*guide->scheduleList.at(7));
        guide->scheduleListEPG->setCurrentIndex(guide->scheduleListEPG->model()->index(6, 0));
        QTest::qWait(50);
        shot.save(guide, QStringLiteral("guide-today-record"));
        guide->scheduleListEPG->setCurrentIndex(guide->scheduleListEPG->model()->index(7, 0));
        QTest::qWait(50);
        shot.save(guide, QStringLiteral("guide-today-recorded"));
        guide->getScheduleList(guide->currentChannel, 1);
        QVERIFY(waitUntil([&] { return guide->tvodDates.size() == 7; }));
        guide->chooseDay(2);
        guide->tvodScheduleList->setCurrentIndex(guide->tvodScheduleList->model()->index(1, 0));
        QTest::qWait(300);
        shot.save(guide, QStringLiteral("guide-catchup"));
        guide->getScheduleList(guide->currentChannel, 2);
        QVERIFY(waitUntil([&] { return guide->myScheduleList.size() == 3; }));
        guide->myScheduleListView->setCurrentIndex(guide->myScheduleListView->model()->index(0, 0));
        QTest::qWait(50);
        shot.save(guide, QStringLiteral("guide-recordings"));
        shot.save(view, QStringLiteral("guide-on-screen"));
        UserActivity::getInstance()->saveCustomer(nullptr);
    }
};

QTEST_MAIN(TestScheduleList)
#include "tst_ScheduleList.moc"
