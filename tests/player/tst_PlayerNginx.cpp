/*
 * Checks the full path from a play request or playlist to decoded pictures, against a real RTMP
 * server. initTestCase starts the server, writes the on-demand clip and starts the publisher. The
 * slots share that server, so the names "news" and "clip.flv" they play must match what it set up.
 * A slot gives a player its channel, buffer time and playlist before play(), then waits with a
 * time limit, because network and decoding results arrive through the event loop. What the player
 * does inside a call, such as stop(), is checked without waiting.
 */
#include "MediaTestSupport.h"
#include "NginxRtmp.h"
#include "PlayerTestSupport.h"
#include "ReviewShot.h"
#include "StandinFixture.h"
#include "client/core/MainView.h"
#include "client/media/ArrowDirectionView.h"
#include "client/media/PipView.h"
#include "client/media/StreamItem.h"
#include "client/media/VideoSurface.h"
#include "mediadecode/MediaPlayback.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStream.h"

#include <QJsonDocument>
#include <QListView>
#include <QTest>

using namespace Qt::StringLiterals;

// The main player on nginx with its RTMP module: a live stream published by ffmpeg and an
// on-demand file, up to frames on the surface.
class TestPlayerNginx : public QObject
{
    Q_OBJECT
    NginxRtmp m_server;

    // A frame that merely exists is not enough, since it may be blank, so ReviewShot must also
    // find content in it. The null test comes first and lets the QTRY macros poll this before a
    // frame has arrived.
    static bool showsPicture(PlayerView& p)
    {
        const QImage& f = p.videoSurface->currentFrame();
        return !f.isNull() && ReviewShot::hasContent(f);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString missing = NginxRtmp::missing();
        // A skip in initTestCase skips all the slots, so a machine lacking what the server needs
        // gets a skipped run and not a failed one.
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        // The keyframe index goes into the FLV metadata, where the server can look up a position;
        // the on-demand slot starts inside the clip and needs it.
        QVERIFY(mediatest::makeFlv(m_server.vodDir() + u"/clip.flv"_s, 3, u"aac"_s, 25,
                                   u"320x240"_s, {u"-flvflags"_s, u"add_keyframe_index"_s}));
        QVERIFY2(m_server.startPublisher(u"news"_s, &error), qPrintable(error));
    }

    void livePlaysWithTicksAndDirections()
    {
        PlayerView player;
        player.resize(640, 360);
        player.show();
        PlayerReports reports;
        reports.listen(player, this);
        ChannelPtr channel = channelOfType(1);
        // The list is filled before setChannel, because the view's rows are counted right after
        // that call. One angle is negative, so both signs pass through the parser.
        channel->direction_list = RecordList<ArrowDirection>{
            std::make_shared<ArrowDirection>(QJsonValue(QJsonObject{
                {"direction_name"_L1, u"To the harbour"_s}, {"direction_degrees"_L1, 45}})),
            std::make_shared<ArrowDirection>(QJsonValue(QJsonObject{
                {"direction_name"_L1, u"To the old town"_s}, {"direction_degrees"_L1, -90}}))};
        player.setChannel(channel);
        QCOMPARE(player.arrowView->listDirection->model()->rowCount(), 2);
        player.setBufferTime(0.5);
        player.playList = {item({rendition(m_server.url(u"live"_s), u"news"_s)})};
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(reports.count(PlayerEvent::NS_START) == 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(player), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(reports.count(PlayerEvent::ONPLAYING) >= 3, 10000);
        // This is a copy, so the checks below all look at one tick while newer ones keep arriving.
        const PlayerEvent tick = reports.last(PlayerEvent::ONPLAYING);
        QVERIFY(tick.message.value(u"bytepersec"_s).toDouble() > 0);
        QVERIFY(tick.message.value(u"bufferlength"_s).toInt() > 0);
        const double total = tick.message.value(u"totalpacketdata"_s).toDouble();
        // The total has to grow from one tick to a later one; being positive once would not show
        // that data still flows.
        QTRY_VERIFY(reports.last(PlayerEvent::ONPLAYING).message.value(u"totalpacketdata"_s).toDouble() >
                    total);
        QVERIFY(reports.count(PlayerEvent::NS_ONMETADATA) >= 1);
        ReviewShot().save(&player, u"player-live-directions"_s);

        player.stop();
        // stop() finishes its work before it returns: the stop report is the last event and the
        // connection is already gone.
        QCOMPARE(reports.events.last().code, PlayerEvent::ONSTOP);
        QVERIFY(!player.connection());
        QVERIFY(player.isStop());
    }

    void onDemandSeeksAndEnds()
    {
        PlayerView player;
        player.resize(640, 360);
        PlayerReports reports;
        reports.listen(player, this);
        player.setChannel(channelOfType(3));
        player.setBufferTime(0.2);
        // The start position must be set before play(). The clip lasts 3 seconds, so playback
        // covers about its second half.
        player.seekTime = 1.5;
        player.playList = {item({rendition(m_server.url(u"vod"_s), u"clip.flv"_s)}, 3)};
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(reports.count(PlayerEvent::ONPLAYING) >= 1, 10000);
        // The limit is 0.1 s below the requested 1.5 s, as the position need not match it exactly.
        QVERIFY(reports.last(PlayerEvent::ONPLAYING).message.value(u"seektime"_s).toDouble() >= 1.4);
        // Play.Stop at the file's end, then the buffer drains before NS_STOP.
        QTRY_VERIFY_WITH_TIMEOUT(reports.count(PlayerEvent::NS_STOP) == 1, 10000);
        // A position above 2 shows that the clip ran on from 1.5 and did not end where it began.
        QVERIFY(reports.last(PlayerEvent::NS_STOP).message.value(u"seektime"_s).toDouble() > 2);
        // With a single item there is no next one: playNext() returns false and leaves the index
        // at 0.
        QCOMPARE(player.playNext(), false);
        QCOMPARE(player.playListIdx, 0);
    }

    // The small player beside the main one, each on its own connection.
    void pictureInPictureBesideTheMainPlayer()
    {
        // The root is declared before its two child views, so they are destroyed first and detach
        // themselves. In the other order the root would delete objects that live on the stack.
        QWidget root;
        root.resize(960, 540);
        PlayerView main(&root);
        main.setGeometry(root.rect());
        PipView pip(&root);
        // The small view spans 640 to 940 across and 20 to 220 down, inside the 960 by 540 root.
        // Created after the main player, it is stacked above it.
        pip.setGeometry(640, 20, 300, 200);
        root.show();
        main.setChannel(channelOfType(1));
        main.setBufferTime(0.5);
        main.playList = {item({rendition(m_server.url(u"live"_s), u"news"_s)})};
        main.play();
        QVERIFY(pip.isMuted);
        pip.setChannel(channelOfType(1));
        pip.bufferTime = 0.5;
        // The last rendition is unavailable: the walk goes down to the one before it.
        pip.playList = {item({rendition(m_server.url(u"live"_s), u"news"_s),
                              rendition(m_server.url(u"live"_s), u"news"_s, 1, u"720p"_s),
                              rendition(m_server.url(u"live"_s), u"none"_s, 0, u"1080p"_s)})};
        pip.resListIdx = 2;
        pip.play();
        // The step from 2 to 1 happens within play(), so no waiting is needed.
        QCOMPARE(pip.resListIdx, 1);
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(main), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!pip.videoSurface->currentFrame().isNull() &&
                                     ReviewShot::hasContent(pip.videoSurface->currentFrame()),
                                 10000);
        QVERIFY(pip.isConnected());
        QVERIFY(pip.connection() != main.connection());
        // The muted flag checked before play() must reach the stream opened later, as volume 0.
        QCOMPARE(pip.stream()->volume(), 0.0);
        ReviewShot().save(&root, u"pip-beside-main"_s);
        pip.stop();
        QVERIFY(!pip.isConnected());
        main.stop();
    }

    // Pause holds the small player's stream and marks it paused; resuming or playing anew
    // clears the mark and frames come again.
    void pictureInPicturePausesAndResumes()
    {
        PipView pip;
        pip.resize(320, 240);
        pip.show();
        pip.setChannel(channelOfType(1));
        pip.bufferTime = 0.2;
        pip.playList = {item({rendition(m_server.url(u"live"_s), u"news"_s)})};
        pip.play();
        QTRY_VERIFY_WITH_TIMEOUT(pip.isConnected() && !pip.videoSurface->currentFrame().isNull(),
                                 10000);
        pip.pause();
        QVERIFY(pip.isPause);
        QVERIFY(pip.stream()->playback()->isPaused());

        int frames = 0;
        // The counter is connected while the stream is still paused, so it counts frames presented
        // from then on and not those shown earlier.
        connect(pip.stream()->playback(), &MediaPlayback::framePresented, this, [&] { ++frames; });
        pip.playResume();
        QVERIFY(!pip.isPause);
        QVERIFY(!pip.stream()->playback()->isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 3, 10000);

        // This time play() is called on a paused player, which must clear the mark just as
        // playResume() does; further down stop() does too.
        pip.pause();
        pip.play();
        QVERIFY(!pip.isPause);
        QTRY_VERIFY_WITH_TIMEOUT(pip.isConnected(), 10000);
        pip.pause();
        pip.stop();
        QVERIFY(!pip.isPause);
    }

    // The root container's player, fed by a play request answered by the stand-in.
    void playRequestToFramesInTheRootContainer()
    {
        StandinFixture standin;
        // The program name in this answer is expected again as the title of the player's first
        // report, and the one entry of res_list becomes the playlist.
        const QJsonObject answer{
            {"rcode"_L1, 1},
            {"token"_L1, u"t-1"_s},
            {"buffer_time"_L1, 0.5},
            {"schedule_now"_L1, QJsonObject{{"schedule_id"_L1, u"s1"_s},
                                            {"program_name"_L1, u"Evening news"_s}}},
            {"res_list"_L1, QJsonArray{rendition(m_server.url(u"live"_s), u"news"_s)}}};
        standin.server().setAnswer(u"/global/play/channel"_s, QJsonDocument(answer).toJson());
        MainView* view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        PlayerView* player = view->mainPlayer;
        PlayerReports reports;
        reports.listen(*player, this);

        StreamItem request;
        request.channel = channelOfType(1, u"news"_s);
        // A failed QCOMPARE in here returns from the lambda alone. play() is then not reached, and
        // the wait for a picture below runs out.
        request.addEventListener(StreamItem::getStreamCompleted, [&](const Event&) {
            QCOMPARE(request.rcode, 1);
            player->setChannel(request.channel);
            player->token = request.token;
            player->setBufferTime(request.bufferTime);
            player->playList = request.playList;
            player->playListIdx = 0;
            player->play();
        }, this);
        request.getStream();
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(*player), 10000);
        // As the controller does once a stream plays: the backdrop goes.
        view->appsImage->hide();
        QCOMPARE(reports.events.first().message.value(u"title"_s).toString(), u"Evening news"_s);
        ReviewShot().save(view, u"mainview-playing"_s);
        player->stop();
        delete MainView::existing();
    }
};

QTEST_MAIN(TestPlayerNginx)
#include "tst_PlayerNginx.moc"
