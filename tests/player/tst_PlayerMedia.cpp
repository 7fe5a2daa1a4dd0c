/*
 * Plays radio, camera frames and photo galleries in real PlayerView and PipView widgets and checks
 * both what they report and what they ask of a local HTTP server. initTestCase() makes the media
 * files and starts the server once; init() then gives each test an empty request log, a new player
 * and an attached recorder. Checks placed directly after a call cover what happens at once, while
 * the QTRY macros wait for network, decoding and timers. The picture-in-picture tests make their
 * own view and leave m_player idle.
 */
#include "MediaTestSupport.h"
#include "PlayerTestSupport.h"
#include "ReviewShot.h"
#include "StandinFixture.h"
#include "client/media/PipView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/util/ScreenUtil.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStream.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

// Radio, camera frames and the photo gallery of the main player, served over real HTTP by
// the stand-in from media made by ffmpeg. Fixed timers run 20 times faster.
class TestPlayerMedia : public QObject
{
    Q_OBJECT
    QTemporaryDir m_media;
    // Shared by all tests and declared after the media directory, so it is destroyed before the
    // files it serves.
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<PlayerView> m_player;
    PlayerReports m_reports;

    QString media(const QString& path) const { return m_standin->baseUrl() + u"/media/"_s + path; }
    // Names below the prefix in order of arrival, without their queries, which lets a test compare
    // the sequence of files.
    QStringList requestedPaths(const QString& prefix) const
    {
        QStringList out;
        for (const StandinRequest& r : m_standin->server().requests())
            if (r.path.startsWith(prefix))
                out << r.path.mid(prefix.size());
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before any player starts a timer; a step of 5 s then takes 5000 / 20 = 250
        // ms.
        TimerClock::setSpeedUp(20);
        QDir(m_media.path()).mkpath(u"gallery"_s);
        QString error;
        QVERIFY2(mediatest::runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:sample_rate=44100"_s,
                                       u"-t"_s, u"12"_s, u"-c:a"_s, u"libmp3lame"_s, u"-b:a"_s, u"64k"_s,
                                       m_media.filePath(u"station.mp3"_s)}, &error),
                 qPrintable(error));
        // Numbered camera frames only: the one-shot name answers 404.
        QVERIFY(QDir(m_media.path()).mkpath(u"camera/cam1"_s));
        QVERIFY2(mediatest::runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=size=320x180:rate=1"_s,
                                       u"-frames:v"_s, u"4"_s, u"-start_number"_s, u"1"_s,
                                       m_media.filePath(u"camera/cam1/%d.jpg"_s)}, &error),
                 qPrintable(error));
        QVERIFY2(mediatest::runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"cellauto=size=400x300:rate=1"_s,
                                       u"-frames:v"_s, u"3"_s, u"-start_number"_s, u"1"_s,
                                       m_media.filePath(u"gallery/photo%d.jpg"_s)}, &error),
                 qPrintable(error));
        // A camera with every numbered file, for the picture-in-picture's stack.
        QVERIFY(QDir(m_media.path()).mkpath(u"camera/cam2"_s));
        QVERIFY2(mediatest::runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=size=64x36:rate=1"_s,
                                       u"-frames:v"_s, u"59"_s, u"-start_number"_s, u"1"_s,
                                       m_media.filePath(u"camera/cam2/%d.jpg"_s)}, &error),
                 qPrintable(error));
        // Opening for writing empties the third picture made above, so this must follow the ffmpeg
        // run or it would be overwritten by a good frame.
        QFile bad(m_media.filePath(u"camera/cam1/3.jpg"_s)); // a frame that does not decode
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        m_standin = std::make_unique<StandinFixture>();
        m_standin->server().setMediaDir(m_media.path());
        // The gallery tests expect this number as the w item of their photo requests.
        ScreenUtil::getInstance()->width = 640;
    }

    void init()
    {
        // Tests compare the request log from its first entry and one expects it empty, so nothing
        // may be left from the test before.
        m_standin->reset();
        m_player = std::make_unique<PlayerView>();
        m_player->resize(640, 360);
        m_player->show();
        m_reports.clear();
        // Attached before the test makes its first call, as ONPLAY is reported while playRadio()
        // is still running.
        m_reports.listen(*m_player, this);
    }
    // Ends the player with its timers and downloads before the next test resets the log.
    void cleanup() { m_player.reset(); }

    void streamedMp3Radio()
    {
        m_player->setChannel(channelOfType(7));
        // The lowered name matches station.mp3 on disk, the one radio file that exists.
        m_player->playRadio(u"Pelma FM"_s, media(u"station.MP3"_s.toLower()),
                            media(u"gallery/photo1.jpg?id=photo1.jpg&w=200&h=100"_s));
        // Checked without waiting: the play report comes at once and alone, and the start follows
        // when sound is running.
        QCOMPARE(m_reports.codes(), QStringList{PlayerEvent::ONPLAY});
        QCOMPARE(m_reports.events[0].message.value(u"title"_s).toString(), u"Pelma FM"_s);
        // A station has no end, so the report leaves the member out altogether.
        QVERIFY(!m_reports.events[0].message.contains(u"duration"_s));
        QTRY_VERIFY(m_player->radioSound());
        // Sound starts after the prebuffer: then the start is reported.
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.count(PlayerEvent::NS_START) == 1, 10000);
        QCOMPARE(m_reports.last(PlayerEvent::NS_START).message.value(u"message"_s).toString(),
                 LanguageManager::instance().getTranslation(u"nowplaying"_s));
        // The picture's width and height give way to the picture's own width.
        const StandinRequest picture = m_standin->server().lastRequestTo(u"/media/gallery/photo1.jpg"_s);
        QCOMPARE(picture.query.queryItemValue(u"w"_s), QString::number(m_player->radioImageBg->width()));
        QVERIFY(!picture.query.hasQueryItem(u"h"_s));
        // The request has been logged by now, but the picture may still be loading, hence the
        // wait.
        QTRY_VERIFY(m_player->radioImageBg->pixmap().toImage().width() > 0);
        ReviewShot().save(m_player.get(), u"player-radio"_s);
        m_player->stop();
        QVERIFY(!m_player->radioSound());
    }

    void radioAddresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("streamed");
        // The extension decides the path, whatever its case: "MP3" goes to streamed audio, all
        // else here to the progressive stream. This row needs names matched by case, since
        // station.mp3 does exist.
        QTest::newRow("capital MP3 is streamed audio") << u"station.MP3"_s << true;
        QTest::newRow("capital M3U8 is progressive") << u"list.M3U8"_s << false;
        QTest::newRow("other media is progressive") << u"station.flv"_s << false;
    }
    void radioAddresses()
    {
        QFETCH(QString, path);
        QFETCH(bool, streamed);
        m_player->setChannel(channelOfType(7));
        m_player->playRadio(u"R"_s, media(path), QString());
        if (streamed) {
            // Streamed audio opens no connection object; for the progressive path the connection
            // is there at once and the sound object is not, until the fallback.
            QVERIFY(!m_player->connection());
            QTRY_VERIFY(m_player->radioSound());
        } else {
            QVERIFY(m_player->connection() && m_player->connection()->isPlain());
            QVERIFY(!m_player->radioSound());
            // The first two codes alone are compared, because later ones depend on how far the
            // network has come.
            QCOMPARE(m_reports.codes().mid(0, 2), (QStringList{PlayerEvent::ONPLAY, PlayerEvent::NC_CONNECTING}));
        }
        // None of these files is there: the progressive stream falls back to streamed
        // audio, which reports the address not found.
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.count(PlayerEvent::NS_STREAMNOTFOUND) == 1, 10000);
    }

    void radioAddressesThatArePlayedNot()
    {
        m_player->setChannel(channelOfType(7));
        // Nothing to play is said, as for an item without renditions.
        m_player->playRadio(u"R"_s, QString(), QString());
        // An empty address is reported without an ONPLAY before it, unlike the file address below,
        // which gets ONPLAY first.
        QCOMPARE(m_reports.codes(), QStringList{PlayerEvent::FILE_NOT_FOUND});
        QCOMPARE(m_reports.events[0].message.value(u"message"_s).toString(),
                 LanguageManager::instance().getTranslation(u"streamnotfound"_s));
        // Without this the exact list compared next would still hold the report of the empty
        // address.
        m_reports.clear();
        m_player->playRadio(u"R"_s, u"file:///etc/passwd.mp3"_s, QString());
        QCOMPARE(m_reports.codes(), (QStringList{PlayerEvent::ONPLAY, PlayerEvent::NS_STREAMNOTFOUND}));
        QVERIFY(!m_player->radioSound());
        // The refusal comes before any transfer: both reports are there when the call returns, and
        // the server was not asked.
        QVERIFY(m_standin->server().requests().isEmpty());
    }

    void cameraFrames()
    {
        ChannelPtr camera = channelOfType(8);
        camera->channel_name = u"Harbour cam"_s;
        m_player->setChannel(camera);
        // The stream name ends in "cam" and the res_id is added to it, so "cam" and "1" lead to
        // the folder cam1. rendition() sets no res_id, hence the insert.
        QJsonObject res = rendition(QString(), media(u"camera/cam"_s));
        res.insert(u"res_id"_s, u"1"_s);
        m_player->playList = {item({res})};
        m_player->play();
        // Polling replaces the connection: it runs as soon as play() returns, and no connection
        // object is made.
        QVERIFY(m_player->cameraPolling());
        QVERIFY(!m_player->connection());
        // 404 for the one-shot name, then the numbered files; "3.jpg" does not decode.
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.count(PlayerEvent::ONPLAYINGMOTIONJPEG) >= 4, 10000);
        const QStringList files = requestedPaths(u"/media/camera/cam1/"_s);
        // The one-shot name takes the place of number 1, so 2.jpg comes next. Neither the 404 nor
        // the broken 3.jpg stops the sequence, as 4.jpg is still asked for.
        QCOMPARE(files.mid(0, 4), (QStringList{u"oneshotimage.jpg"_s, u"2.jpg"_s, u"3.jpg"_s, u"4.jpg"_s}));
        const PlayerEvent frame = m_reports.last(PlayerEvent::ONPLAYINGMOTIONJPEG);
        QCOMPARE(frame.message.value(u"title"_s).toString(), u"Harbour cam"_s);
        QVERIFY(frame.message.value(u"imagesize"_s).toInt() > 100);
        QVERIFY(frame.message.value(u"downloadspeed"_s).toInt() > 0);
        // The address also carries a time item, which is why the list above compares paths without
        // queries.
        QVERIFY(m_standin->server().lastRequestTo(u"/media/camera/cam1/4.jpg"_s).query.hasQueryItem(u"time"_s));
        ReviewShot().save(m_player.get(), u"player-camera"_s);
        m_player->stop();
        QVERIFY(!m_player->cameraPolling());
        QVERIFY(!m_player->imagePlaceHolder->isVisible());
    }

    void gallery()
    {
        ChannelPtr gallery = channelOfType(18);
        RecordList<Product> photos;
        // The current time in the id makes each address new, so a picture kept under an address
        // from an earlier run cannot take the place of a request. The w=200 is there to be
        // replaced.
        for (int i = 1; i <= 3; ++i)
            photos << std::make_shared<Product>(QJsonValue(QJsonObject{
                {"thumbnail"_L1, media(u"gallery/photo%1.jpg?id=g%1-%2.jpg&w=200"_s.arg(i).arg(
                                     QDateTime::currentMSecsSinceEpoch()))}}));
        gallery->product_list = photos;
        m_player->setChannel(gallery);
        // The index counts from 0, so 1 is photo2.jpg, the middle one, with a neighbour on both
        // sides.
        m_player->playGallery(1);
        QVERIFY(m_player->leftArrow->isVisible() && m_player->rightArrow->isVisible());
        QTRY_VERIFY(!m_player->photoHolder->pixmap().isNull());
        QCOMPARE(m_standin->server().lastRequestTo(u"/media/gallery/photo2.jpg"_s).query.queryItemValue(u"w"_s),
                 u"640"_s);
        ReviewShot().save(m_player.get(), u"player-gallery"_s);
        m_player->playNextGallery();
        QCOMPARE(m_player->playListIdx, 2);
        // One report in all: showing the middle photo says nothing, reaching the last one does.
        QCOMPARE(m_reports.codes(), QStringList{PlayerEvent::ONGALLERY_ENDOFPHOTO});
        m_player->playNextGallery(); // stays, and tells again
        QCOMPARE(m_player->playListIdx, 2);
        QCOMPARE(m_reports.count(PlayerEvent::ONGALLERY_ENDOFPHOTO), 2);
        // A positive direction pages back, from 2 to 1.
        m_player->swipe(1);
        QCOMPARE(m_player->playListIdx, 1);
        // The slide show pages every 5 s (here 250 ms); a tap on an arrow ends it.
        m_player->startTimerGallery();
        // One step from 1 to 2 after 250 ms. At full length the 5 s step would run into the
        // default 5 s limit of this macro.
        QTRY_COMPARE(m_player->playListIdx, 2);
        // The tap does two things: it pages back from 2 to 1 and stops the timer.
        QTest::mouseClick(m_player->leftArrow, Qt::LeftButton);
        QVERIFY(!m_player->slideShowRunning());
        QCOMPARE(m_player->playListIdx, 1);
        // Out of range on both sides: no photo.
        m_player->playGallery(-1);
        // The valid indexes are 0 to 2, so -1 and 3 lie just outside; the photo shown before must
        // be cleared and not stay.
        QVERIFY(m_player->photoHolder->pixmap().isNull());
        m_player->playGallery(3);
        QVERIFY(m_player->photoHolder->pixmap().isNull());
        // Swipes page only in gallery mode.
        m_player->mode = PlayerView::MODE_LIVE;
        // Index 1 has neighbours on both sides, so if it stays the same that is due to the mode
        // and not to an end of the list.
        m_player->playListIdx = 1;
        m_player->swipe(-1);
        QCOMPARE(m_player->playListIdx, 1);
    }

    void galleryOfOnePhoto()
    {
        ChannelPtr gallery = channelOfType(18);
        // A product without a thumbnail is enough, as no picture is checked here.
        gallery->product_list = RecordList<Product>{std::make_shared<Product>()};
        m_player->setChannel(gallery);
        m_player->playGallery(0);
        QVERIFY(!m_player->leftArrow->isVisible() && !m_player->rightArrow->isVisible());
        m_player->startTimerGallery();
        // With a single photo there is nothing to page to, so the call starts no timer.
        QVERIFY(!m_player->slideShowRunning());
        m_player->playNextGallery();
        QCOMPARE(m_player->playListIdx, 0);
        // Showing the photo and asking for the next one give one report together, and the index
        // stays at 0.
        QCOMPARE(m_reports.codes(), QStringList{PlayerEvent::ONGALLERY_ENDOFPHOTO});
    }
    // The picture-in-picture stacks each frame on the earlier ones and starts again when
    // the file sequence does, so it never holds more than 59.
    void pipCameraFramesStack()
    {
        // A view of its own; m_player from init() plays nothing here, so the camera requests in
        // the log come from this one.
        PipView pip;
        pip.resize(320, 180);
        pip.show();
        pip.setChannel(channelOfType(8));
        QJsonObject res = rendition(QString(), media(u"camera/cam"_s));
        res.insert(u"res_id"_s, u"2"_s);
        pip.playList = {item({res})};
        pip.play();
        QVERIFY(pip.cameraPolling());
        QVERIFY(!pip.connection());
        // Highest number of stacked frames seen, how often the number fell, and the number at the
        // previous look.
        int most = 0, drops = 0, last = 0;
        QElapsedTimer waited;
        waited.start();
        // One pass asks for 59 names, so 122 requests are two full passes (118) and four of a
        // third, which puts both restarts inside the loop. The time limit ends the loop if the
        // polling stalls.
        while (requestedPaths(u"/media/camera/cam2/"_s).size() < 122 && waited.elapsed() < 40000) {
            // Runs the event loop, without which no frame would arrive, and keeps the looks close
            // enough together to see the number fall at a restart.
            QTest::qWait(5);
            const int now = pip.cameraFrameCount();
            most = qMax(most, now);
            drops += now < last;
            last = now;
        }
        const QStringList files = requestedPaths(u"/media/camera/cam2/"_s);
        QVERIFY(files.size() >= 122);
        QCOMPARE(files.mid(0, 3), (QStringList{u"oneshotimage.jpg"_s, u"2.jpg"_s, u"3.jpg"_s}));
        // Entries 0 to 58 are the first pass, with the one-shot name in place of 1.jpg; entry 59
        // opens the second pass, now with the real number 1.
        QCOMPARE(files.at(59), u"1.jpg"_s);
        // Two passes of the sequence: the second fills 59 pictures, then starts again.
        QCOMPARE(most, 59);
        // The first pass stacks 58 pictures, as its one-shot name is not there, and the second 59.
        // Each following pass starts a new stack, which makes two falls.
        QCOMPARE(drops, 2);
        ReviewShot().save(&pip, u"pip-camera"_s);
        pip.stop();
        QVERIFY(!pip.cameraPolling());
        // Stopping drops the stacked frames as well as the timer.
        QCOMPARE(pip.cameraFrameCount(), 0);
    }

    void pipGallery()
    {
        PipView pip;
        pip.resize(320, 220);
        pip.show();
        // m_reports listens to the main player, so this view needs its own recorder.
        PlayerReports reports;
        reports.listen(pip, this);
        ChannelPtr gallery = channelOfType(18);
        RecordList<Product> photos;
        for (int i = 1; i <= 3; ++i)
            photos << std::make_shared<Product>(QJsonValue(QJsonObject{
                {"thumbnail"_L1, media(u"gallery/photo%1.jpg?id=p%1-%2.jpg&w=200"_s.arg(i).arg(
                                     QDateTime::currentMSecsSinceEpoch()))}}));
        gallery->product_list = photos;
        pip.stop();
        pip.setChannel(gallery);
        pip.playGallery(0);
        QVERIFY(!pip.btnAudio->isVisible());
        QVERIFY(pip.leftArrow->isVisible() && pip.rightArrow->isVisible());
        // Reads the effect without a check, so it fits labels that carry an opacity effect, as
        // both arrows do.
        auto opacity = [](QLabel* arrow) {
            return static_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect())->opacity();
        };
        // The arrow that leads nowhere is dimmed to 0.2: the left one at the first photo, the
        // right one at the last.
        QCOMPARE(opacity(pip.leftArrow), 0.2);
        QCOMPARE(opacity(pip.rightArrow), 0.5);
        QTRY_VERIFY(!pip.photoHolder->pixmap().isNull());
        // The view is 320 wide but asks for 640, so the width comes from ScreenUtil and not from
        // the widget.
        QCOMPARE(m_standin->server().lastRequestTo(u"/media/gallery/photo1.jpg"_s).query.queryItemValue(u"w"_s),
                 u"640"_s);
        ReviewShot().save(&pip, u"pip-gallery"_s);
        // A swipe to the left on the picture pages on; a tap toggles the control row.
        const QPoint mid = pip.groupPlayer->rect().center();
        // Released 80 pixels to the left of the press, the gesture pages from 0 to 1 and must not
        // count as a tap, so the control row stays.
        QTest::mousePress(pip.groupPlayer, Qt::LeftButton, {}, mid);
        QTest::mouseRelease(pip.groupPlayer, Qt::LeftButton, {}, mid - QPoint(80, 0));
        QCOMPARE(pip.playListIdx, 1);
        QVERIFY(pip.showControl.value());
        QTest::mouseClick(pip.groupPlayer, Qt::LeftButton, {}, mid);
        QVERIFY(!pip.showControl.value());
        QVERIFY(!pip.groupPlayerControl->isVisible());
        QTest::mouseClick(pip.groupPlayer, Qt::LeftButton, {}, mid);
        QVERIFY(pip.groupPlayerControl->isVisible());
        // The slide show runs to the last photo, which tells it is the last.
        pip.startTimerGallery();
        // The swipe left the index at 1, so a single step of the show reaches the last photo.
        QTRY_COMPARE(pip.playListIdx, 2);
        QCOMPARE(opacity(pip.rightArrow), 0.2);
        QTRY_COMPARE(reports.count(PlayerEvent::ONGALLERY_ENDOFPHOTO), 1);
        QCOMPARE(reports.last(PlayerEvent::ONGALLERY_ENDOFPHOTO).message.value(u"message"_s).toString(),
                 u"Reload More Photos"_s);
        pip.stopTimerGallery();
        pip.stop();
        // The gallery hid the audio button; stopping has to bring it back for channels with sound.
        QVERIFY(pip.btnAudio->isVisible());
        QVERIFY(!pip.galleryPlaceHolder->isVisible());
    }
};

// Needs the full application, as the tests build real widgets and pixmaps.
QTEST_MAIN(TestPlayerMedia)
#include "tst_PlayerMedia.moc"
