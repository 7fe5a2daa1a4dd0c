// The ads over the main player: the placement table, ads on the playback clock, their
// removal and reports, the full-screen picture ad on its own clock, click-through, bad
// records, banner pictures from the stand-in, and a video ad from nginx beside the main
// stream on a connection of its own.
#include "TestImages.h"
#include "EventRecorder.h"
#include "MediaTestSupport.h"
#include "NginxRtmp.h"
#include "PlayerTestSupport.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "ScriptedRtmpPeer.h"
#include "StandinFixture.h"
#include "StartupTestSupport.h"
#include "client/components/SystemBrowser.h"
#include "client/media/AdsView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/media/VideoSurface.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/util/ImageUtil.h"
#include "rtmp/NetConnection.h"

#include <QDir>
#include <QPainter>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Builds one ad record the way the server would send it, as JSON read by AdsContent. The defaults
// give a playable shell; the extra fields go in last, so a test can add keys such as ads_width or
// replace a default.
AdsContentPtr ad(int mode, int start, int duration, const QJsonObject& content = {},
                 const QJsonObject& extra = {})
{
    QJsonObject o{{u"ads_id"_s, u"ad"_s}, {u"ads_title"_s, u"Fresh Coffee"_s},
                  {u"ads_mode"_s, mode},   {u"start_time"_s, start},
                  {u"duration"_s, duration}, {u"ads_player_role"_s, 1}};
    // An empty object leaves the key out altogether, so the record ends up without content.
    // nothingToPlay() depends on this for its first case.
    if (!content.isEmpty())
        o.insert(u"content"_s, content);
    // insert() replaces the value of a key that is already there, which is why this loop has to
    // come after the defaults.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return std::make_shared<AdsContent>(QJsonValue(o));
}

// Both picture sources are written even when empty. With photos the list is used; with an empty
// list the thumbnail becomes the main picture, as bannerPictures() checks.
QJsonObject banner(const QJsonArray& photos = {}, const QString& thumbnail = {})
{
    return {{u"content_type"_s, u"banner"_s}, {u"title"_s, u"Banner"_s},
            {u"photo_list"_s, photos}, {u"thumbnail"_s, thumbnail}};
}

// The plainest ad: it names no picture and no stream, so tests about place, time and reports need
// no server.
QJsonObject textAd()
{
    return {{u"content_type"_s, u"text"_s}, {u"title"_s, u"Text"_s}};
}

// A small picture for the stand-in to serve as every thumbnail.
QByteArray picture()
{
    QImage img(160, 90, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 160, 90);
    g.setColorAt(0, QColor(0xf2, 0xb1, 0x34));
    g.setColorAt(1, QColor(0x8a, 0x3b, 0x12));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("COFFEE"));
    // The painter has to let go of the image before the pixels are read for encoding.
    p.end();
    return TestImages::encoded(img);
}

// The cast is not checked at run time, so this may only be handed to recorders and listeners on
// events that really are PlayerEvent objects.
QString codeOf(const Event& e)
{
    return static_cast<const PlayerEvent&>(e).code;
}
} // namespace

// Each test, and each row of a data-driven test, gets a new host window and overlay from init()
// and loses them in cleanup(). The tests reach into the overlay and its slots directly, so
// renaming a member there breaks them here.
class TestAdsOverlay : public QObject
{
    Q_OBJECT

private:
    // Owns everything on screen: the overlay is its child and is deleted with it.
    std::unique_ptr<QWidget> host;
    // Not owned here. It is valid only from init() to cleanup(), as the host deletes it.
    OverlayPlayerView* overlay = nullptr;
    // Addresses handed to the replaced browser opener, in order; emptied before each test.
    QList<QUrl> opened;

    // Plays one second of the clock without waiting. The position is set first so that the check
    // sees the new second, then the timer's signal is raised by hand. The call is direct and runs
    // no event loop, so a loop of second() calls gets exactly one check per step and no real tick
    // in between.
    void second(int s)
    {
        overlay->setCurSeekTime(s);
        QMetaObject::invokeMethod(&overlay->removalCheck, "timeout");
    }
    // Returns the records behind the slots, in slot order. They are shared pointers, so a
    // comparison asks for the same record object and not merely for equal contents.
    QList<AdsContentPtr> shown() const
    {
        QList<AdsContentPtr> out;
        for (AdsView* s : overlay->slots())
            out << s->adsContent();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        freshStart();
        // Replaces the real opener for the whole run, so a click lands in the list and no browser
        // starts. It answers true, as for an address that was opened.
        SystemBrowser::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }

    void init()
    {
        opened.clear();
        host = std::make_unique<QWidget>();
        host->resize(1200, 600);
        overlay = new OverlayPlayerView(host.get());
        overlay->setGeometry(0, 0, 1200, 600);
        host->show();
        // The window must really be on screen: isVisible() on a child is true only when its
        // parents are shown, and closeImagesStopTheSlot() asks for that.
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }

    // Runs after a failed test too, so a failure leaves no window behind for the next one.
    void cleanup() { host.reset(); }

    void placementTable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("own"); // the record's size
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("border");
        // A size counts only when both sides are positive. "partial" has a width but no height and
        // must fall back to the default size of its mode, just like "none".
        const QSize none(0, 0), partial(300, 0), own(300, 200);
        // Overlay 1200 x 600: corners 400 x 225, sides 780 x 90 and 180 x 390.
        QTest::newRow("0 full screen") << 0 << none << QRect(0, 0, 1200, 600) << false;
        QTest::newRow("0 ignores a size") << 0 << own << QRect(0, 0, 1200, 600) << false;
        // Corner ads touch two edges: x = 1200 - 400 = 800 here, and y = 600 - 225 = 375 for the
        // bottom ones.
        QTest::newRow("1 top right") << 1 << none << QRect(800, 0, 400, 225) << true;
        QTest::newRow("2 top left") << 2 << none << QRect(0, 0, 400, 225) << true;
        QTest::newRow("3 bottom right") << 3 << none << QRect(800, 375, 400, 225) << true;
        QTest::newRow("4 bottom left") << 4 << none << QRect(0, 375, 400, 225) << true;
        // Edge ads are centred along their edge: (1200 - 780) / 2 = 210 for top and bottom, (600 -
        // 390) / 2 = 105 for left and right.
        QTest::newRow("5 top") << 5 << none << QRect(210, 0, 780, 90) << true;
        QTest::newRow("6 bottom") << 6 << none << QRect(210, 510, 780, 90) << true;
        QTest::newRow("7 left") << 7 << none << QRect(0, 105, 180, 390) << false;
        QTest::newRow("8 right") << 8 << none << QRect(1020, 105, 180, 390) << false;
        QTest::newRow("9 resize left") << 9 << none << QRect(0, 0, 1200, 600) << true;
        QTest::newRow("10 resize right") << 10 << none << QRect(0, 0, 1200, 600) << true;
        // The only row where the record's position counts. Each row carries ads_pos_x 50 and
        // ads_pos_y 60, so the others also prove that their modes ignore it.
        QTest::newRow("11 free zone") << 11 << none << QRect(50, 60, 780, 108) << true;
        QTest::newRow("1 with its own size") << 1 << own << QRect(900, 0, 300, 200) << true;
        // An own size keeps the anchor of the mode: x = (1200 - 300) / 2 = 450 and y = 600 - 200 =
        // 400.
        QTest::newRow("6 with its own size") << 6 << own << QRect(450, 400, 300, 200) << true;
        // Without a size this mode fills the overlay; with one it sits at the right edge, centred
        // in height: x = 1200 - 300 = 900, y = (600 - 200) / 2 = 200.
        QTest::newRow("10 with its own size") << 10 << own << QRect(900, 200, 300, 200) << true;
        QTest::newRow("1 with half a size") << 1 << partial << QRect(800, 0, 400, 225) << true;
        QTest::newRow("1 with a negative size") << 1 << QSize(-5, 100) << QRect(800, 0, 400, 225)
                                                << true;
        // A code outside the table gives an empty rectangle at the origin and no border. The next
        // row shows that an own size is still used, again at the origin.
        QTest::newRow("unknown code") << 42 << none << QRect(0, 0, 0, 0) << false;
        QTest::newRow("unknown code, own size") << -3 << own << QRect(0, 0, 300, 200) << false;
    }

    void placementTable()
    {
        QFETCH(int, mode);
        QFETCH(QSize, own);
        QFETCH(QRect, rect);
        QFETCH(bool, border);
        // Start 0 and duration 0 make the ad due at once and keep time from taking it off, so only
        // its place is tested.
        const AdsContentPtr a = ad(mode, 0, 0, textAd(),
                                   {{u"ads_width"_s, own.width()}, {u"ads_height"_s, own.height()},
                                    {u"ads_pos_x"_s, 50}, {u"ads_pos_y"_s, 60}});
        // The rule is asked first without any widget, then again through a slot the overlay made,
        // so a failure tells which of the two is wrong.
        const auto at = OverlayPlayerView::placement(*a, QSize(1200, 600));
        QCOMPARE(at.rect, rect);
        QCOMPARE(at.showBorder, border);
        // A slot made for it takes that place.
        overlay->setAdsList({a});
        overlay->startAds();
        QCOMPARE(overlay->slots().size(), 1);
        QCOMPARE(overlay->slots().first()->geometry(), rect);
        QCOMPARE(overlay->slots().first()->showBorder.value(), border);
    }

    void adsFollowThePlaybackClock()
    {
        // On demand: one ad due at 0 for 5 s, one at 7 for 3 s.
        const AdsContentPtr first = ad(1, 0, 5, textAd());
        const AdsContentPtr later = ad(2, 7, 3, textAd());
        overlay->setAdsList({first, later});
        // Attached before startAds(), as an ad due at 0 could report during that very call.
        EventRecorder reports(*overlay, PlayerEvent::onAdsPlayingdEvent, codeOf);
        overlay->startAds();
        QCOMPARE(shown(), QList<AdsContentPtr>{first});
        // A started ad leaves the waiting list, so only the one due at 7 remains.
        QCOMPARE(overlay->adsList().size(), 1);
        QVERIFY(overlay->removalCheck.isActive());
        QCOMPARE(overlay->removalCheck.interval(), 1000);
        QCOMPARE(reports.texts, QStringList()); // role 1, not full screen: no ONPLAY
        QList<QList<AdsContentPtr>> bySecond;
        for (int s = 1; s <= 11; ++s) {
            second(s);
            bySecond << shown();
        }
        const QList<AdsContentPtr> none, a{first}, b{later};
        // Seconds 1 to 11. The first ad is up until 0 + 5 and is already gone at second 5; the
        // other appears at 7 and is gone at 7 + 3 = 10. The start second counts as shown, the end
        // second does not.
        QCOMPARE(bySecond, (QList<QList<AdsContentPtr>>{a, a, a, a, none, none, b, b, b, none, none}));
        // Each taken off by time is reported, whatever its code.
        QCOMPARE(reports.texts, (QStringList{PlayerEvent::ONSTOP_ADS, PlayerEvent::ONSTOP_ADS}));
        QVERIFY(overlay->adsList().isEmpty());
    }

    void resumedPastAnAdSkipsIt()
    {
        const AdsContentPtr passed = ad(1, 7, 3, textAd());
        const AdsContentPtr ahead = ad(2, 40, 3, textAd());
        overlay->setAdsList({passed, ahead});
        // The position is kept in whole seconds with the fraction cut off, so 30.7 becomes 30 and
        // is not rounded up. It is set before startAds(), as after a resume.
        overlay->setCurSeekTime(30.7);
        QCOMPARE(overlay->curSeekTime(), 30);
        overlay->startAds();
        for (int s = 31; s < 40; ++s)
            second(s);
        QVERIFY(shown().isEmpty());
        // The ad due at 40 must start on the second itself, not one check later; the loop before
        // it ended at 39.
        second(40);
        QCOMPARE(shown(), QList<AdsContentPtr>{ahead});
        // A seek forward passes the rest as well.
        overlay->setAdsList({ad(1, 60, 3, textAd())});
        overlay->startAds();
        second(1);
        // The jump from 1 to 90 leaps over 60 to 63, the whole span of the new ad. The slot left
        // from second 40 has to be gone as well, since nothing at all may be shown.
        second(90);
        QVERIFY(shown().isEmpty());
    }

    void fullScreenPictureEndsByItsOwnSeconds()
    {
        const AdsContentPtr full = ad(0, 0, 3, banner());
        overlay->setAdsList({full});
        EventRecorder reports(*overlay, PlayerEvent::onAdsPlayingdEvent, codeOf);
        overlay->startAds();
        // A full-screen ad reports its start with two codes in this order, while the corner ad in
        // adsFollowThePlaybackClock() reports none.
        QCOMPARE(reports.texts, (QStringList{PlayerEvent::ONPLAY_ADS, PlayerEvent::ONPLAY}));
        // The main player is paused under it: its position stays at 0.
        second(0);
        second(0);
        QCOMPARE(shown(), QList<AdsContentPtr>{full});
        // The third check ends the 3-second ad although the position never moved, so its time is
        // counted in checks. The two checks before it had to leave it up.
        second(0);
        QVERIFY(shown().isEmpty());
        QCOMPARE(reports.texts.last(), PlayerEvent::ONSTOP_ADS);
        // An ad without duration is never taken off by time.
        overlay->setAdsList({ad(1, 0, 0, textAd())});
        overlay->startAds();
        // Duration 0 means no end: after 99 checks the slot is still there.
        for (int s = 1; s < 100; ++s)
            second(s);
        QCOMPARE(shown().size(), 1);
    }

    void slotsAndTheirReports()
    {
        // The same record twice gives one slot; two equal records give two.
        const AdsContentPtr a = ad(1, 0, 0, textAd());
        // Five entries become three slots: the repeated pointer counts once, the two separate mode
        // 2 records count each, and the null makes none.
        overlay->setAdsList({a, a, ad(2, 0, 0, textAd()), ad(2, 0, 0, textAd()), nullptr});
        overlay->startAds();
        QCOMPARE(overlay->slots().size(), 3);
        // The null entry is skipped but not removed, so code that walks the list must be ready to
        // meet it.
        QVERIFY(overlay->adsList().size() == 1 && !overlay->adsList().first());

        // Writing the list and stopping all ads report nothing and keep the rest of the list.
        EventRecorder reports(*overlay, PlayerEvent::onAdsPlayingdEvent, codeOf);
        overlay->setAdsList({ad(0, 0, 5, textAd()), ad(1, 9, 5, textAd())});
        overlay->startAds();
        QCOMPARE(reports.texts.size(), 2); // the full-screen start
        reports.texts.clear();
        overlay->stopAllAds();
        QVERIFY(overlay->slots().isEmpty());
        QVERIFY(!overlay->removalCheck.isActive());
        QCOMPARE(overlay->curSeekTime(), 0);
        // Stopping touches only what is running. The ad due at 9 had not started and still waits
        // in the list.
        QCOMPARE(overlay->adsList().size(), 1);
        QVERIFY(reports.texts.isEmpty());

        // A corner ad that ends by itself reports nothing; a takeover one reports its stop.
        overlay->setAdsList({ad(3, 0, 0, textAd()), ad(9, 0, 0, textAd())});
        overlay->startAds();
        reports.texts.clear();
        for (AdsView* s : overlay->slots())
            s->stop();
        QVERIFY(overlay->slots().isEmpty());
        // Mode 9 reports its stop, mode 3 does not. This differs from removal by time, which
        // reports a mode 1 ad too.
        QCOMPARE(reports.texts, QStringList{PlayerEvent::ONSTOP_ADS});
    }

    void nothingToPlay()
    {
        // No content, a video of length 0, a video without renditions: FILE_NOT_FOUND, no
        // connection, the slot stays; a full-screen one reports only ONPLAY.
        const QList<AdsContentPtr> bad{
            ad(1, 0, 0),
            ad(2, 0, 0, {{u"content_type"_s, u"vod"_s}, {u"video_duration"_s, 0},
                         {u"res_list"_s, QJsonArray{rendition(u"rtmp://127.0.0.1/vod"_s, u"x"_s)}}}),
            ad(0, 0, 0, {{u"content_type"_s, u"video"_s}, {u"video_duration"_s, 30}})};
        EventRecorder reports(*overlay, PlayerEvent::onAdsPlayingdEvent, codeOf);
        QStringList slotReports;
        overlay->setAdsList(bad);
        overlay->startAds();
        QCOMPARE(overlay->slots().size(), 3);
        for (AdsView* s : overlay->slots()) {
            QVERIFY(!s->videoPlayer->connection());
            // Without content no mode is chosen and it stays 0; the two video records get their
            // mode even though they cannot play.
            QCOMPARE(s->mode, s->adsContent()->content ? AdsView::MODE_VIDEO : 0);
        }
        QCOMPARE(reports.texts, QStringList{PlayerEvent::ONPLAY});
        AdsView slot;
        // The overlay does not pass FILE_NOT_FOUND on, so a slot of its own is listened to
        // directly. The listener is added before play(), which may report within the call.
        slot.addEventListener(PlayerEvent::onAdsPlayer, [&](const Event& e) { slotReports << codeOf(e); });
        slot.setAdsContent(bad.at(1));
        slot.play();
        QCOMPARE(slotReports, QStringList{PlayerEvent::FILE_NOT_FOUND});
    }

    void modesAndRenditions()
    {
        const QList<QPair<QString, int>> modes{{u"banner"_s, AdsView::MODE_BANNER},
                                               {u"photo_gallery"_s, AdsView::MODE_BANNER},
                                               {u"text"_s, AdsView::MODE_TEXT},
                                               {u"vod"_s, AdsView::MODE_VIDEO},
                                               {u"video"_s, AdsView::MODE_VIDEO},
                                               {QString(), AdsView::MODE_VIDEO}};
        // A missing type counts as video, so the empty string is part of the table.
        for (const auto& [type, mode] : modes)
            QCOMPARE(AdsView::modeOf(type), mode);
        AdsView slot;
        slot.setAdsContent(ad(1, 0, 0, {{u"content_type"_s, u"vod"_s}, {u"video_duration"_s, 10},
                                        {u"res_list"_s, QJsonArray{rendition(u"rtmp://127.0.0.1:1/a"_s, u"r0"_s, 0),
                                                                   rendition(u"rtmp://127.0.0.1:1/a"_s, u"r1"_s, 1),
                                                                   rendition(u"rtmp://127.0.0.1:1/a"_s, u"r2"_s, 1)}}}));
        // The choice of rendition is read straight after play(), so no server has to answer;
        // stop() then ends the attempt.
        slot.play();
        QCOMPARE(slot.resListIdx, 2); // the last available one
        slot.stop();
        AdsView temp;
        temp.setAdsContent(ad(1, 0, 0, {{u"content_type"_s, u"vod"_s}, {u"video_duration"_s, 10},
                                        {u"res_list"_s, QJsonArray{rendition(u"rtmp://127.0.0.1:1/a"_s, u"main"_s)}},
                                        {u"res_list_temp"_s, QJsonArray{rendition(u"rtmp://127.0.0.1:1/a"_s, u"temp"_s)}}}));
        // When a record carries both lists, res_list_temp takes the place of res_list.
        temp.play();
        QCOMPARE(temp.resList.first()->stream_name.value().toString(), u"temp"_s);
        temp.stop();
    }

    void clickThrough_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("target");
        // An empty string here means that the click must open nothing.
        QTest::addColumn<QString>("opens");
        QTest::newRow("https") << 1 << "https://shop.example/offer?x=1" << "https://shop.example/offer?x=1";
        QTest::newRow("http") << 3 << "http://shop.example/" << "http://shop.example/";
        QTest::newRow("file") << 1 << "file:///etc/passwd" << "";
        QTest::newRow("javascript") << 1 << "javascript:alert(1)" << "";
        QTest::newRow("store link") << 1 << "market://details?id=x" << "";
        QTest::newRow("no host") << 1 << "https:///nohost" << "";
        // The address is one that opens from a corner ad, so this row shows that the full-screen
        // mode alone blocks the click.
        QTest::newRow("full screen") << 0 << "https://shop.example/" << "";
        QTest::newRow("no target") << 1 << "" << "";
    }

    void clickThrough()
    {
        QFETCH(int, mode);
        QFETCH(QString, target);
        QFETCH(QString, opens);
        // With no photos and a thumbnail the banner uses photoHolder, the widget clicked below.
        overlay->setAdsList({ad(mode, 0, 0, banner({}, u"x?id=a.png"_s), {{u"url_target"_s, target}})});
        overlay->startAds();
        AdsView* slot = overlay->slots().first();
        QTest::mouseClick(slot->photoHolder, Qt::LeftButton);
        // The count comes first: a failed QCOMPARE leaves the test, so first() is not called on an
        // empty list.
        QCOMPARE(opened.size(), opens.isEmpty() ? 0 : 1);
        if (!opens.isEmpty())
            QCOMPARE(opened.first(), QUrl(opens));
    }

    void closeImagesStopTheSlot()
    {
        // The flag arrives as the text "true", not as a JSON boolean, and must still be read as
        // true. The second ad has no flag and keeps its close image hidden.
        overlay->setAdsList({ad(9, 0, 0, textAd(), {{u"enable_skip"_s, u"true"_s}}),
                             ad(1, 0, 0, textAd())});
        overlay->startAds();
        AdsView* skippable = overlay->slots().first();
        QVERIFY(skippable->enableSkip.value());
        QVERIFY(skippable->closeImages.first()->isVisible());
        QVERIFY(overlay->slots().last()->closeImages.first()->isHidden());
        EventRecorder reports(*overlay, PlayerEvent::onAdsPlayingdEvent, codeOf);
        // Clicks the third close image, where the check above looked at the first, so the others
        // have to be wired up too.
        QTest::mouseClick(skippable->closeImages.at(2), Qt::LeftButton);
        QCOMPARE(overlay->slots().size(), 1);
        QCOMPARE(reports.texts, QStringList{PlayerEvent::ONSTOP_ADS});
    }

    void bannerPictures()
    {
        StandinFixture standin;
        standin.server().setAnswer(u"/media/thumbnail.php"_s, picture(), 200, "image/png");
        const QString media = standin.baseUrl() + u"/media/thumbnail.php?id="_s;
        const QString photo1 = media + u"ad-side.png"_s;
        const QString photo2 = media + u"ad-bottom.png&w=640"_s;
        // Two or more photos: the first at the side, the second below; a third never shows.
        const QJsonArray photos{QJsonObject{{u"filename"_s, photo1}},
                                QJsonObject{{u"filename"_s, photo2}},
                                QJsonObject{{u"filename"_s, QString(media + u"third.png"_s)}}};
        overlay->setAdsList({ad(10, 0, 0, banner(photos))});
        overlay->startAds();
        AdsView* slot = overlay->slots().first();
        QVERIFY(slot->photoHolder->isHidden());
        // The first address has no width, so one is added to it; the second already carries one
        // and is expected back unchanged.
        QCOMPARE(slot->photoHolderSide->property("pelmaAddress").toString(), photo1 + u"&w=240"_s);
        QCOMPARE(slot->photoHolderBottom->property("pelmaAddress").toString(), photo2);
        QVERIFY(slot->photoHolderSide->x() > slot->width() / 2); // the right edge for RESIZE_RIGHT
        QVERIFY(slot->leftArrow->isHidden() && slot->rightArrow->isHidden());
        // Gives a wrong third request time to arrive. Without the wait, the check below could pass
        // before it was sent.
        QTest::qWait(300);
        QVERIFY(standin.server().requestsTo(u"/media/thumbnail.php"_s).size() <= 2);

        // One photo: the main picture; none: the thumbnail with the slot's width.
        AdsView one(host.get());
        // The size must be set before play(), because the slot's width goes into the picture
        // address as w=400.
        one.resize(400, 225);
        one.setAdsContent(ad(1, 0, 0, banner({QJsonObject{{u"filename"_s, photo1}}})));
        one.play();
        QVERIFY(!one.photoHolder->isHidden() && one.photoHolderSide->isHidden());
        QCOMPARE(one.photoHolder->property("pelmaAddress").toString(), photo1 + u"&w=400"_s);
        AdsView thumb(host.get());
        thumb.resize(400, 225);
        thumb.setAdsContent(ad(1, 0, 0, banner({}, media + u"poster.png&w=200"_s)));
        thumb.play();
        // A thumbnail that names its own width has it replaced, 200 by 400, not followed by a
        // second w.
        QCOMPARE(thumb.photoHolder->property("pelmaAddress").toString(), media + u"poster.png&w=400"_s);
        // Pictures are cached under the "banner_" prefix.
        QTRY_VERIFY(QFile::exists(ImageUtil::cacheFolder() + u"/banner_ad-side.png"_s));
    }

    void videoAdConnectsWithItsOwnArguments()
    {
        mediatest::ScriptedRtmpPeer peer;
        QVERIFY(peer.listen());
        // These values are held by shared services, and the connection reads them for its
        // arguments, so they must be in place before startAds().
        UserActivity::getInstance()->saveMobileId(u"dev-9"_s);
        AppsServices::getInstance()->apps =
            std::make_shared<Apps>(QJsonValue(QJsonObject{{"apps_id"_L1, u"a17"_s}}));
        GeolocationServices::getInstance()->latitude = -6.5;
        GeolocationServices::getInstance()->longitude = 106.75;
        const QString url = u"rtmp://127.0.0.1:%1/vod"_s.arg(peer.port());
        overlay->token = u"ad-token"_s;
        overlay->setAdsList({ad(1, 0, 0, {{u"content_type"_s, u"vod"_s}, {u"video_duration"_s, 20},
                                          {u"res_list"_s, QJsonArray{rendition(url, u"ad_sd"_s)}}})});
        overlay->startAds();
        // A play command can only follow a connect, so once it has arrived the connect arguments
        // can be read without another wait.
        QTRY_VERIFY(!peer.commandsNamed(u"play"_s).isEmpty());
        const auto connects = peer.commandsNamed(u"connect"_s);
        QCOMPARE(connects.size(), 1);
        // "-1" in the channel's place and the overlay's token last.
        QCOMPARE(connects[0].args.mid(1),
                 (QVariantList{u"dev-9"_s, u"a17"_s, u"guest"_s, u"-1"_s, -6.5, 106.75, u"ad-token"_s}));
        QCOMPARE(peer.commandsNamed(u"play"_s)[0].args.at(1).toString(), u"ad_sd"_s);
        // Stopped while playing: the connection goes, nothing more is asked.
        AdsView* slot = overlay->slots().first();
        overlay->stopAllAds();
        QVERIFY(!slot->videoPlayer->connection());
        // init() does not touch the shared services, so the app record is taken back here for the
        // tests that follow.
        AppsServices::getInstance()->apps.setValue(nullptr);
    }

    void videoAdBesideTheMainStream()
    {
        // Names what the machine lacks for this test; an empty answer means it can run.
        const QString missing = NginxRtmp::missing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        NginxRtmp nginx;
        QString error;
        QVERIFY2(nginx.start(&error), qPrintable(error));
        // The file lasts 3 seconds, the same as video_duration in the record below.
        QVERIFY(mediatest::makeFlv(nginx.vodDir() + u"/ad.flv"_s, 3, u"aac"_s, 25, u"320x240"_s,
                                   {u"-flvflags"_s, u"add_keyframe_index"_s}));
        QVERIFY2(nginx.startPublisher(u"news"_s, &error), qPrintable(error));

        auto* main = new PlayerView(host.get());
        main->setGeometry(0, 0, 1200, 600);
        // Puts the main player beneath the overlay, which was made earlier and would otherwise be
        // covered by it.
        main->lower();
        main->show();
        main->setChannel(channelOfType(1));
        main->playList = {item({rendition(nginx.url(u"live"_s), u"news"_s)})};
        main->play();

        const QJsonObject video{{u"content_type"_s, u"vod"_s}, {u"title"_s, u"Ad video"_s},
                                {u"video_duration"_s, 3},
                                {u"res_list"_s, QJsonArray{rendition(nginx.url(u"vod"_s), u"ad.flv"_s)}}};
        overlay->token = u"tok-1"_s;
        // A corner ad and a resize ad of its own size (left, centred), side by side.
        overlay->setAdsList({ad(3, 0, 0, video),
                             ad(9, 0, 0, video, {{u"ads_width"_s, 320}, {u"ads_height"_s, 180}})});
        EventRecorder reports(*overlay, PlayerEvent::onAdsPlayingdEvent, codeOf);
        overlay->startAds();
        // A copy, because the overlay's own list shrinks as the ads end.
        const QList<AdsView*> slots = overlay->slots();
        QCOMPARE(slots.size(), 2);
        // Each on its own connection, apart from the main player's.
        QTRY_VERIFY_WITH_TIMEOUT(slots.at(0)->videoPlayer->connection() &&
                                     slots.at(0)->videoPlayer->connection()->connected(),
                                 10000);
        QVERIFY(slots.at(0)->videoPlayer->connection() != main->connection());
        QVERIFY(slots.at(0)->videoPlayer->connection() != slots.at(1)->videoPlayer->connection());
        QTRY_VERIFY_WITH_TIMEOUT(reports.texts.contains(PlayerEvent::ONPLAYING_ADS), 10000);
        // A frame on the surface proves that the ad was decoded, which an open connection alone
        // does not.
        QTRY_VERIFY_WITH_TIMEOUT(!slots.at(0)->videoPlayer->videoSurface->currentFrame().isNull(), 10000);
        QVERIFY(main->connection() && main->connection()->connected());
        QTRY_VERIFY_WITH_TIMEOUT(!main->videoSurface->currentFrame().isNull(), 10000);
        QTest::qWait(300);
        ReviewShot(u"controlbar"_s).save(host.get(), u"ads-video-corner"_s);
        // The video ends: both slots stop themselves; only the takeover one is reported.
        QTRY_VERIFY_WITH_TIMEOUT(overlay->slots().isEmpty(), 15000);
        // Two slots have ended but only the mode 9 one reports it, by the rule that
        // slotsAndTheirReports() checks with stop().
        QCOMPARE(reports.texts.count(PlayerEvent::ONSTOP_ADS), 1);
        QCOMPARE(reports.texts.first(), PlayerEvent::ONPLAY_ADS);
        // The ads came and went on their own connections, so the main stream must still be up.
        QVERIFY(main->connection() && main->connection()->connected());
        // Stopped by hand while nginx still runs: the server goes at the end of this function, the
        // host window only in cleanup().
        main->stop();
    }

    void review()
    {
        const ReviewShot shot(u"controlbar"_s);
        if (!shot.enabled())
            QSKIP("no review folder");
        QVERIFY(shot.prepare());
        auto* backdrop = new ReviewBackdrop(host.get());
        backdrop->setGeometry(0, 0, 1200, 600);
        backdrop->lower();
        backdrop->show();
        StandinFixture standin;
        standin.server().setAnswer(u"/media/thumbnail.php"_s, picture(), 200, "image/png");
        // The text ad comes first in the list so that slots().first() below is the one whose text
        // gets the style.
        overlay->setAdsList({ad(6, 0, 0, textAd(), {{u"text"_s, u"Fresh Coffee Co.: two cups for one, all week"_s},
                                                    {u"enable_skip"_s, u"true"_s}}),
                             ad(1, 0, 0, banner({}, standin.baseUrl() + u"/media/thumbnail.php?id=poster.png"_s))});
        overlay->startAds();
        overlay->slots().first()->textDisplay->setStyleSheet(u"color: white; background: rgba(20,30,45,200)"_s);
        QTest::qWait(300);
        shot.save(host.get(), u"ads-banner"_s);
    }
};

QTEST_MAIN(TestAdsOverlay)
#include "tst_AdsOverlay.moc"
