// The ad overlay's reports on the real controller: which ads take over the bar and the
// small player, the ad progress, the skip button, and a stop with no ad on screen.
#include "../controller/ControllerTestSupport.h"
#include "client/media/AdsView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"

using namespace Qt::StringLiterals;

namespace {
AdsContentPtr ad(int mode, int seconds = 20)
{
    auto a = std::make_shared<AdsContent>();
    a->ads_mode = mode;
    a->ads_title = Text(u"Fresh Coffee"_s);
    a->content = std::make_shared<Content>(QJsonValue(QJsonObject{{"video_duration"_L1, seconds}}));
    return a;
}
} // namespace

class TestAdReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<ControllerRig> rig;
    MainView* view = nullptr;
    MainController* c = nullptr;

    void report(const QString& code, const QVariantMap& message)
    {
        view->overlayPlayer->dispatchEvent(
            PlayerEvent(PlayerEvent::onAdsPlayingdEvent, code, message));
    }
    PlayerControl* bar() const { return view->playerControl; }
    QRect box() const { return view->mainPlayer->videoHolder->geometry(); }

private Q_SLOTS:
    void init()
    {
        freshStart();
        setEdition({});
        rig = std::make_unique<ControllerRig>();
        view = rig->open();
        c = rig->controller();
        bar()->setCurrentState(PlayerControl::liveState);
        view->mainPlayer->mode = PlayerView::MODE_LIVE;
        view->pipComponent->show();
    }
    void cleanup() { rig.reset(); }

    // Corners, sides and the free zone concern only the overlay.
    void overlayOnlyAdsChangeNothing_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 11})
            QTest::addRow("placement %d", mode) << mode;
    }
    void overlayOnlyAdsChangeNothing()
    {
        QFETCH(int, mode);
        const QRect before = box();
        for (const QString& code : {PlayerEvent::ONPLAY_ADS, PlayerEvent::ONSTOP_ADS})
            report(code, AdsView::adsMessage(ad(mode)));
        QCOMPARE(bar()->currentState(), PlayerControl::liveState);
        QCOMPARE(box(), before);
        QVERIFY(view->pipComponent->isVisible());
    }

    // A full-screen ad: its title and length on the bar, its progress, and the skip button
    // that gives everything back except the small player.
    void fullScreenAdAndSkip()
    {
        report(PlayerEvent::ONPLAY_ADS, AdsView::adsMessage(ad(AdsContent::FULLSCREEN, 30)));
        QCOMPARE(bar()->currentState(), PlayerControl::adsState);
        QCOMPARE(bar()->lastState, PlayerControl::liveState);
        QCOMPARE(bar()->adsTitle.value(), u"Fresh Coffee"_s);
        QCOMPARE(bar()->seekTimeAdsMax.value(), 30.0);
        QVERIFY(!view->pipComponent->isVisible());

        report(PlayerEvent::ONPLAYING_ADS, {{u"seektime"_s, 3}, {u"seektimemax"_s, 28}});
        QCOMPARE(bar()->seekTimeAds.value(), 3.0);
        QCOMPARE(bar()->seekTimeAdsMax.value(), 28.0);
        report(PlayerEvent::ONPLAYING_ADS, {{u"seektime"_s, 4}, {u"seektimemax"_s, QVariant()}});
        QCOMPARE(bar()->seekTimeAds.value(), 4.0);
        QCOMPARE(bar()->seekTimeAdsMax.value(), 28.0);

        // A second full-screen ad keeps the state to return to.
        report(PlayerEvent::ONPLAY_ADS, AdsView::adsMessage(ad(AdsContent::FULLSCREEN)));
        QCOMPARE(bar()->lastState, PlayerControl::liveState);

        // The skip button.
        QVERIFY(bar()->btnSkipAds->isVisibleTo(bar()));
        QTest::mouseClick(bar()->btnSkipAds, Qt::LeftButton);
        QCOMPARE(bar()->currentState(), PlayerControl::liveState);
        QVERIFY(!view->pipComponent->isVisible());
        QCOMPARE(box(), QRect(QPoint(0, 0), view->mainPlayer->size()));
    }

    // With no ad on screen a stop's ad step leaves the bar and a viewer's pause alone.
    void stopAdsWithoutAdKeepsAViewersPause()
    {
        view->mainPlayer->mode = PlayerView::MODE_VOD;
        c->pause();
        c->stopAds();
        QCOMPARE(bar()->currentState(), PlayerControl::pauseState);
        QVERIFY(view->mainPlayer->isPause);
    }

    // An ad's end after a report took the bar back changes nothing.
    void lateFullScreenEndKeepsTheBar()
    {
        report(PlayerEvent::ONPLAY_ADS, AdsView::adsMessage(ad(AdsContent::FULLSCREEN)));
        bar()->setCurrentState(PlayerControl::stopState);
        report(PlayerEvent::ONSTOP_ADS, AdsView::adsMessage(ad(AdsContent::FULLSCREEN)));
        QCOMPARE(bar()->currentState(), PlayerControl::stopState);
    }
};

QTEST_MAIN(TestAdReports)
#include "tst_AdReports.moc"
