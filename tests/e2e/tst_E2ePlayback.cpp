// Playback on the whole client against the demonstration service: a live channel chosen in
// the menu up to frames on the surface, nginx restarted under it, and a paid on-demand item
// through the sign-in and the payment check.
#include "DemoService.h"
#include "MediaTestSupport.h"
#include "ReviewShot.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/components/IconButton.h"
#include "client/detail/ChannelDetailView.h"
#include "client/detail/ProgramDetailView.h"
#include "client/guide/ItemScheduleRenderer.h"
#include "client/menu/MenuView.h"
#include "client/detail/PlayingDetailView.h"
#include "client/guide/ScheduleList.h"
#include "client/media/PlayerControl.h"
#include "client/media/AdsView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamAlert.h"
#include "client/media/VideoSurface.h"
#include "foundation/manager/LanguageManager.h"
#include "client/menu/ItemMenuViewNavigationRenderer.h"
#include "client/views/PrivacyView.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"
#include "foundation/model/Schedule.h"
#include "foundation/user/UserActivity.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The paid test sets its own answer for this path and counts the requests to it, which shows when
// the payment check ran.
const QString kSubscription = u"/api108/customer/subscription"_s;
const QString kPlayContent = u"/global/play/content"_s;

// Finds the first visible row whose product has exactly this title, or null. Rows without a
// product and hidden rows are passed over, so a test can poll this until the menu is really on
// screen. The row stays owned by the view's widget tree.
ItemMenuViewNavigationRenderer* rowOf(MainView* view, const QString& title)
{
    for (auto* row : view->findChildren<ItemMenuViewNavigationRenderer*>()) {
        const ProductPtr p = row->product();
        if (p && p->title.value().toString() == title && row->isVisible())
            return row;
    }
    return nullptr;
}

// The ads the overlay shows now, by id.
QStringList adsShown(MainView* view)
{
    QStringList ids;
    // Both conditions count: a slot that already holds an ad but is still hidden is not reported,
    // so an ad prepared ahead of its time does not pass for one on screen.
    for (AdsView* slot : view->overlayPlayer->slots())
        if (slot->adsContent() && slot->isVisible())
            ids << slot->adsContent()->ads_id.toString();
    return ids;
}

// The product of that title in the menu's tree as the client built it.
ProductPtr menuProduct(const QList<MenuEntry>& entries, const QString& title)
{
    // Searches depth first in entry order: a menu's own content is searched before the entry after
    // it, and the first match wins. A content list without a value counts as empty, so the search
    // just moves on.
    for (const MenuEntry& e : entries) {
        // The first test is whether the entry holds a product at all, the second whether that
        // shared pointer is set; only then may the title be read.
        if (const auto* p = std::get_if<ProductPtr>(&e); p && *p && (*p)->title.value() == title)
            return *p;
        if (const auto* m = std::get_if<MenuPtr>(&e); m && *m)
            if (ProductPtr found = menuProduct((*m)->contentList.value().value_or(QList<MenuEntry>()), title))
                return found;
    }
    return nullptr;
}

// Tries the tabs in order and returns null while the menu has not arrived, so callers poll it.
// Unlike rowOf it needs no row on screen, which suits tests that hand the product straight to the
// controller.
ProductPtr menuProduct(MainView* view, const QString& title)
{
    for (const MenuPtr& tab : view->menuView->menuArray)
        if (ProductPtr found = menuProduct(tab->contentList.value().value_or(QList<MenuEntry>()), title))
            return found;
    return nullptr;
}

// Looks the row up afresh on each call, so polling also works if the row appears only later. Null
// stands for no visible row, no such button in it, or a button that is still hidden.
QPushButton* playButtonOf(MainView* view, const QString& title)
{
    ItemMenuViewNavigationRenderer* row = rowOf(view, title);
    QPushButton* b = row ? row->button(u"btnPlay"_s) : nullptr;
    return b && b->isVisible() ? b : nullptr;
}
} // namespace

// Each test gets its own service from init and loses it in cleanup. Within a test the order is
// fixed: prepare media and answers, call started, and only then use the view or listenToThePlayer.
class TestE2ePlayback : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoService> demo;
    // The player's report codes in order of arrival, repeats included, since listenToThePlayer or
    // the last clear.
    QStringList codes;
    double seconds = 0; // the playback clock of the latest tick

    // Needs a started client, because it listens on the view's player. It empties the codes first,
    // so a later contains() speaks only of reports that came after this call; seconds keeps its
    // old value until the next ONPLAYING report.
    void listenToThePlayer()
    {
        codes.clear();
        demo->view()->mainPlayer->addEventListener(
            PlayerEvent::onMediaPlayer,
            [this](const Event& e) {
                // The cast holds because this listener is registered for the player's own event
                // type only.
                const auto& report = static_cast<const PlayerEvent&>(e);
                codes << report.code;
                if (report.code == PlayerEvent::ONPLAYING)
                    seconds = report.message.value(u"seektime"_s).toDouble();
            },
            demo->view());
    }
    bool started()
    {
        // A client that fails to start ends the test at once instead of using up the ten seconds
        // below.
        if (!demo->startClient())
            return false;
        // qWaitFor runs the event loop between checks, which lets the client send its request and
        // handle the answer meanwhile.
        return QTest::qWaitFor(
            [&] { return demo->app()->state() == PelmaTV::State::Accepted; }, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip raised in initTestCase skips every test of the class, so a machine lacking the
        // streaming tools reports the reason instead of a row of failures.
        if (const QString missing = DemoService::missingRtmp(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
    }
    void init()
    {
        // Comes before the new service exists, so a sign-in kept by one test is not there for the
        // next; the paid test depends on starting with nobody signed in.
        DemoService::forgetDevice();
        demo = std::make_unique<DemoService>();
        QString error;
        QVERIFY2(demo->startRtmp(&error), qPrintable(error));
    }
    // Qt Test also calls this after a failed test, so a broken run still takes its service down
    // before the next init.
    void cleanup() { demo.reset(); }

    void liveChannelFromTheMenuAndNginxRestarted()
    {
        QVERIFY(started());
        MainView* view = demo->view();
        listenToThePlayer();
        QTest::mouseClick(view->playerControl->btnChannel, Qt::LeftButton);
        QPushButton* play = nullptr;
        // The row's header tap selects it and shows its buttons.
        ItemMenuViewNavigationRenderer* row = nullptr;
        // The inner parentheses let the macro evaluate an assignment: it is repeated until the
        // result is not null, and row then holds the widget found by the last attempt.
        QTRY_VERIFY_WITH_TIMEOUT((row = rowOf(view, u"Pelma One"_s)), 10000);
        // Without a position the click would land in the middle of the row. This aims at its top
        // right: a row 300 wide is hit at x 280, y 20.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 20, 20));
        QTRY_VERIFY_WITH_TIMEOUT((play = playButtonOf(view, u"Pelma One"_s)), 10000);
        play->click();

        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(view, 1000), 20000);
        // Read once, without waiting, so it has to come after the pictures flow: by then the
        // channel must have been recorded as viewed.
        const ChannelPtr last = UserActivity::getInstance()->getLastViewed();
        QVERIFY(last);
        QCOMPARE(last->channel_id.value().toString(), u"101"_s);
        ReviewShot(u"e2e"_s).save(demo->app(), u"e2e-live-from-menu"_s);

        // nginx goes away under the stream and comes back on its port: the player reconnects
        // by itself and the picture flows again.
        QString error;
        QVERIFY2(demo->nginx().restart(&error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(PlayerEvent::ONRECONNECTING), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(PlayerEvent::ONRECONNECTING_SUCCESS), 30000);
        QVERIFY(picturesFlow(view, 20000));
        // The codes are not cleared after the restart, so this covers the whole run: no failed
        // reconnection may have been reported at any point since listening began.
        QVERIFY(!codes.contains(PlayerEvent::ONRECONNECTING_FAILED));
    }

    // The run's linear channel from the menu: its stream's metadata names the entry on air,
    // the control bar's detail shows the channel pane with it from the run's fixtures; the
    // pane's guide plays the programme on air, and the page follows with the programme pane.
    void linearChannelDetailFromTheRun()
    {
        // The stream goes on air and the film is made before the client starts, so nothing the
        // test plays has to be produced while its timeouts run.
        QString error;
        QVERIFY2(demo->publish(u"pelmanews"_s, &error), qPrintable(error));
        QVERIFY2(demo->makeFilm(&error), qPrintable(error));
        QVERIFY(started());
        MainView* view = demo->view();
        ProductPtr news;
        QTRY_VERIFY_WITH_TIMEOUT((news = menuProduct(view, u"Pelma News"_s)), 10000);
        // Type 1 is the linear kind here; the tests below use 3 for an on-demand item and 7 for a
        // radio station.
        QCOMPARE(news->channel_type_id.value(), 1);
        demo->controller()->playProduct(news);
        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(view, 1000), 20000);
        SchedulePtr now;
        // Waited for separately from the picture, since frames can flow before the entry on air is
        // known.
        QTRY_VERIFY_WITH_TIMEOUT((now = UserActivity::getInstance()->getScheduleNow()), 10000);
        QCOMPARE(now->schedule_id.value().toString(), u"s104-0-5"_s);

        QVERIFY(view->playerControl->btnContentDetail->isVisible());
        QTest::mouseClick(view->playerControl->btnContentDetail, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), MainView::videoDetailState, 5000);
        PlayingDetailView* page = view->playingDetailView;
        // Compared without waiting: the page must already be on its channel pane when the view
        // reaches the detail state.
        QCOMPARE(page->currentState(), PlayingDetailView::channelState);
        ChannelDetailView* pane = page->channelDetailView;
        QTRY_COMPARE_WITH_TIMEOUT(pane->titleNowPlaying, u"Traffic and weather"_s, 5000);
        QCOMPARE(pane->titleProgram, u"City Desk"_s);
        QCOMPARE(pane->playList.size(), 5);
        // Index 1 is the entry on air, so of the five entries one lies before it and three after
        // it.
        QVERIFY(ChannelDetailView::isNow(pane->playList.at(1)));
        QCOMPARE(page->title.value(), u"Pelma News"_s);
        ReviewShot(u"detail"_s).save(demo->app(), u"channel-from-run"_s);

        // The page has to change state within the click itself, while the guide's entries may
        // arrive later and are polled for.
        pane->btnViewSchedule->click();
        QCOMPARE(page->currentState(), PlayingDetailView::channelStateFTA);
        ScheduleList* guide = page->scheduleView;
        QTRY_VERIFY_WITH_TIMEOUT(!guide->scheduleList.isEmpty(), 5000);
        SchedulePtr onAir;
        // Runs to the end of the list, so the last entry marked as now would win. With none marked
        // onAir stays null and the check below stops the test before it is read.
        for (const SchedulePtr& entry : guide->scheduleList)
            if (entry->isnow.value() == 1)
                onAir = entry;
        QVERIFY(onAir);
        QCOMPARE(onAir->program_name.value().toString(), u"City Desk"_s);
        guide->play(ItemScheduleRenderer::channelOf(*onAir), ItemScheduleRenderer::programOf(*onAir));
        // The page is neither closed nor reopened: the same object must go from the guide to the
        // programme pane by itself once the new item is taken up, hence the long timeout.
        QTRY_COMPARE_WITH_TIMEOUT(page->currentState(), PlayingDetailView::programState, 20000);
        ProgramDetailView* programme = page->programDetailView;
        // The size is checked first, so first() below is never called on an empty list.
        QTRY_COMPARE_WITH_TIMEOUT(programme->playList.size(), 4, 5000);
        QCOMPARE(programme->playList.first()->title.value().toString(), u"City Desk: headlines"_s);
        QCOMPARE(page->title.value(), u"City Desk"_s);
        ReviewShot(u"detail"_s).save(demo->app(), u"programme-from-run"_s);
    }

    // A paid item with nobody signed in: the sign-in form, then the payment check against the
    // customer's products, then the film.
    void paidOnDemandThroughSignInAndPayment()
    {
        QString error;
        QVERIFY2(demo->makeFilm(&error), qPrintable(error));
        // The customer owns product 2102, unexpired, which is the program_id played below; that
        // match is what lets the payment check pass.
        demo->server().setAnswer(
            kSubscription,
            R"({"rcode":1,"message":"","params":{"customer_products":[{"product_id":"2102","is_expired":0}]}})");
        QVERIFY(started());
        MainView* view = demo->view();
        MainController* c = demo->controller();
        listenToThePlayer();

        // The programme as the guide hands it over: an on-demand item with its price.
        auto channel = std::make_shared<Channel>();
        channel->channel_id = Text(u"-1"_s);
        channel->channel_type_id = 3;
        auto program = std::make_shared<Program>();
        program->program_id = Text(u"2102"_s);
        program->program_name = Text(u"Night Convoy"_s);
        program->price = 15000;
        c->play(channel, program);

        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), MainView::privacyState, 10000);
        // While the form is open nothing has reached the player and no subscription was asked for:
        // the check has to wait until there is a customer.
        QVERIFY(!view->mainPlayer->channel());
        QCOMPARE(demo->server().requestsTo(kSubscription).size(), 0);
        QVERIFY(demo->signInThroughTheForm(u"demo@pelma.test"_s, u"e2e-Film-Pass"_s));
        // The count was still 0 before the sign-in, so this one request belongs to the check that
        // follows it.
        QTRY_COMPARE_WITH_TIMEOUT(demo->server().requestsTo(kSubscription).size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(view, 1000), 20000);
        QCOMPARE(view->mainPlayer->program->program_id.value().toString(), u"2102"_s);
        ReviewShot(u"e2e"_s).save(demo->app(), u"e2e-paid-film"_s);
    }

    // The run's radio after a live channel: the channel ends, the station plays under its
    // name; a station with nothing to play says so and leaves the bar stopped.
    void radioAfterALiveChannel()
    {
        QVERIFY(demo->makeMedia());
        QString error;
        // ffmpeg does not create missing folders, so the target folder must exist before it runs.
        QVERIFY(QDir(demo->mediaDir()).mkpath(u"radio"_s));
        // The lavfi input generates the tone, so no source file is needed. Thirty seconds at 64
        // kbit/s make about 240 kB, and the sound outlasts the 15 seconds allowed for its start.
        QVERIFY2(mediatest::runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:sample_rate=44100"_s,
                                       u"-t"_s, u"30"_s, u"-c:a"_s, u"libmp3lame"_s, u"-b:a"_s, u"64k"_s,
                                       demo->mediaDir() + u"/radio/pelmafm.mp3"_s},
                                      &error),
                 qPrintable(error));
        QVERIFY(started());
        MainView* view = demo->view();
        PlayerView* player = view->mainPlayer;
        ProductPtr one, fm;
        // The second lookup runs only once the first has succeeded; when the wait ends both
        // products are set.
        QTRY_VERIFY_WITH_TIMEOUT((one = menuProduct(view, u"Pelma One"_s)) && (fm = menuProduct(view, u"Pelma FM"_s)),
                                 10000);
        demo->controller()->playProduct(one);
        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(view, 1000), 20000);

        // Attached only now, so the start report of the live channel is not among the codes and
        // the NS_START awaited below has to be the station's.
        listenToThePlayer();
        demo->controller()->playProduct(fm);
        // No wait before these two checks: playProduct itself must drop the live connection and
        // clear the last frame before it returns.
        QVERIFY(!player->connection());
        QVERIFY(player->videoSurface->currentFrame().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(PlayerEvent::NS_START), 15000);
        QVERIFY(player->radioSound());
        QVERIFY(!demo->server().requestsTo(u"/media/radio/pelmafm.mp3"_s).isEmpty());
        QCOMPARE(view->playerControl->title.value(), u"Pelma FM"_s);
        QCOMPARE(view->playerControl->currentState(), PlayerControl::radioState);
        // The live channel sends nothing more.
        QVERIFY(player->videoSurface->currentFrame().isNull());
        ReviewShot(u"e2e"_s).save(demo->app(), u"e2e-radio-after-live"_s);

        // From here the codes belong to the silent station alone; otherwise reports from the one
        // before it could decide the checks for ONPLAY and FILE_NOT_FOUND.
        codes.clear();
        auto silent = std::make_shared<Product>();
        silent->product_id = Text(u"399"_s);
        silent->title = Text(u"Silent FM"_s);
        silent->channel_type_id = 7;
        silent->status = 1;
        demo->controller()->playProduct(silent);
        // Checked straight after the call, so the missing sound must be reported within
        // playProduct and not after a request.
        QVERIFY(codes.contains(PlayerEvent::FILE_NOT_FOUND));
        QVERIFY(!codes.contains(PlayerEvent::ONPLAY));
        // The earlier station's sound must be gone too, although the new one brings nothing to
        // replace it.
        QVERIFY(!player->radioSound());
        QCOMPARE(view->playerControl->currentState(), PlayerControl::stopState);
        StreamAlert* alert = demo->controller()->alertStream();
        QVERIFY(alert && alert->isOpen());
        // Compared through the translation key, so the check holds in whichever language the
        // client runs.
        QCOMPARE(alert->message(), LanguageManager::instance().getTranslation(u"streamnotfound"_s));
    }

    // The catalogue's film carries a banner due at its third second: the overlay shows it
    // then, not before, while the film plays on.
    void anAdAtItsSecond()
    {
        QString error;
        QVERIFY2(demo->makeFilm(&error), qPrintable(error));
        QVERIFY(demo->makeMedia());
        QVERIFY(started());
        MainView* view = demo->view();
        listenToThePlayer();
        // Built by hand with no ad in it, so the banner has to come from what the service knows
        // about the film.
        auto film = std::make_shared<Product>();
        film->product_id = Text(u"2101"_s);
        film->title = Text(u"Harbour Run"_s);
        film->channel_type_id = 3;
        film->status = 1;
        demo->controller()->playProduct(film);

        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(PlayerEvent::NS_START), 20000);
        QVERIFY(!adsShown(view).contains(u"ad-ferry"_s));
        QTRY_VERIFY_WITH_TIMEOUT(adsShown(view).contains(u"ad-ferry"_s), 15000);
        // seconds is the clock of the latest tick, not the exact moment the banner appeared, so
        // half a second is allowed: a last tick at 2.8 passes, one at 1.9 means it came too early.
        QVERIFY2(seconds >= 2.5, qPrintable(QString::number(seconds)));
        QVERIFY(picturesFlow(view, 5000));
        QTest::qWait(500); // the banner's picture
        ReviewShot(u"e2e"_s).save(demo->app(), u"e2e-ad-at-its-second"_s);
    }
};

// The client is made of widgets, so this main creates a full QApplication. The include after it
// brings in the meta-object code of a class declared in a .cpp file.
QTEST_MAIN(TestE2ePlayback)
#include "tst_E2ePlayback.moc"
