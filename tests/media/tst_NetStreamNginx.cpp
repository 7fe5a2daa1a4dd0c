/*
 * Runs NetStream against a real nginx-rtmp server, once with a live stream that ffmpeg publishes
 * during the test and otherwise with files requested by name. The server is started once and
 * shared, and each test opens its own connection to the live or the on-demand application.
 * Commands such as seek and pause are sent at once and answered later, so the tests wait for the
 * server's codes before they judge the clock. The limits are generous because a separate process
 * and real time are involved.
 */
#include "MediaTestSupport.h"
#include "NginxRtmp.h"
#include "RtmpPublisher.h"
#include "StreamProbe.h"
#include "mediadecode/MediaPlayback.h"

#include <QTest>

using namespace mediatest;

// Streams from nginx-rtmp, fed by ffmpeg (live) or by FLV files made by ffmpeg (on demand).
class TestNetStreamNginx : public QObject
{
    Q_OBJECT
    NginxRtmp m_server;

private Q_SLOTS:
    // Skipping in initTestCase skips the whole class, so a machine without the needed programs
    // reports a skip and not failures. The clip is written after the start, into the folder the
    // server names.
    void initTestCase()
    {
        const QString missing = NginxRtmp::missing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        // With a keyframe index, as files served on demand are prepared, so the server can seek.
        QVERIFY(makeFlv(m_server.vodDir() + QStringLiteral("/clip.flv"), 4, QStringLiteral("aac"), 25,
                        QStringLiteral("320x240"),
                        {QStringLiteral("-flvflags"), QStringLiteral("add_keyframe_index")}));
    }

    void livePlayWithMetadataStatisticsAndBufferCodes()
    {
        StreamProbe probe;
        QVERIFY(probe.connect(m_server.url(QStringLiteral("live"))));
        RecordingSink sink;
        NetStream* ns = probe.openStream();
        ns->setBufferTime(0.5);
        ns->attachVideo(&sink);
        // Played before anyone publishes under that name: the stream has to wait and begin when
        // the publisher appears.
        ns->play(QStringLiteral("news"));
        RtmpPublisher publisher;
        publisher.start(m_server.url(QStringLiteral("live/news")),
                        {QStringLiteral("-metadata"), QStringLiteral("title=Evening news"),
                         QStringLiteral("-metadata"), QStringLiteral("schedule_id=42")});
        // Ten seconds, since ffmpeg has to start, connect and encode before the first data can
        // come.
        QTRY_VERIFY_WITH_TIMEOUT(probe.count(MediaPlayback::BufferFull) == 1, 10000);
        QVERIFY(probe.codes.contains(NetStream::PLAY_START));
        QTRY_VERIFY(!probe.metadata.isEmpty());
        QCOMPARE(probe.metadata.first().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Evening news"));
        // A key that is no standard FLV field must reach the player as well. toString() accepts it
        // as text or as a number.
        QCOMPARE(probe.metadata.first().value(QStringLiteral("schedule_id")).toString(),
                 QStringLiteral("42"));
        QVERIFY(probe.metadata.first().contains(QStringLiteral("width")));

        QTRY_VERIFY_WITH_TIMEOUT(sink.frames > 10, 5000);
        QVERIFY(probe.codes.contains(MediaPlayback::DimensionChange));
        QCOMPARE(QSize(ns->videoWidth(), ns->videoHeight()), QSize(320, 240));
        for (int bar : {1, 5}) // yellow and red
            QVERIFY2(near(sink.last().pixelColor(int((bar + 0.5) * 320 / 7), 60), barColour(bar)),
                     qPrintable(sink.last().pixelColor(int((bar + 0.5) * 320 / 7), 60).name()));
        // Kept as a snapshot to compare with later. The total cannot be lower than the rate, as
        // the bytes of the last second are part of it.
        const NetStreamInfo info = ns->info();
        QVERIFY(info.videoBytesPerSecond > 0);
        QVERIFY(info.audioBytesPerSecond > 0);
        QVERIFY(info.videoByteCount >= info.videoBytesPerSecond);
        QVERIFY(ns->bufferLength() > 0);
        const double t = ns->time();
        QTRY_VERIFY(ns->time() > t + 0.3);
        QTRY_VERIFY(ns->info().videoByteCount > info.videoByteCount);

        // With the publisher gone, what is buffered still plays and then runs out. More than one
        // Empty is allowed, since a live stream may stall on the way; the order check looks at the
        // first of each.
        publisher.stop();
        QTRY_VERIFY_WITH_TIMEOUT(probe.count(MediaPlayback::BufferEmpty) >= 1, 5000);
        QVERIFY(probe.codes.indexOf(MediaPlayback::BufferFull) <
                probe.codes.indexOf(MediaPlayback::BufferEmpty));
        // The rate has to fall back to zero when nothing arrives, and not stay at its last value.
        QTRY_COMPARE_WITH_TIMEOUT(ns->info().videoBytesPerSecond, 0, 3000);
    }

    void onDemandPlaySeekPauseAndEnd()
    {
        StreamProbe probe;
        QVERIFY(probe.connect(m_server.url(QStringLiteral("vod"))));
        RecordingSink sink;
        NetStream* ns = probe.openStream();
        ns->setBufferTime(0.2);
        ns->attachVideo(&sink);
        ns->play(QStringLiteral("clip.flv"));
        // Sent before the server has confirmed the start. The clock shows the target at once, yet
        // PLAY_START must still come exactly once.
        ns->seek(2.0); // right after play, as the players do
        QCOMPARE(ns->time(), 2.0);
        QTRY_VERIFY_WITH_TIMEOUT(probe.count(NetStream::PLAY_START) == 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(probe.count(MediaPlayback::BufferFull) >= 1, 5000);
        QTRY_VERIFY(sink.frames > 0);
        // The server goes on from a keyframe at or after the position.
        QVERIFY2(ns->time() >= 2.0 && ns->time() < 3.5, qPrintable(QString::number(ns->time())));
        // Nothing of the data before the seek was taken for its end.
        QVERIFY(probe.codes.indexOf(MediaPlayback::BufferFlush) >
                probe.codes.indexOf(QStringLiteral("NetStream.Seek.Notify")));

        ns->pause();
        // The server confirms the pause, and the time is read only after that. From then on it
        // must stay exactly equal.
        QTRY_VERIFY(probe.codes.contains(QStringLiteral("NetStream.Pause.Notify")));
        const double held = ns->time();
        QTest::qWait(300);
        QCOMPARE(ns->time(), held);
        ns->resume();
        QTRY_VERIFY(probe.codes.contains(QStringLiteral("NetStream.Unpause.Notify")));
        QTRY_VERIFY(ns->time() > held + 0.2);

        // Stop tells that the server has sent everything, while the buffer may still hold media.
        // That is why Empty is awaited separately, and as the last code.
        QTRY_VERIFY_WITH_TIMEOUT(probe.count(NetStream::PLAY_STOP) >= 1, 6000);
        QTRY_VERIFY_WITH_TIMEOUT(probe.codes.last() == MediaPlayback::BufferEmpty, 3000);
        QVERIFY(probe.codes.contains(MediaPlayback::BufferFlush));
        // The clip is four seconds long and the clock gives the position in it, so it ends near
        // 4.0 although playing began around 2.0.
        QVERIFY2(std::abs(ns->time() - 4.0) < 0.3, qPrintable(QString::number(ns->time())));
    }

    // The connection itself succeeds; the missing file is reported on the stream. Other codes may
    // come with it, but the buffer may never be reported full.
    void missingNameIsNotFound()
    {
        StreamProbe probe;
        QVERIFY(probe.connect(m_server.url(QStringLiteral("vod"))));
        probe.openStream()->play(QStringLiteral("missing.flv"));
        QTRY_VERIFY_WITH_TIMEOUT(probe.codes.contains(NetStream::PLAY_STREAMNOTFOUND), 5000);
        QVERIFY(!probe.codes.contains(MediaPlayback::BufferFull));
    }
};

QTEST_MAIN(TestNetStreamNginx)
#include "tst_NetStreamNginx.moc"
