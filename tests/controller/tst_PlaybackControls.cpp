// Playback controls, the picture-in-picture player and the ads on the real controller, with
// its root container and players, against the stand-in and nginx: a live stream published
// by ffmpeg and an on-demand file, up to frames on the surfaces.
#include "TestImages.h"
#include "../controller/ControllerTestSupport.h"
#include "../player/PlayerTestSupport.h"
#include "MediaTestSupport.h"
#include "NginxRtmp.h"
#include "ReviewShot.h"
#include "StandinFixture.h"
#include "client/media/AdsView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/ResView.h"
#include "client/media/StreamAlert.h"
#include "client/media/StreamItem.h"
#include "client/media/VideoSurface.h"
#include "client/info/CustomPlayerView.h"
#include "client/menu/PopupRelatedContent.h"
#include "foundation/model/Channel.h"
#include "rtmp/NetStream.h"

#include <QJsonDocument>
#include <QPainter>
#include <QLabel>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {
constexpr int kWait = 15000;

bool showsPicture(VideoSurface* surface)
{
    const QImage& f = surface->currentFrame();
    return !f.isNull() && ReviewShot::hasContent(f);
}

ChannelPtr liveChannel(const QString& id = u"5"_s)
{
    auto c = std::make_shared<Channel>();
    c->channel_id = Text(id);
    c->channel_type_id = 1;
    c->alias = Text(u"Pelma One"_s);
    return c;
}

ChannelPtr vodChannel()
{
    auto c = std::make_shared<Channel>();
    c->channel_id = Text(u"-1"_s);
    c->channel_type_id = 3;
    return c;
}

ProgramPtr film()
{
    auto p = std::make_shared<Program>();
    p->program_id = Text(u"c1"_s);
    p->program_name = Text(u"Harbour Run"_s);
    return p;
}

// A text ad of the given placement from second `start`, for `seconds`.
QJsonObject textAd(int mode, int start, int seconds, const QString& title = u"Fresh Coffee"_s)
{
    return {{"ads_id"_L1, u"a%1"_s.arg(mode)},
            {"ads_title"_L1, title},
            {"ads_mode"_L1, mode},
            {"ads_player_role"_L1, 1},
            {"start_time"_L1, start},
            {"duration"_L1, seconds},
            {"text"_L1, u"Fresh coffee at the harbour, every morning from seven"_s},
            {"content"_L1, QJsonObject{{"content_type"_L1, u"text"_s},
                                       {"title"_L1, title},
                                       {"video_duration"_L1, seconds}}}};
}

// A review picture under build/review/playback.
void shot(QWidget* w, const QString& name)
{
    const ReviewShot review(u"playback"_s);
    if (review.enabled() && review.prepare())
        review.save(w, name);
}

// A banner picture: a gradient with its name.
QByteArray banner(const QString& name, QColor from, QColor to, QSize size = {480, 270})
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    p.setFont(QFont(p.font().family(), 28, QFont::Bold));
    p.drawText(img.rect(), Qt::AlignCenter, name);
    p.end();
    return TestImages::encoded(img);
}

QString streamNameOf(const RecordList<Content>& list)
{
    if (list.isEmpty() || !list.first()->resList.value() || list.first()->resList.value()->isEmpty())
        return {};
    return list.first()->resList.value()->first()->stream_name.value().toString();
}
} // namespace

class TestPlaybackControls : public QObject
{
    Q_OBJECT

    NginxRtmp m_server;
    std::unique_ptr<StandinFixture> standin;
    std::unique_ptr<ControllerRig> rig;
    MainView* view = nullptr;
    MainController* c = nullptr;

    void answerLive()
    {
        const QJsonObject live{
            {"rcode"_L1, 1},
            {"token"_L1, u"t-live"_s},
            {"buffer_time"_L1, 0.5},
            {"schedule_now"_L1,
             QJsonObject{{"schedule_id"_L1, u"s1"_s}, {"program_name"_L1, u"Evening news"_s}}},
            {"res_list"_L1, QJsonArray{rendition(m_server.url(u"live"_s), u"news"_s),
                                       rendition(m_server.url(u"live"_s), u"news"_s, 1,
                                                 u"720p"_s)}}};
        standin->server().setAnswer(u"/global/play/channel"_s, QJsonDocument(live).toJson());
    }

    void answerFilm(const QJsonArray& ads = {})
    {
        const QJsonObject vod{
            {"rcode"_L1, 1},
            {"token"_L1, u"t-vod"_s},
            {"buffer_time"_L1, 0.3},
            {"content_list"_L1,
             QJsonArray{QJsonObject{{"content_id"_L1, u"c1"_s},
                                    {"title"_L1, u"Harbour Run"_s},
                                    {"video_duration"_L1, 12},
                                    {"res_list"_L1, QJsonArray{rendition(m_server.url(u"vod"_s),
                                                                         u"clip.flv"_s)}}}}},
            {"related_list"_L1,
             QJsonArray{QJsonObject{{"product_id"_L1, u"r1"_s}, {"title"_L1, u"Old Town"_s},
                                    {"channel_type_id"_L1, 3}}}},
            {"ads_list"_L1, ads}};
        standin->server().setAnswer(u"/global/play/content"_s, QJsonDocument(vod).toJson());
    }

    PlayerView* main() const { return view->mainPlayer; }
    PipView* pip() const { return view->pipComponent; }
    PlayerControl* bar() const { return view->playerControl; }

    void playLive()
    {
        c->play(liveChannel());
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(main()->videoSurface), kWait);
    }
    void playFilm()
    {
        c->play(vodChannel(), film());
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(main()->videoSurface) && bar()->seekTime.value() > 0,
                                 kWait);
        QCOMPARE(main()->mode, PlayerView::MODE_VOD);
    }
    void playPipLive()
    {
        c->playPip(liveChannel());
        QTRY_VERIFY_WITH_TIMEOUT(pip()->isConnected() && showsPicture(pip()->videoSurface), kWait);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString missing = NginxRtmp::missing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        QVERIFY(mediatest::makeFlv(m_server.vodDir() + u"/clip.flv"_s, 12, u"aac"_s, 25,
                                   u"320x240"_s, {u"-flvflags"_s, u"add_keyframe_index"_s}));
        QVERIFY2(m_server.startPublisher(u"news"_s, &error), qPrintable(error));
    }

    void init()
    {
        freshStart();
        setEdition({});
        standin = std::make_unique<StandinFixture>();
        answerLive();
        answerFilm();
        rig = std::make_unique<ControllerRig>();
        view = rig->open();
        c = rig->controller();
    }
    void cleanup()
    {
        rig.reset();
        standin.reset();
    }

    // Choose a catalogue channel: it plays, frames reach the surface in front of the
    // backdrop, and it is stored as the last viewed channel.
    void catalogueChannelPlaysToFrames()
    {
        auto product = std::make_shared<Product>();
        product->product_id = Text(u"5"_s);
        product->channel_type_id = 1;
        product->status = 1;
        product->title = Text(u"Pelma One"_s);
        c->playProduct(product);
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(main()->videoSurface), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(c->isPlaying, kWait);
        QVERIFY(main()->isVisible());
        QVERIFY(!view->appsImage->isVisible());
        QCOMPARE(bar()->currentState(), PlayerControl::liveState);
        QCOMPARE(UserActivity::getInstance()->getLastViewed()->channel_id.value().toString(),
                 u"5"_s);
        QVERIFY(!c->alertStream() || !c->alertStream()->isOpen());
        shot(view, u"controller-live-playing"_s);
    }

    // A full stop ends everything and offers the related items of an on-demand item (or
    // goes back to the product list it came from); a stop that is not full offers nothing
    // and leaves a shown information view alone.
    void stopFullAndNotFull()
    {
        playFilm();
        c->stop(true);
        QCOMPARE(bar()->currentState(), PlayerControl::stopState);
        QVERIFY(!main()->connection());
        QVERIFY(!main()->isVisible());
        QVERIFY(view->appsImage->isVisible());
        QVERIFY(!view->overlayPlayer->isVisible());
        QVERIFY(!MainView::includeInLayout(bar()->btnShare));
        QVERIFY(!c->surveyTimer() || !c->surveyTimer()->isActive());
        QVERIFY(c->popupRelated());
        QCOMPARE(c->popupRelated()->relatedContents().first()->product_id.value().toString(),
                 u"r1"_s);
        c->popupRelated()->close(false);
        QTRY_VERIFY(!c->popupRelated());

        // Not full: the related list is dropped and nothing is offered.
        playFilm();
        c->stop(false);
        QCOMPARE(bar()->currentState(), PlayerControl::stopState);
        QVERIFY(!main()->connection());
        QVERIFY(main()->relatedPlayList.isEmpty());
        QVERIFY(!c->popupRelated());

        // Not full with an information view over the player: only ads and related go.
        playFilm();
        MainView::setIncludeInLayout(view->customPlayer, true);
        view->customPlayer->show();
        c->stop(false);
        QVERIFY(view->customPlayer->isVisible());
        QVERIFY(main()->relatedPlayList.isEmpty());
        QVERIFY(main()->connection());
        QCOMPARE(bar()->currentState(), PlayerControl::vodState);
        view->customPlayer->stop();

        // Started from the product list: a full stop goes back to it.
        view->setCurrentState(MainView::videoListState);
        playFilm();
        view->setCurrentState(QString());
        c->stop(true);
        QCOMPARE(view->currentState(), MainView::videoListState);
        QVERIFY(!c->popupRelated());
    }

    // The flight form takes the player area: the film stops with its sound, and a later full
    // stop returns to where the form was opened, not to where the film was started.
    void flightFormStopsPlayback()
    {
        view->setCurrentState(MainView::videoListState);
        playFilm();
        view->setCurrentState(MainView::defaultState);
        c->showMyFlightInfo();
        QCOMPARE(view->customPlayer->currentState(), CustomPlayerView::myFlightState);
        QVERIFY(view->customPlayer->isVisible());
        QVERIFY(!main()->connection());
        QCOMPARE(bar()->currentState(), PlayerControl::stopState);
        QCOMPARE(c->lastState, MainView::defaultState);
        view->customPlayer->stop();
        c->stop(true);
        QCOMPARE(view->currentState(), MainView::defaultState);
    }

    // A seek pauses while the thumb is held and resumes at the whole second it ends on.
    void seekOnDemand()
    {
        playFilm();
        c->seekBarChangeStart();
        QCOMPARE(bar()->currentState(), PlayerControl::pauseState);
        QVERIFY(main()->isPause);
        QVERIFY(main()->seekBarChangeStart);
        c->seekBarChangeEnd(7);
        QCOMPARE(bar()->currentState(), PlayerControl::vodState);
        QVERIFY(!main()->seekBarChangeStart);
        QTRY_VERIFY_WITH_TIMEOUT(!main()->isPause, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->seekTime.value() >= 7, kWait);
        QVERIFY(bar()->seekTime.value() < 11);
        QVERIFY(UserActivity::getInstance()->getSeekTime() >= 7);
    }

    // The swap: each player takes the other's item on a stream of its own, and the sound
    // stays with the main player; full screen brings the small one's item to the main one.
    void pipSwapKeepsStreamsAndSound()
    {
        // Without a channel in the small player there is nothing to swap or enlarge.
        c->pipSwitch();
        c->pipFullscreen();
        QVERIFY(!c->pendingStream());
        QVERIFY(!pip()->isVisible());

        playLive();
        c->playPip(vodChannel(), film());
        QCOMPARE(c->pendingPipStream()->vcodec.value_or(QString()), u"flv"_s);
        QTRY_VERIFY_WITH_TIMEOUT(pip()->isConnected() && showsPicture(pip()->videoSurface), kWait);
        QVERIFY(pip()->isMuted);
        QCOMPARE(main()->currentVolume(), 1.0);
        shot(view, u"controller-pip"_s);

        // The on-demand item goes on where the small player had it.
        QTRY_VERIFY_WITH_TIMEOUT(pip()->seekTime >= 2, kWait);
        const double pipAt = pip()->seekTime;
        c->pipSwitch();
        QTRY_VERIFY_WITH_TIMEOUT(main()->mode == PlayerView::MODE_VOD &&
                                     showsPicture(main()->videoSurface) &&
                                     pip()->mode == PlayerView::MODE_LIVE && pip()->isConnected(),
                                 kWait);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->seekTime.value() > 0, kWait);
        QVERIFY2(bar()->seekTime.value() >= pipAt - 1,
                 qPrintable(QString::number(bar()->seekTime.value())));
        QCOMPARE(streamNameOf(main()->playList), u"clip.flv"_s);
        QCOMPARE(streamNameOf(pip()->playList), u"news"_s);
        QVERIFY(main()->connection() != pip()->connection());
        QCOMPARE(pip()->channel()->channel_id.value().toString(), u"5"_s);
        QCOMPARE(main()->currentVolume(), 1.0);
        QVERIFY(pip()->isMuted);
        QCOMPARE(bar()->currentState(), PlayerControl::vodState);
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(pip()->videoSurface), kWait);

        // The sound control moves the sound over and back.
        c->pipVolume();
        QVERIFY(!pip()->isMuted);
        QCOMPARE(main()->currentVolume(), 0.0);
        c->pipVolume();
        QVERIFY(pip()->isMuted);
        QCOMPARE(main()->currentVolume(), 1.0);

        // A paused on-demand item is not swapped: the small player closes and its item
        // plays in the main one.
        c->pause();
        c->pipSwitch();
        QVERIFY(!pip()->isVisible());
        QVERIFY(!pip()->isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(main()->mode == PlayerView::MODE_LIVE &&
                                     bar()->currentState() == PlayerControl::liveState,
                                 kWait);

        // Full screen: the small player's item in the main one, the small one closed.
        c->playPip(vodChannel(), film());
        QTRY_VERIFY_WITH_TIMEOUT(pip()->isConnected(), kWait);
        c->pipFullscreen();
        QVERIFY(!pip()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(main()->mode == PlayerView::MODE_VOD &&
                                     showsPicture(main()->videoSurface),
                                 kWait);
        QCOMPARE(main()->currentVolume(), 1.0);
    }

    // A full-screen ad holds an on-demand item and the bar in "adsState" until it ends; a
    // live small player is stopped by it and does not come back, an on-demand one is paused
    // and plays on.
    void fullScreenAdPausesAndResumes_data()
    {
        QTest::addColumn<bool>("pipOnDemand");
        QTest::newRow("live small player") << false;
        QTest::newRow("on-demand small player") << true;
    }
    void fullScreenAdPausesAndResumes()
    {
        QFETCH(bool, pipOnDemand);
        answerFilm({textAd(0, 1, 2)});
        if (pipOnDemand) {
            c->playPip(vodChannel(), film());
            QTRY_VERIFY_WITH_TIMEOUT(pip()->isConnected() && showsPicture(pip()->videoSurface),
                                     kWait);
        } else {
            playPipLive();
        }
        c->play(vodChannel(), film());
        QTRY_VERIFY_WITH_TIMEOUT(bar()->currentState() == PlayerControl::adsState, kWait);
        QVERIFY(main()->isPause);
        QCOMPARE(bar()->lastState, PlayerControl::vodState);
        QCOMPARE(bar()->adsTitle.value(), u"Fresh Coffee"_s);
        QCOMPARE(bar()->seekTimeAdsMax.value(), 2.0);
        QVERIFY(!pip()->isVisible());
        QCOMPARE(pip()->isConnected(), pipOnDemand);
        QCOMPARE(pip()->isPause, pipOnDemand);
        QVERIFY(view->overlayPlayer->isVisible());
        QCOMPARE(view->overlayPlayer->slots().size(), 1);
        if (!pipOnDemand)
            shot(view, u"controller-fullscreen-ad"_s);

        const double heldAt = bar()->seekTime.value();
        QTRY_VERIFY_WITH_TIMEOUT(bar()->currentState() == PlayerControl::vodState, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!main()->isPause, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->seekTime.value() >= heldAt + 1, kWait);
        QCOMPARE(pip()->isVisible(), pipOnDemand);
        QCOMPARE(pip()->isConnected(), pipOnDemand);
        // The resumed small player no longer counts itself paused.
        QVERIFY(!pip()->isPause);
    }

    // While a full-screen ad holds the bar the picker's choice is refused; afterwards the
    // playing live item changes rendition.
    void resolutionRefusedDuringAnAd()
    {
        playLive();
        QCOMPARE(main()->resListIdx, 1);
        const QVariantMap ad = AdsView::adsMessage(
            std::make_shared<AdsContent>(QJsonValue(textAd(AdsContent::FULLSCREEN, 0, 5))));
        view->overlayPlayer->dispatchEvent(
            PlayerEvent(PlayerEvent::onAdsPlayingdEvent, PlayerEvent::ONPLAY_ADS, ad));
        QCOMPARE(bar()->currentState(), PlayerControl::adsState);
        Q_EMIT view->resView->resolutionChosen(0);
        QCOMPARE(main()->resListIdx, 1);
        view->overlayPlayer->dispatchEvent(
            PlayerEvent(PlayerEvent::onAdsPlayingdEvent, PlayerEvent::ONSTOP_ADS, ad));
        QCOMPARE(bar()->currentState(), PlayerControl::liveState);
        Q_EMIT view->resView->resolutionChosen(0);
        QCOMPARE(main()->resListIdx, 0);
        QCOMPARE(c->resSelectedIdx, 0);
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(main()->videoSurface), kWait);
    }

    // A resizing ad shrinks the player by 15 % beside its strip and gives the room back
    // when it ends; the right-hand one hides the small player meanwhile.
    void sideAdShrinksAndRestores_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("boxX");
        QTest::newRow("left") << int(AdsContent::RESIZE_LEFT) << 192;
        QTest::newRow("right") << int(AdsContent::RESIZE_RIGHT) << 0;
    }
    void sideAdShrinksAndRestores()
    {
        QFETCH(int, mode);
        QFETCH(int, boxX);
        const bool right = mode == AdsContent::RESIZE_RIGHT;
        QJsonObject ad = textAd(mode, 1, 3, u"Harbour Ferries"_s);
        if (right) {
            // The resizing banner: a side and a bottom picture around the smaller player.
            // The side and the bottom picture, each shaped for its band.
            for (const auto& [path, name, size] :
                 {std::tuple{u"/media/ad-side.png"_s, u"FERRY"_s, QSize(192, 540)},
                  std::tuple{u"/media/ad-bottom.png"_s, u"Harbour Ferries, every hour"_s,
                             QSize(1280, 96)}})
                standin->server().setAnswer(path, banner(name, QColor(0x1d, 0x6f, 0xa8),
                                                         QColor(0x0b, 0x2a, 0x4a), size),
                                            200, "image/png");
            QJsonObject content = ad.value("content"_L1).toObject();
            content.insert("content_type"_L1, u"banner"_s);
            const QString media = standin->baseUrl() + u"/media/"_s;
            content.insert("photo_list"_L1,
                           QJsonArray{QJsonObject{{"filename"_L1, QString(media + u"ad-side.png?v=1"_s)}},
                                      QJsonObject{{"filename"_L1,
                                                   QString(media + u"ad-bottom.png?v=1"_s)}}});
            ad.insert("content"_L1, content);
        }
        answerFilm({ad});
        playPipLive();
        c->play(vodChannel(), film());
        const QRect shrunk(boxX, 0, 1280 - 192, 720 - 108);
        QTRY_VERIFY_WITH_TIMEOUT(main()->videoHolder->geometry() == shrunk, kWait);
        QCOMPARE(pip()->isVisible(), !right);
        QCOMPARE(bar()->currentState(), PlayerControl::vodState);
        QVERIFY(!main()->isPause);
        if (right) {
            QTRY_VERIFY_WITH_TIMEOUT(showsPicture(main()->videoSurface), kWait);
            QTest::qWait(300); // the banner pictures
            shot(view, u"controller-side-ad"_s);
            // Both pictures clear of the bar while it shows; without it the bottom one
            // takes the band freed under the smaller player.
            AdsView* slot = view->overlayPlayer->slots().value(0);
            QVERIFY(slot);
            auto inView = [this](QWidget* w) { return QRect(w->mapTo(view, QPoint()), w->size()); };
            QVERIFY(bar()->isVisible());
            for (QLabel* picture : {slot->photoHolderSide, slot->photoHolderBottom}) {
                QVERIFY(picture->isVisible());
                QVERIFY(!picture->pixmap().isNull());
                QVERIFY(view->rect().contains(inView(picture)));
                QVERIFY(!inView(picture).intersects(bar()->geometry()));
            }
            bar()->hide();
            QCOMPARE(inView(slot->photoHolderBottom).bottom(), view->height() - 1);
            QCOMPARE(inView(slot->photoHolderBottom).top(), shrunk.bottom() + 1);
            bar()->show();
        }
        QTRY_VERIFY_WITH_TIMEOUT(main()->videoHolder->geometry() == QRect(0, 0, 1280, 720), kWait);
        QVERIFY(pip()->isVisible());
        QVERIFY(pip()->isConnected());
    }
};

QTEST_MAIN(TestPlaybackControls)
#include "tst_PlaybackControls.moc"
