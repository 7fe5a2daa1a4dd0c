// A server floods the player with well-formed media: what the client holds stays within its
// caps (decoded sound, decoded pictures, the largest picture it accepts), as measured from
// /proc, and what a stream held is freed when it ends.
#include "MediaTestSupport.h"
#include "PeakMemory.h"
#include "ScriptedRtmpPeer.h"
#include "StreamProbe.h"
#include "mediadecode/MediaPlayback.h"

#include <QTest>

using namespace mediatest;

namespace {
constexpr qint64 Mb = 1024 * 1024;

// Writes the tags as fast as the client takes them, never holding much in the peer itself.
void sendAll(ScriptedRtmpPeer& peer, const std::vector<FlvReader::Tag>& tags,
             quint32 (*timeOf)(size_t, const FlvReader::Tag&))
{
    for (size_t i = 0; i < tags.size(); ++i) {
        peer.sendMedia(1, quint8(tags[i].type), timeOf(i, tags[i]), tags[i].body);
        if (i % 256 == 255)
            QTRY_VERIFY_WITH_TIMEOUT(peer.bytesToWrite() < Mb, 30000);
    }
}
} // namespace

class TestMediaFloods : public QObject
{
    Q_OBJECT

    ScriptedRtmpPeer m_peer;
    StreamProbe m_probe;
    QTemporaryDir m_dir;

    NetStream* open()
    {
        m_probe.codes.clear();
        m_probe.connectionCodes.clear();
        m_probe.ns.reset();
        m_probe.nc.reset();
        if (!m_probe.connect(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(m_peer.port())))
            return nullptr;
        NetStream* ns = m_probe.openStream();
        ns->play(QStringLiteral("flood"));
        return QTest::qWaitFor([&] { return ns->streamId() != 0; }) ? ns : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_peer.listen()); }

    // One hour of 5.5 kHz sound sent at once (40 MB of PCM, 690 MB decoded): the decoded
    // sound held is the buffer time and 2 s, the compressed sound waiting at most 8 MB.
    void audioFlood()
    {
        NetStream* ns = open();
        QVERIFY(ns);
        const QByteArray tag = QByteArray(1, char(0x32)) + QByteArray(2048, '\x10'); // PCM, 16-bit mono
        std::vector<FlvReader::Tag> tags(3600 * 5512 / 1024);
        for (auto& t : tags) {
            t.type = 8;
            t.body = tag;
        }
        const qint64 total = qint64(tags.size()) * tag.size();
        QVERIFY(peakmemory::reset());
        const long before = peakmemory::residentKb();
        sendAll(m_peer, tags, [](size_t i, const FlvReader::Tag&) { return quint32(i * 1024 * 1000 / 5512); });
        MediaPlayback* playback = ns->playback();
        QTRY_VERIFY_WITH_TIMEOUT(ns->info().audioByteCount == total &&
                                     playback->audioBytesToDecode() == 0,
                                 60000);
        QCoreApplication::sendPostedEvents();
        const long grownKb = peakmemory::peakKb() - before;
        qInfo("audio flood of %lld MB: peak resident memory grew by %ld kB; %lld bytes decoded held",
              total / Mb, grownKb, playback->decodedAudioBytes());
        QVERIFY(playback->decodedAudioBytes() <= (100 + 2000) * 192);
        QVERIFY2(grownKb < 96 * 1024, qPrintable(QString::number(grownKb)));
        ns->close();
    }

    // Pictures of the largest size accepted, all due at once: at most 256 MB of them are
    // held, and nothing once the stream has ended. Larger pictures are refused before the
    // decoder allocates them.
    void pictureFlood_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("capMb");
        QTest::newRow("4096x2304, the largest accepted") << "4096x2304" << 50 << true << 448;
        QTest::newRow("8192x4320, refused") << "8192x4320" << 3 << false << 96;
    }
    void pictureFlood()
    {
        QFETCH(QString, size);
        QFETCH(int, frames);
        QFETCH(bool, shown);
        QFETCH(int, capMb);
        const QString file = m_dir.filePath(size + QStringLiteral(".flv"));
        QVERIFY(runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("color=c=blue:size=%1:rate=25").arg(size),
                           QStringLiteral("-frames:v"), QString::number(frames),
                           QStringLiteral("-c:v"), QStringLiteral("libx264"),
                           QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                           QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                           QStringLiteral("-bf"), QStringLiteral("0"),
                           QStringLiteral("-f"), QStringLiteral("flv"), file}));
        std::vector<FlvReader::Tag> tags;
        for (auto& t : readTags(file))
            if (t.type == 9)
                tags.push_back(t);
        QVERIFY(int(tags.size()) >= frames);
        NetStream* ns = open();
        QVERIFY(ns);
        RecordingSink sink;
        ns->attachVideo(&sink);
        MediaPlayback* playback = ns->playback();
        TraceCapture trace;
        QVERIFY(peakmemory::reset());
        const long before = peakmemory::residentKb();
        // 1 ms apart: every picture is within the decoder's lead and none is due yet.
        sendAll(m_peer, tags, [](size_t i, const FlvReader::Tag&) { return quint32(i); });
        if (shown) {
            QTRY_VERIFY_WITH_TIMEOUT(playback->decodedPictures() == frames, 120000);
            QVERIFY2(playback->decodedPictureBytes() <= 256 * Mb,
                     qPrintable(QString::number(playback->decodedPictureBytes())));
        } else {
            // Each refused by the decoder, none converted.
            QTRY_VERIFY_WITH_TIMEOUT(
                trace.contains(QStringLiteral("video data skipped")) &&
                    trace.contains(QStringLiteral("( %1 so far)").arg(frames)),
                60000);
            QCOMPARE(playback->decodedPictures(), 0);
        }
        m_peer.sendStatus(1, NetStream::PLAY_STOP);
        QTRY_VERIFY_WITH_TIMEOUT(m_probe.codes.contains(MediaPlayback::BufferEmpty), 60000);
        QCOMPARE(playback->decodedPictureBytes(), 0);
        const long grownKb = peakmemory::peakKb() - before;
        qInfo("%d pictures of %s: peak resident memory grew by %ld kB, %ld kB after the end",
              frames, qPrintable(size), grownKb, peakmemory::residentKb() - before);
        QVERIFY2(grownKb < capMb * 1024, qPrintable(QString::number(grownKb)));
        if (!shown)
            QCOMPARE(sink.frames, 0);
        ns->close();
    }
};

QTEST_MAIN(TestMediaFloods)
#include "tst_MediaFloods.moc"
