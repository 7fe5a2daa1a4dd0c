#include "MediaTestSupport.h"
#include "StandinFixture.h"
#include "StreamProbe.h"
#include "mediadecode/MediaPlayback.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace mediatest;

namespace {
// Gives the ffmpeg inputs and codec settings without an output; callers append container options
// and a file name. A keyframe every 25 frames at 25 frames a second means one per second, which
// lets HLS be cut into segments of one second.
QStringList bars(double seconds)
{
    return {QStringLiteral("-f"),       QStringLiteral("lavfi"),
            QStringLiteral("-i"),       QStringLiteral("smptebars=size=320x240:rate=25"),
            QStringLiteral("-f"),       QStringLiteral("lavfi"),
            QStringLiteral("-i"),       QStringLiteral("sine=frequency=440:sample_rate=44100"),
            QStringLiteral("-t"),       QString::number(seconds),
            QStringLiteral("-c:v"),     QStringLiteral("libx264"),
            QStringLiteral("-preset"),  QStringLiteral("veryfast"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-g"),       QStringLiteral("25"),
            QStringLiteral("-c:a"),     QStringLiteral("aac")};
}

// True only if every byte was accepted; a failed open or a short write gives false.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Status codes in the order given, each once, among the recorded ones.
bool inOrder(const QStringList& codes, const QStringList& expected)
{
    // Each search starts behind the previous hit, so other codes may stand between but order
    // counts. With A, B, C, D recorded, A then C is found at 0 and 2 and passes; C then A fails,
    // as nothing after index 2 matches. A code listed twice needs two occurrences.
    qsizetype at = -1;
    for (const QString& c : expected) {
        const qsizetype i = codes.indexOf(c, at + 1);
        if (i < 0)
            return false;
        at = i;
    }
    return true;
}
} // namespace

// Streams without a server play HTTP addresses of the stand-in service: MP3, FLV and MP4
// files and HLS made by ffmpeg into a temporary folder served as fixtures.
class TestNetStreamHttp : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after the folder, so it is destroyed first, while the files it serves still exist.
    // It is null until the end of initTestCase, and url() must not be called before that.
    std::unique_ptr<StandinFixture> m_standin;

    QString url(const QString& path) const { return m_standin->baseUrl() + path; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString d = m_dir.path();
        QDir().mkpath(d + QStringLiteral("/media/hls"));
        QString error;
        QVERIFY2(
            runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("sine=frequency=440:sample_rate=44100"), QStringLiteral("-t"),
                       QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                       QStringLiteral("-metadata"), QStringLiteral("title=Morning radio"),
                       d + QStringLiteral("/media/radio.mp3")},
                      &error),
            qPrintable(error));
        // Voice notes: 16-bit PCM WAV, at a rate an FLV header names and at one it does not.
        for (const char* rate : {"44100", "48000"})
            QVERIFY2(runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("sine=frequency=440:sample_rate=") + QLatin1String(rate),
                                QStringLiteral("-t"), QStringLiteral("2"), QStringLiteral("-ac"),
                                QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"),
                                d + QStringLiteral("/media/note") + QLatin1String(rate) +
                                    QStringLiteral(".wav")},
                               &error),
                     qPrintable(error));
        QVERIFY(makeFlv(d + QStringLiteral("/media/clip.flv"), 2, QStringLiteral("aac"), 25,
                        QStringLiteral("320x240"),
                        {QStringLiteral("-metadata"), QStringLiteral("title=Clip")}));
        // faststart puts the index ahead of the media data, so a reader that takes the file from
        // front to back can begin before it has all of it.
        QVERIFY2(runFfmpeg(bars(2) + QStringList{QStringLiteral("-movflags"),
                                                 QStringLiteral("+faststart"),
                                                 QStringLiteral("-metadata"),
                                                 QStringLiteral("title=Clip"),
                                                 d + QStringLiteral("/media/clip.mp4")},
                           &error),
                 qPrintable(error));
        // List size 0 keeps every segment in the playlist. Three seconds cut at one second give
        // seg0.ts to seg2.ts, the names the seek test looks for.
        QVERIFY2(
            runFfmpeg(bars(3) + QStringList{QStringLiteral("-f"), QStringLiteral("hls"),
                                            QStringLiteral("-hls_time"), QStringLiteral("1"),
                                            QStringLiteral("-hls_list_size"), QStringLiteral("0"),
                                            QStringLiteral("-hls_playlist_type"),
                                            QStringLiteral("vod"),
                                            QStringLiteral("-hls_segment_filename"),
                                            d + QStringLiteral("/media/hls/seg%d.ts"),
                                            d + QStringLiteral("/media/hls/index.m3u8")},
                      &error),
            qPrintable(error));

        QFile flv(d + QStringLiteral("/media/clip.flv"));
        QVERIFY(flv.open(QIODevice::ReadOnly));
        const QByteArray whole = flv.readAll();
        // The file stops halfway but is served as a complete file, unlike the transfer that breaks
        // off in a later test; the two must end with different codes.
        QVERIFY(
            writeFile(d + QStringLiteral("/media/truncated.flv"), whole.left(whole.size() / 2)));
        // HTML under an .mp3 name: the content has to decide, not the extension.
        QVERIFY(writeFile(d + QStringLiteral("/media/garbage.mp3"),
                          QByteArrayLiteral("<html><body>not media</body></html>")));
        // A playlist that points at a local file: never opened.
        QVERIFY(writeFile(
            d + QStringLiteral("/media/local.m3u8"),
            QByteArrayLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n") +
                QUrl::fromLocalFile(d + QStringLiteral("/media/hls/seg0.ts")).toEncoded() +
                QByteArrayLiteral("\n#EXT-X-ENDLIST\n")));
        // Made last, when all the files are in place. Its root is the temporary folder, so
        // addresses begin with /media.
        m_standin = std::make_unique<StandinFixture>(d);
    }

    // An empty title means the title is not checked. The durations are those given to ffmpeg and
    // serve both the metadata check and the final clock.
    void playsToTheEnd_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("duration");
        QTest::newRow("mp3 radio") << "/media/radio.mp3" << false << "Morning radio" << 2.0;
        QTest::newRow("wav voice note") << "/media/note44100.wav" << false << "" << 2.0;
        QTest::newRow("flv") << "/media/clip.flv" << true << "Clip" << 2.0;
        QTest::newRow("mp4") << "/media/clip.mp4" << true << "Clip" << 2.0;
        QTest::newRow("hls") << "/media/hls/index.m3u8" << true << "" << 3.0;
    }

    // Follows one stream from play() to its last code. The same steps serve sound and video files;
    // a row without video must also report no video bytes at all.
    void playsToTheEnd()
    {
        QFETCH(QString, path);
        QFETCH(bool, video);
        QFETCH(QString, title);
        QFETCH(double, duration);
        StreamProbe probe;
        QVERIFY(probe.connect(QString()));
        RecordingSink sink;
        NetStream* ns = probe.openStream();
        ns->setBufferTime(0.5);
        ns->attachVideo(&sink);
        ns->play(url(path));
        QVERIFY(probe.codes.isEmpty()); // answers come after the call

        QTRY_VERIFY_WITH_TIMEOUT(probe.count(MediaPlayback::BufferFull) == 1, 8000);
        QCOMPARE(probe.codes.first(), NetStream::PLAY_START);
        // Metadata must have arrived by the time the buffer is full, and once, not again for each
        // track or segment.
        QCOMPARE(probe.metadata.size(), 1);
        const QVariantMap meta = probe.metadata.first();
        if (!title.isEmpty())
            QCOMPARE(meta.value(QStringLiteral("title")).toString(), title);
        QVERIFY(std::abs(meta.value(QStringLiteral("duration")).toDouble() - duration) < 0.3);
        // Slightly under the buffer time of 0.5, since the clock may already have used some by the
        // time of this check. The upper limit of 3.0 seconds bounds how much is held ahead of the
        // clock.
        QVERIFY(ns->bufferLength() >= 0.4);
        QVERIFY2(ns->bufferLength() < 0.5 + 2.5, qPrintable(QString::number(ns->bufferLength())));
        QTRY_VERIFY(ns->info().audioBytesPerSecond > 0);
        if (video) {
            QCOMPARE(meta.value(QStringLiteral("width")).toInt(), 320);
            QTRY_VERIFY(sink.frames > 5);
            QCOMPARE(QSize(ns->videoWidth(), ns->videoHeight()), QSize(320, 240));
            QVERIFY(probe.codes.contains(MediaPlayback::DimensionChange));
            for (int bar : {1, 5}) { // yellow and red
                // Bar 1 is sampled at x = 68 and bar 5 at x = 251. Two distant bars are enough to
                // show a shifted picture or swapped colour channels.
                const QColor c = sink.last().pixelColor(int((bar + 0.5) * 320 / 7), 60);
                QVERIFY2(near(c, barColour(bar)), qPrintable(c.name()));
            }
            QVERIFY(ns->info().videoBytesPerSecond > 0);
            QVERIFY(ns->info().videoByteCount > 0);
        } else {
            QCOMPARE(ns->info().videoByteCount, 0);
        }
        const double t = ns->time();
        QTRY_VERIFY(ns->time() > t + 0.3);

        // Empty alone could be a stall and Stop alone leaves buffered media to play, so both are
        // awaited with Empty last. The limit grows with the media: 6000 ms for two seconds, 7000
        // for three.
        QTRY_VERIFY_WITH_TIMEOUT(probe.codes.last() == MediaPlayback::BufferEmpty &&
                                     probe.codes.contains(NetStream::PLAY_STOP),
                                 duration * 1000 + 4000);
        QVERIFY2(inOrder(probe.codes,
                         {NetStream::PLAY_START, MediaPlayback::BufferFull, NetStream::PLAY_STOP,
                          MediaPlayback::BufferFlush, MediaPlayback::BufferEmpty}),
                 qPrintable(probe.codes.join(u' ')));
        QCOMPARE(probe.count(NetStream::PLAY_STOP), 1);
        QVERIFY2(std::abs(ns->time() - duration) < 0.3, qPrintable(QString::number(ns->time())));
    }

    void unplayableAddressIsNotFound_data()
    {
        // Listening for a moment and closing again yields a port number at which the connection is
        // then refused. The number is kept because the server has none after close().
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 refusedPort = closed.serverPort();
        closed.close();
        QTest::addColumn<QString>("address");
        QTest::newRow("404") << url(QStringLiteral("/media/missing.mp3"));
        QTest::newRow("not media") << url(QStringLiteral("/media/garbage.mp3"));
        QTest::newRow("wav at a rate FLV cannot name") << url(QStringLiteral("/media/note48000.wav"));
        QTest::newRow("refused")
            << QStringLiteral("http://127.0.0.1:%1/radio.mp3").arg(refusedPort);
        // The file itself is playable, as the "flv" row shows over HTTP, so this row fails on the
        // kind of address and not on the content.
        QTest::newRow("local file")
            << QUrl::fromLocalFile(m_dir.path() + QStringLiteral("/media/clip.flv")).toString();
        QTest::newRow("playlist of a local file") << url(QStringLiteral("/media/local.m3u8"));
        QTest::newRow("empty") << QString();
    }

    // However different the reasons, the outcome is the same: one code, delivered after the call,
    // with no start before it, no metadata and no bytes counted. The exact list comparison would
    // catch a second report too.
    void unplayableAddressIsNotFound()
    {
        QFETCH(QString, address);
        StreamProbe probe;
        QVERIFY(probe.connect(QString()));
        NetStream* ns = probe.openStream();
        ns->play(address);
        QVERIFY(probe.codes.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!probe.codes.isEmpty(), 8000);
        QCOMPARE(probe.codes, QStringList{NetStream::PLAY_STREAMNOTFOUND});
        QVERIFY(probe.metadata.isEmpty());
        QCOMPARE(ns->info().videoByteCount, 0);
        QCOMPARE(ns->info().audioByteCount, 0);
    }

    // The first address fails quickly, and its answer must not be taken for one about the second
    // address.
    void playedAgainHearsOnlyTheNewAddress()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString refused = QStringLiteral("http://127.0.0.1:%1/a.mp3").arg(closed.serverPort());
        closed.close();
        StreamProbe probe;
        QVERIFY(probe.connect(QString()));
        NetStream* ns = probe.openStream();
        ns->play(refused);
        // The loop is held on purpose (no wait can run it): the first reader's answer is then
        // queued when the stream is given its next address.
        QTest::qSleep(300);
        ns->play(url(QStringLiteral("/media/radio.mp3")));
        // This wait runs the event loop again, and with it whatever the first attempt left queued.
        // A stale answer would be recorded as the first code and fail the next check.
        QTRY_VERIFY_WITH_TIMEOUT(probe.codes.contains(NetStream::PLAY_START), 8000);
        QCOMPARE(probe.codes.first(), NetStream::PLAY_START);
        QVERIFY(!probe.codes.contains(NetStream::PLAY_STREAMNOTFOUND));
    }

    void truncatedFilePlaysWhatItHolds()
    {
        StreamProbe probe;
        QVERIFY(probe.connect(QString()));
        RecordingSink sink;
        NetStream* ns = probe.openStream();
        ns->attachVideo(&sink);
        ns->play(url(QStringLiteral("/media/truncated.flv")));
        QTRY_VERIFY_WITH_TIMEOUT(probe.codes.contains(MediaPlayback::BufferEmpty) &&
                                     probe.codes.contains(NetStream::PLAY_STOP),
                                 6000);
        QCOMPARE(probe.codes.first(), NetStream::PLAY_START);
        QVERIFY(sink.frames > 0);
        // Half the bytes of a two-second file hold about one second, but bytes are not spread
        // evenly over time, hence the wide range.
        QVERIFY(ns->time() > 0.3 && ns->time() < 1.8);
    }

    void transferCutShortIsAFailure()
    {
        // A server that promises the whole file and closes halfway through it.
        QFile f(m_dir.path() + QStringLiteral("/media/clip.flv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray body = f.readAll();
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // The server outlives the probe, being declared first, and is the context of the
        // connection. The socket handler gets its own copy of the body.
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, body] {
                s->readAll();
                // The header states the full size while only half the body follows.
                // disconnectFromHost() closes after the pending bytes are written, so the client
                // receives that half and then sees the connection end early.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: video/x-flv\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n\r\n" + body.left(body.size() / 2));
                s->disconnectFromHost();
            });
        });
        StreamProbe probe;
        QVERIFY(probe.connect(QString()));
        NetStream* ns = probe.openStream();
        ns->play(QStringLiteral("http://127.0.0.1:%1/clip.flv").arg(server.serverPort()));
        // What did arrive is still played out, so Empty is awaited along with the failure. The
        // failure takes the place of Stop and comes before Flush; having both would tell a
        // listener that the stream ended normally.
        QTRY_VERIFY_WITH_TIMEOUT(probe.codes.contains(MediaPlayback::BufferEmpty) &&
                                     probe.codes.contains(NetStream::PLAY_FAILED),
                                 6000);
        QVERIFY2(!probe.codes.contains(NetStream::PLAY_STOP), qPrintable(probe.codes.join(u' ')));
        QVERIFY2(inOrder(probe.codes, {NetStream::PLAY_START, NetStream::PLAY_FAILED,
                                       MediaPlayback::BufferFlush}),
                 qPrintable(probe.codes.join(u' ')));
        QVERIFY(ns->info().videoByteCount > 0);
    }

    void hlsPauseResumeAndSeek()
    {
        StreamProbe probe;
        QVERIFY(probe.connect(QString()));
        RecordingSink sink;
        NetStream* ns = probe.openStream();
        ns->setBufferTime(0.2);
        ns->attachVideo(&sink);
        ns->play(url(QStringLiteral("/media/hls/index.m3u8")));
        // No answer can have arrived yet, so the position must be kept until the playlist is open.
        // Just one Full may follow: a second would mean that data from the start had been buffered
        // first.
        ns->seek(1.0); // right after play, as the players do
        QTRY_VERIFY_WITH_TIMEOUT(probe.count(MediaPlayback::BufferFull) == 1, 8000);
        QCOMPARE(probe.codes.first(), NetStream::PLAY_START);
        QVERIFY2(ns->time() >= 0.9 && ns->time() < 2.0, qPrintable(QString::number(ns->time())));

        ns->pause();
        const double held = ns->time();
        QTest::qWait(300);
        QCOMPARE(ns->time(), held);
        ns->resume();
        QTRY_VERIFY(ns->time() > held + 0.2);

        // Forgets the requests made so far, so the checks at the end see only what the second seek
        // caused.
        m_standin->server().clearRequests();
        ns->seek(2.0);
        // The new position shows at once, before any data for it has arrived.
        QCOMPARE(ns->time(), 2.0);
        const int frames = sink.frames;
        // The second Full belongs to the seek. The frame count taken just before it proves that
        // new pictures are shown and not merely buffered.
        QTRY_VERIFY2_WITH_TIMEOUT(probe.count(MediaPlayback::BufferFull) == 2,
                                  qPrintable(probe.codes.join(u' ')), 5000);
        QVERIFY2(ns->time() >= 1.9 && ns->time() < 3.0, qPrintable(QString::number(ns->time())));
        QTRY_VERIFY(sink.frames > frames);
        QTRY_VERIFY_WITH_TIMEOUT(probe.codes.last() == MediaPlayback::BufferEmpty &&
                                     probe.codes.contains(NetStream::PLAY_STOP),
                                 4000);
        // The clock gives the position in the media, not the time played, so it ends at 3.0
        // despite both jumps.
        QVERIFY2(std::abs(ns->time() - 3.0) < 0.3, qPrintable(QString::number(ns->time())));
        // The seek went to the segment that holds the position, not back to the start.
        QVERIFY(m_standin->server().requestsTo(QStringLiteral("/media/hls/seg0.ts")).isEmpty());
        // With segments of one second, 2.0 is where seg2.ts begins. It has to be fetched anew, and
        // once.
        QCOMPARE(m_standin->server().requestsTo(QStringLiteral("/media/hls/seg2.ts")).size(), 1);
    }

    // Covers two ways of losing a stream in mid-work: closing it while a request is pending, and
    // deleting it from inside its own event.
    void closedOrDeletedStreamReportsNothing()
    {
        // Closed while the server has not answered yet.
        StandinBehaviour slow;
        slow.delayMs = 2000;
        m_standin->server().setBehaviour(QStringLiteral("/media/slow.mp3"), slow);
        StreamProbe probe;
        QVERIFY(probe.connect(QString()));
        probe.openStream()->play(url(QStringLiteral("/media/slow.mp3")));
        // Waits until the request has reached the service, so that close() falls inside the
        // two-second delay and not before the transfer began.
        QTRY_VERIFY(!m_standin->server().requestsTo(QStringLiteral("/media/slow.mp3")).isEmpty());
        probe.ns->close();
        probe.ns.reset();

        // Deleted inside its own buffer report, deep in the delivery of media.
        StreamProbe other;
        QVERIFY(other.connect(QString()));
        // The handler destroys the stream while the call that raised the event is still on the
        // stack. Code that raises it must therefore not touch the stream's members after the
        // handler returns.
        other.openStream()->addEventListener(NetStatusEvent::NET_STATUS, [&](const Event& e) {
            if (static_cast<const NetStatusEvent&>(e).code() == MediaPlayback::BufferFull)
                other.ns.reset();
        });
        other.ns->play(url(QStringLiteral("/media/clip.flv")));
        QTRY_VERIFY_WITH_TIMEOUT(!other.ns, 8000);
        // Copied after the deletion and compared 300 ms later: any event still queued for the dead
        // stream would have lengthened the list.
        const QStringList seen = other.codes;
        QTest::qWait(300);
        QCOMPARE(other.codes, seen);
        QCOMPARE(probe.codes, QStringList());
        // The service is shared by the tests, so the delay is taken back here.
        m_standin->server().clearBehaviours();
    }
};

QTEST_MAIN(TestNetStreamHttp)
#include "tst_NetStreamHttp.moc"
