// The control bar in the real root container: its state table and entry rules, the meter,
// the rendition name, the clock, the playback buttons, the seek drag, the panel toggles and
// the share button's three paths.
#include "ReviewShot.h"
#include "StartupTestSupport.h"
#include "client/components/IconButton.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamItem.h"
#include "client/media/ResView.h"
#include "client/skins/SliderSkin.h"
#include "client/skins/SliderSkinInnerClass0.h"
#include "client/account/CustomerMenuView.h"
#include "client/guide/ScheduleList.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"
#include "client/share/SharePreview.h"
#include "client/share/ShareView.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/util/StringUtil.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

namespace {
// The id is built from the type, so type 3 gives "ch-3", the value later tests compare against.
// Two channels made with the same type share an id.
ChannelPtr channelOf(int type, const QString& alias)
{
    auto c = std::make_shared<Channel>();
    c->channel_id = QStringLiteral("ch-%1").arg(type);
    c->channel_type_id = type;
    c->alias = alias;
    return c;
}

// The id is the same for every program made here, so tests tell programs apart by name only.
ProgramPtr programNamed(const QString& name)
{
    auto p = std::make_shared<Program>();
    p->program_id = QStringLiteral("pg-1");
    p->program_name = name;
    return p;
}

// Only stores the customer; no login event goes out. Tests that wait for a sign-in dispatch that
// event themselves, after this call, so the customer is already stored when the listeners run.
void signIn()
{
    auto c = std::make_shared<Customer>();
    c->customer_id = QStringLiteral("cust-9");
    UserActivity::getInstance()->saveCustomer(c);
}

// Replaces the whole Apps object instead of editing the old one, so a call drops the features set
// before it. The icon size goes in again each time and stays 56.
void setFeatures(const QStringList& features)
{
    auto apps = std::make_shared<Apps>(QJsonValue(QJsonObject{{QStringLiteral("icon_size"), 56}}));
    apps->featureList = features;
    AppsServices::getInstance()->apps = apps;
}

// Whether the widget would show while the bar shows.
bool shown(const QWidget* w)
{
    // isHidden() reads the widget's own flag and ignores its ancestors. A slider inside a hidden
    // frame therefore still counts as shown, which is why stateTable asks the parent of each
    // slider. A null pointer counts as not shown, which covers btnSetting before it exists.
    return w && !w->isHidden();
}

// Collects labels at any depth below the row. isVisibleTo() asks whether a label would show if the
// row did, so labels inside a hidden inner frame are left out. The texts are split at '|' again by
// stateTable, so a label text holding that character would break into two.
QString labelsText(const QWidget* row)
{
    QStringList out;
    for (const QLabel* l : row->findChildren<QLabel*>())
        if (l->isVisibleTo(row))
            out << l->text();
    return out.join(QLatin1Char('|'));
}
} // namespace

class TestPlayerControl : public QObject
{
    Q_OBJECT

private:
    // Both pointers are set anew by init() before each data row. The bar belongs to the view, so
    // it must not be used once the view is deleted.
    MainView* view = nullptr;
    PlayerControl* bar = nullptr;
    MainController* controller() const { return view->controller(); }
    // Sends a real press and release, so the steps tied to a tap run. setChecked() is used where a
    // test wants the look of a selected toggle without those steps.
    void tap(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

private Q_SLOTS:
    // Runs before every data row as well as every plain test. The features are stored before the
    // view is built, so the bar finds an icon size when it is made.
    void init()
    {
        freshStart();
        setFeatures({});
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        // Later checks use isVisible(), widget geometry and mouse positions, which need a window
        // that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        bar = view->playerControl;
    }

    // Deletes whatever view is current, not the one init() made, because buttonsFitTheBarWidth
    // replaces it. The apps are cleared after the view is gone, so no live widget sees them
    // vanish.
    void cleanup()
    {
        delete MainView::existing();
        AppsServices::getInstance()->apps.setValue(nullptr);
    }

    // The "others" letters form a set, so their order means nothing. The "buttons" text is
    // compared as a whole, so its order must follow the list in stateTable: "pause,stop" matches,
    // "stop,pause" would not.
    void stateTable_data()
    {
        QTest::addColumn<int>("channelType"); // 0: no last viewed channel
        QTest::addColumn<QString>("state");
        // Playback buttons shown after btnSchedule, in their order, then what else shows:
        // S settings toggle, D detail button, I stop label, P the two playback labels,
        // K seek area, A ad info row and ad seek area.
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("others");
        QTest::newRow("stop, nothing played") << 0 << PlayerControl::stopState << "" << "I";
        QTest::newRow("stop after live") << 1 << PlayerControl::stopState << "play" << "DI";
        // Differs from the row above only in the channel type, and loses the detail button: type 1
        // offers details after a stop, type 7 does not.
        QTest::newRow("stop after radio") << 7 << PlayerControl::stopState << "play" << "I";
        QTest::newRow("live") << 1 << PlayerControl::liveState << "stop" << "SDP";
        QTest::newRow("live, nothing stored") << 0 << PlayerControl::liveState << "stop" << "SP";
        QTest::newRow("vod") << 3 << PlayerControl::vodState << "pause,stop" << "SDPK";
        QTest::newRow("pause") << 3 << PlayerControl::pauseState << "play,stop" << "SDPK";
        QTest::newRow("radio") << 7 << PlayerControl::radioState << "stop" << "";
        // Same state as the row above, but type 18 keeps the detail button that type 7 hides. The
        // button depends on the channel type and not on the state alone.
        QTest::newRow("gallery in radio state") << 18 << PlayerControl::radioState << "stop" << "D";
        QTest::newRow("ads") << 3 << PlayerControl::adsState << "skip" << "SDA";
    }

    void stateTable()
    {
        QFETCH(int, channelType);
        QFETCH(QString, state);
        QFETCH(QString, buttons);
        QFETCH(QString, others);
        // Type 0 stores nothing, which leaves the bar without a last viewed channel. The channel
        // has to be stored before the first state change, because the rules that run on entering a
        // state use it.
        if (channelType)
            UserActivity::getInstance()->saveLastViewed(channelOf(channelType, QStringLiteral("Alias")));
        // The bar passes through a state holding everything first, so every rule has
        // something to hide.
        bar->setCurrentState(PlayerControl::vodState);
        // Shown by hand because the vod state need not show it for every channel type in the
        // table. Without this, a row that expects it hidden could pass though nothing hid it.
        bar->btnContentDetail->show();
        bar->setCurrentState(state);
        QCOMPARE(bar->currentState(), state);

        // The names are gathered in the order of this list, not by position on screen.
        const QList<QPair<QString, IconButton*>> order{{"play", bar->btnPlay},
                                                       {"pause", bar->btnPause},
                                                       {"stop", bar->btnStop},
                                                       {"skip", bar->btnSkipAds}};
        QStringList seen;
        for (const auto& [name, b] : order) {
            QCOMPARE(b->parentWidget(), bar->leftFrame);
            if (shown(b))
                seen << name;
        }
        QCOMPARE(seen.join(QLatin1Char(',')), buttons);
        QVERIFY(shown(bar->btnSchedule));
        // The pass through the vod state has already made btnSetting, so rows without S check that
        // it is hidden, not that it is missing.
        QCOMPARE(shown(bar->btnSetting), others.contains(QLatin1Char('S')));
        QCOMPARE(shown(bar->btnContentDetail), others.contains(QLatin1Char('D')));
        QCOMPARE(shown(bar->seekBar->parentWidget()), others.contains(QLatin1Char('K')));
        QCOMPARE(shown(bar->seekBarAds->parentWidget()), others.contains(QLatin1Char('A')));
        // One outer frame holds both seek areas, so it must show if either does: K in vod and
        // pause, A during ads.
        QCOMPARE(shown(bar->seekbarFrame),
                 others.contains(QLatin1Char('K')) || others.contains(QLatin1Char('A')));
        for (IconButton* t : {bar->btnChannel, bar->btnSearch, bar->btnChat, bar->btnUser})
            QVERIFY(shown(t));
        QCOMPARE(bar->btnUser->parentWidget(), bar->rightFrame);
        QCOMPARE(bar->btnSetting->parentWidget(), bar->rightFrame);

        // The info row: the status label, then the stop label or the two playback labels.
        bar->status = QStringLiteral("Status");
        // Each value is distinct so that its label can be found by text alone. A fill of 50 lies
        // between 40 and 60 and gives three filled squares.
        bar->setBufferlength(50);
        bar->setResName(QStringLiteral("720p"));
        bar->bytepersec = 2048;
        bar->adsTitle = QStringLiteral("Ad title");
        const QStringList info = labelsText(bar).split(QLatin1Char('|'));
        // During ads the ad title takes the place of the status label, so exactly one of the two
        // is expected in each row.
        QCOMPARE(info.contains(QStringLiteral("Status")), !others.contains(QLatin1Char('A')));
        QCOMPARE(info.contains(QStringLiteral("Ad title")), others.contains(QLatin1Char('A')));
        // contains() on a list compares whole entries. The playback label "720  " plus meter does
        // not count as the bare meter text, so this check finds the stop label only.
        QCOMPARE(info.contains(bar->meterText()), others.contains(QLatin1Char('I')));
        // "720p" is cut to "720" and followed by two spaces, then the meter.
        QCOMPARE(info.contains(QStringLiteral("720  ") + bar->meterText()),
                 others.contains(QLatin1Char('P')));
    }

    // At the largest icon size a desktop window's bar shrinks its buttons to its width, so
    // none overlaps another or leaves the bar; at a size that fits they keep it.
    void buttonsFitTheBarWidth_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("shrinks");
        // Each row needs its own name, so the state is printed into it. Even the stop state, which
        // shows few playback buttons, is expected to shrink at 150 px.
        for (const QString& state : {PlayerControl::liveState, PlayerControl::vodState,
                                     PlayerControl::pauseState, PlayerControl::adsState,
                                     PlayerControl::stopState})
            QTest::addRow("150 px, %s", qPrintable(state)) << 150 << 1280 << state << true;
        QTest::newRow("56 px, live") << 56 << 1280 << PlayerControl::liveState << false;
        QTest::newRow("150 px, narrow window") << 150 << 800 << PlayerControl::vodState << true;
    }
    void buttonsFitTheBarWidth()
    {
        QFETCH(int, icon);
        QFETCH(int, width);
        QFETCH(QString, state);
        QFETCH(bool, shrinks);
        // The bar has to be built again under the new icon size, so the view from init() goes
        // first. From here until the reassignment below, the member pointers refer to deleted
        // objects.
        delete MainView::existing();
        auto apps = std::make_shared<Apps>(QJsonValue(QJsonObject{{QStringLiteral("icon_size"), icon}}));
        AppsServices::getInstance()->apps = apps;
        UserActivity::getInstance()->saveLastViewed(channelOf(3, QStringLiteral("Pelma Movies")));
        view = MainView::getInstance();
        view->resize(width, 720);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        bar = view->playerControl;
        bar->setCurrentState(state);
        // btnShare is shown by hand, since entering a state is not relied on to show it; this
        // makes the row of buttons as wide as the test can get it.
        bar->btnShare->show();
        // Set after the state, because entering the stop state writes a title of its own and would
        // replace this one.
        bar->title = QStringLiteral("The Long Road Home");
        // Lets pending layout and resize events run, so the geometry read below is the final one.
        QCoreApplication::processEvents();
        // The comparison is strict: at 56 px with enough room the size is still 56, so nothing
        // counts as shrunk.
        QCOMPARE(bar->buttonSize() < icon, shrinks);
        QList<QRect> placed;
        for (IconButton* b : bar->buttons()) {
            if (!b->isVisibleTo(bar))
                continue;
            // The buttons sit in different frames, so their positions are mapped to the bar before
            // they can be compared with each other.
            const QRect r(b->mapTo(bar, QPoint(0, 0)), b->size());
            QVERIFY2(bar->rect().contains(r),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(r.x()).arg(r.y())
                                    .arg(r.width()).arg(r.height()).arg(bar->width())
                                    .arg(bar->height())));
            // Buttons may touch. One at x 0 with width 56 covers pixels 0 to 55, so a neighbour
            // starting at 56 does not intersect it.
            for (const QRect& other : std::as_const(placed))
                QVERIFY(!r.intersects(other));
            placed << r;
        }
        // Keeps the test from passing when hardly any button was visible and the loop above had
        // little to check.
        QVERIFY(placed.size() >= 3);
        if (icon == 150 && width == 1280 && state == PlayerControl::liveState) {
            const ReviewShot shot(QStringLiteral("controlbar"));
            if (shot.enabled() && shot.prepare())
                shot.save(bar, QStringLiteral("bar-icons-150-liveState"));
        }
    }

    // btnSetting stays null until a state that shows it is entered. The radio state does not, the
    // live state does, and later states must reuse the same button so that bindings made to it
    // stay valid.
    void settingToggleMadeOnFirstPlayingState()
    {
        QVERIFY(!bar->btnSetting);
        QCOMPARE(bar->panelToggles().size(), 4);
        bar->setCurrentState(PlayerControl::radioState);
        QVERIFY(!bar->btnSetting);
        bar->setCurrentState(PlayerControl::liveState);
        IconButton* setting = bar->btnSetting;
        QVERIFY(setting);
        QVERIFY(bar->panelToggles().contains(setting));
        // The root container binds its panel to the new toggle.
        setting->setChecked(true);
        QVERIFY(view->resView->isVisible());
        setting->setChecked(false);
        bar->setCurrentState(PlayerControl::stopState);
        bar->setCurrentState(PlayerControl::adsState);
        QCOMPARE(bar->btnSetting, setting);
        // The right frame holds the user and settings toggles. A second settings toggle made on a
        // later state change would raise the count to 3.
        QCOMPARE(bar->rightFrame->findChildren<IconButton*>().size(), 2); // made once
    }

    // Types 1, 2, 7 and 8 show the channel alias even when a program is stored. Types 3 and 6 show
    // the program name, and type 3 falls back to the alias when there is no program.
    void stopRuleTitle_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("program");
        QTest::addColumn<QString>("title");
        QTest::newRow("linear") << 1 << true << "Alias";
        QTest::newRow("live") << 2 << true << "Alias";
        QTest::newRow("radio") << 7 << true << "Alias";
        QTest::newRow("camera") << 8 << true << "Alias";
        QTest::newRow("vod with program") << 3 << true << "Film";
        QTest::newRow("catch-up with program") << 6 << true << "Film";
        QTest::newRow("vod without program") << 3 << false << "Alias";
    }

    void stopRuleTitle()
    {
        QFETCH(int, type);
        QFETCH(bool, program);
        QFETCH(QString, title);
        UserActivity::getInstance()->saveLastViewed(channelOf(type, QStringLiteral("Alias")));
        if (program)
            UserActivity::getInstance()->saveLastProgram(programNamed(QStringLiteral("Film")));
        // A title that matches no expected value, so the check passes only if entering the stop
        // state writes a new one.
        bar->title = QStringLiteral("Playing");
        bar->setCurrentState(PlayerControl::stopState);
        QCOMPARE(bar->title.value(), title);
    }

    // The meter has five squares, one per 20 units, and an upper bound belongs to the lower step:
    // 20 fills one square, 20.5 fills two. Values below 0 still fill one, values above 100 fill
    // five.
    void meterBoundaries()
    {
        // Before any value is set the meter is empty text, which differs from a meter at 0.
        QVERIFY(bar->meterText().isEmpty());
        const QString one = QStringLiteral("\u25A0\u25A1\u25A1\u25A1\u25A1");
        // Storing the initial value still sets the meter.
        bar->setBufferlength(0);
        QCOMPARE(bar->meterText(), one);
        // NaN compares false with every bound, and the expected result for it is a full meter of
        // five.
        const QList<QPair<double, int>> cases{
            {-5, 1}, {0, 1},  {20, 1},   {20.5, 2}, {40, 2},  {40.01, 3}, {60, 3},
            {61, 4}, {80, 4}, {80.1, 5}, {100, 5},  {250, 5}, {qQNaN(), 5}};
        for (const auto& [value, filled] : cases) {
            bar->setBufferlength(value);
            // The expected text is built from the count: 61 gives four filled squares and one
            // empty square.
            const QString expected = QString(filled, QChar(0x25A0)) + QString(5 - filled, QChar(0x25A1));
            QVERIFY2(bar->meterText() == expected, qPrintable(QString::number(value)));
        }
    }

    // At most three characters are kept, whatever they are: "1080p" becomes "108", and "4K UHD"
    // keeps its space as "4K ". Shorter names stay whole.
    void resNameCut()
    {
        const QList<QPair<QString, QString>> cases{{"1080p", "108"}, {"720", "720"},
                                                   {"HD", "HD"},     {"", ""},
                                                   {"4K UHD", "4K "}};
        for (const auto& [in, out] : cases) {
            bar->setResName(in);
            QCOMPARE(bar->resName(), out);
        }
        bar->setResName(QString());
        // QCOMPARE treats a null and an empty QString as equal, so the null case needs its own
        // check.
        QVERIFY(bar->resName().isNull());
    }

    void clockTimer()
    {
        // The controller starts the clock at start-up; stopping twice is harmless.
        QVERIFY(bar->isClockRunning());
        bar->stopCurrTime();
        bar->stopCurrTime();
        QVERIFY(!bar->isClockRunning());
        bar->startCurrTime();
        QTimer* timer = bar->clockTimer();
        QVERIFY(timer && timer->isActive());
        // An upper limit only, because a clock started in mid-minute waits for less than a full
        // one. The 20 ms are a margin that puts the tick just after the turn of the minute.
        QVERIFY(timer->interval() <= TimerClock::delay(PlayerControl::CLOCK_MS + 20));
        QVERIFY(!timer->isSingleShot());
        const QString text = bar->clockText();
        QVERIFY(QRegularExpression(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$")).match(text).hasMatch());
        QCOMPARE(text, StringUtil::getCurrentDateTime(QStringLiteral("HH:mm")));
        // A second start keeps the running timer.
        bar->startCurrTime();
        QCOMPARE(bar->clockTimer(), timer);
        bar->stopCurrTime();
        QVERIFY(!bar->isClockRunning());
        // Stopping ends the updates but leaves the last text on the bar; the second stop below
        // must leave it alone too.
        QCOMPARE(bar->clockText(), text);
        bar->stopCurrTime();
        QCOMPARE(bar->clockText(), text);
        // After a stop, a start makes a fresh timer.
        bar->startCurrTime();
        QVERIFY(bar->clockTimer() && bar->clockTimer()->isActive());
    }

    // The clock changes at the turn of each minute, wherever in a minute it started.
    void clockFollowsTheMinute()
    {
        // 12:00:45.500 leaves 14.5 seconds to the next minute, hence the expected interval of
        // 14500 + 20 ms.
        QDateTime at(QDate(2026, 3, 14), QTime(12, 0, 45, 500));
        // The lambda holds a reference to the local variable, so assigning to it moves the clock.
        // The source has to be cleared before this function ends, or it would refer to a variable
        // that is gone.
        TimerClock::setNowSource([&] { return at; });
        bar->stopCurrTime();
        bar->startCurrTime();
        QCOMPARE(bar->clockText(), QStringLiteral("12:00"));
        QTimer* timer = bar->clockTimer();
        QCOMPARE(timer->interval(), TimerClock::delay(14500 + 20));
        at = QDateTime(QDate(2026, 3, 14), QTime(12, 1, 0, 20));
        // Fires the timer by hand, so the test need not wait for the minute to pass.
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(bar->clockText(), QStringLiteral("12:01"));
        // At 20 ms past the minute, 59980 ms remain; with the margin of 20 that is a full 60000
        // ms.
        QCOMPARE(timer->interval(), TimerClock::delay(PlayerControl::CLOCK_MS));
        // Started again mid-minute, it still waits only for the turn of the minute.
        at = QDateTime(QDate(2026, 3, 14), QTime(12, 1, 59, 0));
        bar->startCurrTime();
        QCOMPARE(bar->clockTimer(), timer);
        // At 12:01:59 one second remains. The second start kept the timer but gave it this new
        // interval.
        QCOMPARE(timer->interval(), TimerClock::delay(1000 + 20));
        TimerClock::setNowSource({});
        // The clock is restarted so that it runs on real time again and not on an interval worked
        // out from the fixed one.
        bar->stopCurrTime();
        bar->startCurrTime();
    }

    void playbackButtonsCallTheController()
    {
        UserActivity* ua = UserActivity::getInstance();
        // Stop state with nothing stored: play starts nothing.
        tap(bar->btnPlay);
        QVERIFY(!view->mainPlayer->channel());

        // These four stored values are what play resumes from. Each is checked on the player once
        // the stream answer arrives.
        ua->saveLastViewed(channelOf(3, QStringLiteral("Film channel")));
        ua->saveLastProgram(programNamed(QStringLiteral("Film")));
        ua->savePlayListIdx(2);
        ua->saveSeekTime(42.5);
        // Entered after the channel is stored, because the stop state shows btnPlay only when
        // there is something to play again.
        bar->setCurrentState(PlayerControl::stopState);
        QVERIFY(shown(bar->btnPlay));
        tap(bar->btnPlay);
        // The play request goes out; its accepted answer loads the player.
        StreamItem* request = controller()->pendingStream();
        QVERIFY(request);
        // The test plays the server's part: it marks the pending request as accepted and
        // dispatches its completion event, which loads the player without a network.
        request->rcode = 1;
        request->dispatchEvent(Event(StreamItem::getStreamCompleted));
        PlayerView* player = view->mainPlayer;
        QVERIFY(player->channel());
        QCOMPARE(player->channel()->channel_id.value(), QStringLiteral("ch-3"));
        QCOMPARE(player->program->program_name.value(), QStringLiteral("Film"));
        QCOMPARE(player->playListIdx, 2);
        QCOMPARE(player->seekTime, 42.5);

        bar->setCurrentState(PlayerControl::vodState);
        tap(bar->btnPause);
        QCOMPARE(bar->currentState(), PlayerControl::pauseState);
        QVERIFY(player->isPause);
        tap(bar->btnPlay);
        QCOMPARE(bar->currentState(), PlayerControl::vodState);
        QVERIFY(!player->isPause);

        // The skip button returns to the state kept in lastState, so it is set before the ads
        // state is entered.
        bar->lastState = PlayerControl::vodState;
        bar->setCurrentState(PlayerControl::adsState);
        tap(bar->btnSkipAds);
        QCOMPARE(bar->currentState(), PlayerControl::vodState);

        tap(bar->btnContentDetail);
        QCOMPARE(view->currentState(), MainView::videoDetailState);

        // Puts two things in place for the stop tap to undo: a visible share button and a selected
        // settings toggle. The settings toggle exists by now because the vod state was entered
        // above.
        bar->btnShare->show();
        bar->btnSetting->setChecked(true);
        tap(bar->btnStop);
        QCOMPARE(bar->currentState(), PlayerControl::stopState);
        QVERIFY(bar->btnShare->isHidden());
        QVERIFY(!bar->btnSetting->isChecked());
    }

    // A press pauses the player and marks the drag as begun, a move only shifts the thumb, and the
    // release seeks and returns to the vod state. The same slider must stay in place throughout,
    // or the drag would lose its target.
    void seekDragPassesThroughPause()
    {
        bar->setCurrentState(PlayerControl::vodState);
        bar->seekTimeMax = 600;
        bar->seekTime = 100;
        QSlider* slider = bar->seekBar;
        // The bar counts in seconds and the slider in milliseconds, so 100 becomes 100000.
        QCOMPARE(slider->value(), 100000);
        QCOMPARE(bar->seekBarEnd->text(), QStringLiteral("10:00"));
        bar->seekTime = 34;
        QCOMPARE(bar->seekBarStart->text(), QStringLiteral("00:34"));
        bar->seekTime = 100;
        auto* skin = slider->findChild<SliderSkin*>();
        QVERIFY(skin);

        const int y = slider->height() / 2;
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y));
        QCOMPARE(bar->currentState(), PlayerControl::pauseState);
        QVERIFY(view->mainPlayer->seekBarChangeStart);
        QCOMPARE(bar->seekBar, slider);
        QVERIFY(shown(slider->parentWidget()));
        // The player's position reports do not move a held thumb.
        const int held = slider->sliderPosition();
        bar->seekTime = 101;
        QCOMPARE(slider->sliderPosition(), held);
        // The data tip shows the held position above the bar.
        SliderSkinInnerClass0* tip = skin->shownDataTip();
        QVERIFY(tip);
        QCOMPARE(tip->text(), PlayerControl::positionText(held / 1000.0));
        // The tip is placed in window coordinates: the top of the slider mapped to the window,
        // plus the fixed offset of the skin.
        QCOMPARE(tip->y(), slider->mapTo(slider->window(), QPoint(0, 0)).y() + SliderSkin::DATA_TIP_OFFSET_Y);
        QVERIFY(tip->width() >= 40 && tip->height() >= 24);

        QTest::mouseMove(slider, QPoint(slider->width() * 3 / 4, y));
        const int position = slider->sliderPosition();
        QVERIFY(position > held);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, y));
        QCOMPARE(bar->currentState(), PlayerControl::vodState);
        QVERIFY(!view->mainPlayer->seekBarChangeStart);
        // Integer division drops the milliseconds before the conversion, so a thumb at 450750
        // seeks to 450 seconds.
        QCOMPARE(view->mainPlayer->seekTime, double(position / 1000));
        QVERIFY(!skin->shownDataTip());
    }

    // Every tapped toggle but "setting" clears all the others. Selecting "setting" clears chat,
    // but deselecting it leaves chat selected, so the clearing step belongs to selecting it.
    void toggleTaps_data()
    {
        QTest::addColumn<QString>("selected"); // selected before the tap
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("after");
        QTest::newRow("setting clears chat") << "chat" << "setting" << "setting";
        QTest::newRow("selected setting clears only itself") << "setting,chat" << "setting" << "chat";
        QTest::newRow("channel clears the rest") << "search,schedule,chat,user,setting" << "channel"
                                                 << "channel";
        QTest::newRow("search clears the rest") << "channel,user" << "search" << "search";
        QTest::newRow("schedule") << "channel,chat" << "schedule" << "schedule";
        QTest::newRow("user") << "schedule" << "user" << "user";
        QTest::newRow("chat") << "user,search" << "chat" << "chat";
    }

    void toggleTaps()
    {
        QFETCH(QString, selected);
        QFETCH(QString, tapped);
        QFETCH(QString, after);
        bar->setCurrentState(PlayerControl::liveState); // makes btnSetting
        // Built after the state change, since the map copies the pointers and btnSetting would
        // otherwise go in as null.
        const QMap<QString, IconButton*> toggles{
            {"channel", bar->btnChannel}, {"search", bar->btnSearch}, {"schedule", bar->btnSchedule},
            {"chat", bar->btnChat},       {"user", bar->btnUser},     {"setting", bar->btnSetting}};
        // setChecked() runs no tap steps, so combinations that taps would never leave, such as
        // setting with chat, can be set up.
        for (const QString& name : selected.split(QLatin1Char(','), Qt::SkipEmptyParts))
            toggles[name]->setChecked(true);
        tap(toggles[tapped]);
        QStringList now;
        for (auto it = toggles.begin(); it != toggles.end(); ++it)
            if (it.value()->isChecked())
                now << it.key();
        QStringList expected = after.split(QLatin1Char(','));
        // Both lists are sorted, so a row may name its toggles in any order.
        expected.sort();
        now.sort();
        QCOMPARE(now, expected);
    }

    void toggleStepsRunOnTapsOnly()
    {
        // Before anything played there is no settings toggle; the channel tap clears the rest.
        for (IconButton* b : {bar->btnSearch, bar->btnSchedule, bar->btnChat, bar->btnUser})
            b->setChecked(true);
        // Starts away from the default state, so reaching it below proves that the tap changed the
        // view.
        view->setCurrentState(MainView::videoListState);
        tap(bar->btnChannel);
        QVERIFY(!bar->btnSetting);
        for (IconButton* b : {bar->btnSearch, bar->btnSchedule, bar->btnChat, bar->btnUser})
            QVERIFY(!b->isChecked());
        QCOMPARE(view->currentState(), MainView::defaultState); // showMenuList

        // Selecting from code runs no step; a tap on the user toggle restarts its menu.
        bar->btnChannel->setChecked(false);
        // A state and, further down, an index that differ from the defaults. Selecting from code
        // must leave them alone; the tap must reset the state and set the index to -1.
        view->customerMenuView->setCurrentState(CustomerMenuView::settingState);
        bar->btnUser->setChecked(true);
        QCOMPARE(view->customerMenuView->currentState(), CustomerMenuView::settingState);
        bar->btnUser->setChecked(false);
        view->customerMenuView->setSelectedIndex(1);
        tap(bar->btnUser);
        QVERIFY(bar->btnUser->isChecked());
        QCOMPARE(view->customerMenuView->currentState(), CustomerMenuView::defaultState);
        QCOMPARE(view->customerMenuView->selectedIndex(), -1);
        view->setCurrentState(MainView::videoListState);
        bar->btnChannel->setChecked(true);
        QCOMPARE(view->currentState(), MainView::videoListState);
    }

    // The guide toggle opens the guide of the channel that plays.
    void scheduleTapGivesTheGuideThePlayingChannel()
    {
        const ChannelPtr playing = channelOf(2, QStringLiteral("Pelma One"));
        UserActivity::getInstance()->saveLastViewed(playing);
        // Nothing hands the channel to the guide directly; it has to come from the last viewed
        // channel stored above.
        tap(bar->btnSchedule);
        QVERIFY(view->scheduleView->isVisible());
        QVERIFY(view->scheduleView->currentChannel);
        QCOMPARE(view->scheduleView->currentChannel->channel_id.value(), playing->channel_id.value());
    }

    // With the screenshot feature, types 1, 2 and 3 open the snapshot while types 7 and 8 open
    // nothing. Without it the share view opens, here even for type 8. With nothing playing,
    // neither opens.
    void shareSignedIn_data()
    {
        QTest::addColumn<bool>("screenshot"); // feature "share_screenshot"
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("opens"); // "", "snapshot" or "share"
        QTest::newRow("screenshot, linear") << true << true << 1 << "snapshot";
        QTest::newRow("screenshot, live") << true << true << 2 << "snapshot";
        QTest::newRow("screenshot, vod") << true << true << 3 << "snapshot";
        QTest::newRow("screenshot, camera") << true << true << 8 << "";
        QTest::newRow("screenshot, radio") << true << true << 7 << "";
        QTest::newRow("screenshot, nothing plays") << true << false << 1 << "";
        QTest::newRow("share view") << false << true << 8 << "share";
        QTest::newRow("share view, nothing plays") << false << false << 1 << "";
    }

    void shareSignedIn()
    {
        QFETCH(bool, screenshot);
        QFETCH(bool, playing);
        QFETCH(int, type);
        QFETCH(QString, opens);
        // The features change after the bar was built, so the share button has to read them when
        // it is tapped.
        setFeatures(screenshot ? QStringList{QStringLiteral("share_screenshot")} : QStringList{});
        signIn();
        UserActivity::getInstance()->saveLastViewed(channelOf(type, QStringLiteral("Alias")));
        // Set directly, so the test needs no stream to count as playing.
        controller()->isPlaying = playing;
        bar->btnShare->show();
        tap(bar->btnShare);
        QCOMPARE(view->sharePreview->isVisible(), opens == QLatin1String("snapshot"));
        QCOMPARE(view->shareView->isVisible(), opens == QLatin1String("share"));
        // A viewer who is signed in must not be sent to the login form, so the view stays in its
        // default state.
        QCOMPARE(view->currentState(), MainView::defaultState);
        if (opens == QLatin1String("snapshot")) {
            QCOMPARE(view->sharePreview->title->text(), QStringLiteral("Share Snapshot"));
            QVERIFY(!view->sharePreview->imgHolder->pixmap().isNull());
            QCOMPARE(view->sharePreview->imgHolder->pixmap().width(), 600);
        }
        if (opens == QLatin1String("share")) {
            QCOMPARE(view->shareView->product->product_id.value(), QStringLiteral("ch-%1").arg(type));
            QCOMPARE(view->shareView->customer_id, QStringLiteral("cust-9"));
        }
    }

    // The second tap must not add a second wait. After the sign-in the share opens once, and the
    // listeners for both login and sign-up are gone.
    void shareWaitsForOneSignIn()
    {
        UserActivity::getInstance()->saveLastViewed(channelOf(1, QStringLiteral("Alias")));
        bar->btnShare->show();
        tap(bar->btnShare);
        tap(bar->btnShare);
        QCOMPARE(view->currentState(), MainView::privacyState);
        QVERIFY(bar->shareWaitsForSignIn());
        QVERIFY(!view->shareView->isVisible());

        // The login form succeeds: the controller announces it and the share view opens.
        signIn();
        view->privacyView->profileView->dispatchEvent(Event(ProfileView::LoginSuccess));
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(view->shareView->isVisible());
        QVERIFY(!bar->shareWaitsForSignIn());
        QVERIFY(!controller()->hasEventListener(MainController::onLoginSuccess));

        // Once only.
        view->shareView->hide();
        // The wait ended through a login, yet the sign-up event is sent here: either event has to
        // end the wait for both.
        controller()->dispatchEvent(Event(MainController::onSignupSuccess));
        // Gives an opening that was put off to the event loop the chance to happen before the
        // check.
        QCoreApplication::processEvents();
        QVERIFY(!view->shareView->isVisible());
    }

    void shareWaitEndsWithTheLoginForm()
    {
        UserActivity::getInstance()->saveLastViewed(channelOf(1, QStringLiteral("Alias")));
        bar->btnShare->show();
        tap(bar->btnShare);
        QVERIFY(bar->shareWaitsForSignIn());
        // The viewer closes the form without signing in.
        view->setCurrentState(QString());
        // Polls, because the wait need not end within the state change itself. The two checks
        // below then confirm that no listener is left on the controller.
        QTRY_VERIFY(!bar->shareWaitsForSignIn());
        QVERIFY(!controller()->hasEventListener(MainController::onLoginSuccess));
        QVERIFY(!controller()->hasEventListener(MainController::onSignupSuccess));
        // A later, unrelated sign-in opens no old share.
        signIn();
        controller()->dispatchEvent(Event(MainController::onLoginSuccess));
        QVERIFY(!view->shareView->isVisible());
    }

    // Sign-up is the other way through the same form and must end the wait just as a login does.
    void signUpAlsoOpensTheShare()
    {
        UserActivity::getInstance()->saveLastViewed(channelOf(2, QStringLiteral("Alias")));
        bar->btnShare->show();
        tap(bar->btnShare);
        signIn();
        view->privacyView->profileView->dispatchEvent(Event(ProfileView::SignupSuccess));
        QVERIFY(view->shareView->isVisible());
        QVERIFY(!bar->shareWaitsForSignIn());
    }
};

// Supplies main() with an application object. The moc output is included after it because the test
// class is declared in a source file and not in a header.
QTEST_MAIN(TestPlayerControl)
#include "tst_PlayerControl.moc"
