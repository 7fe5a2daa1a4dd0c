/*
 * Makes FLV files once, keeps their tags in memory and feeds them by hand to the reader, the
 * decoders and MediaPlayback, with no network involved. Tests push a whole tag list or one cut by
 * timestamp, and compare pictures, clock, byte counts and the recorded status codes with what the
 * data should give. Codes caused directly by a push or by the end of data are checked straight
 * after the call. Shown frames and the moving clock are awaited with the event loop running, so
 * the order of pushes and waits is part of each test.
 */
#include "MediaTestSupport.h"
#include "mediadecode/AudioDecoder.h"
#include "mediadecode/AudioOutput.h"
#include "mediadecode/FlvPayload.h"
#include "mediadecode/MediaPlayback.h"
#include "mediadecode/VideoDecoder.h"

#include <QSignalSpy>
#include <QTest>

using namespace mediatest;
using Tags = std::vector<FlvReader::Tag>;

namespace {
// Adds up whole tag bodies, sequence headers included, because the sum is compared with the byte
// count that playback keeps for everything pushed as video.
qint64 videoBytes(const Tags& tags)
{
    qint64 n = 0;
    for (const auto& t : tags)
        if (t.type == 9)
            n += t.body.size();
    return n;
}

// Feeds the tags whose own timestamp is at least `from` and below `to`, so two calls split at 1000
// neither repeat nor lose a tag. The range is tested before the shift is added. Tags other than
// audio (8) and video (9), such as script data, are passed over.
void push(MediaPlayback& p, const Tags& tags, quint32 from = 0, quint32 to = UINT32_MAX,
          qint64 shift = 0)
{
    for (const auto& t : tags) {
        if (t.timestamp < from || t.timestamp >= to)
            continue;
        // Summed in signed 64 bits and then narrowed, so a negative result wraps modulo 2^32 and
        // is not clamped to zero.
        const auto ts = quint32(qint64(t.timestamp) + shift);
        if (t.type == 9)
            p.pushVideoTag(ts, t.body);
        else if (t.type == 8)
            p.pushAudioTag(ts, t.body);
    }
}
} // namespace

class TestMediaPlayback : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled once in initTestCase and shared by the tests, so a test that wants damaged tags must
    // work on copies.
    Tags m_av, m_mp3, m_small, m_short;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(makeFlv(path("av.flv"), 2));
        QVERIFY(makeFlv(path("mp3.flv"), 1, QStringLiteral("mp3")));
        QVERIFY(makeFlv(path("small.flv"), 1, QStringLiteral("aac"), 25, QStringLiteral("160x120")));
        m_av = readTags(path("av.flv"));
        m_mp3 = readTags(path("mp3.flv"));
        m_small = readTags(path("small.flv"));
        QVERIFY(makeFlv(path("short.flv"), 1, QStringLiteral("aac"), 10));
        m_short = readTags(path("short.flv"));
        // The buffer test splits this list at 1000 ms and needs data on both sides. A failure here
        // keeps the other tests from running.
        QVERIFY(m_av.size() > 100);
    }

    void flvReaderRefusesDamagedFiles()
    {
        QFile f(path("av.flv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Whole tags before the cut are still handed out. The damage shows in isValid() after
        // next() has returned nothing, so a caller has to ask both.
        FlvReader truncated(bytes.left(bytes.size() / 2));
        int n = 0;
        while (truncated.next())
            ++n;
        QVERIFY(n > 10);
        QVERIFY(!truncated.isValid());
        QVERIFY(!FlvReader(QByteArray("FLX\x01\x05")).isValid());
        // 13 bytes are the 9-byte file header and the 4-byte size field before the first tag. The
        // tag then claims 0x7fffff = 8388607 bytes of video. Of the 20 zero bytes, 7 complete the
        // 11-byte tag header and 13 remain as body, so next() must refuse it.
        QByteArray huge = bytes.left(13) + QByteArray("\x09\x7f\xff\xff", 4) + QByteArray(20, 0);
        FlvReader oversized(huge);
        QVERIFY(!oversized.next());
        QVERIFY(!oversized.isValid());
    }

    // Decoders are built from the sequence headers alone; the picture is the test pattern.
    void decodesFromSequenceHeaders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("soundFormat");
        QTest::addColumn<double>("seconds");
        QTest::newRow("h264+aac") << QStringLiteral("av.flv") << int(flv::SoundAac) << 2.0;
        QTest::newRow("h264+mp3") << QStringLiteral("mp3.flv") << int(flv::SoundMp3) << 1.0;
    }
    // Calls the decoders directly, with no buffer or clock between, and collects all output before
    // judging it.
    void decodesFromSequenceHeaders()
    {
        QFETCH(QString, file);
        QFETCH(int, soundFormat);
        QFETCH(double, seconds);
        const Tags tags = readTags(m_dir.filePath(file));
        VideoDecoder video;
        AudioDecoder audio;
        std::vector<DecodedVideoFrame> frames;
        std::vector<DecodedAudio> pcm;
        QString error;
        for (const auto& t : tags) {
            if (t.type == 9) {
                auto v = flv::parseVideoTag(t.body);
                QVERIFY(v && v->codecId == flv::VideoCodecAvc);
                // The configuration has to come before the first NALU packet, or decode() has
                // nothing to work with. The tag's timestamp is the decoding time; adding the
                // composition offset gives the presentation time. Other packet types are passed
                // over.
                if (v->avcPacketType == flv::AvcSequenceHeader)
                    QVERIFY2(video.configure(v->data, &error), qPrintable(error));
                else if (v->avcPacketType == flv::AvcNalu)
                    QVERIFY2(video.decode(v->data, t.timestamp, t.timestamp + v->compositionTime,
                                          frames, &error),
                             qPrintable(error));
            } else if (t.type == 8) {
                auto a = flv::parseAudioTag(t.body);
                QVERIFY(a);
                QCOMPARE(a->soundFormat, soundFormat);
                // AAC brings its configuration in a packet of its own, which holds no sound and
                // must not reach decode(). MP3 has none, so the decoder is set up with empty data
                // at the first sound packet.
                if (a->soundFormat == flv::SoundAac && a->aacPacketType == flv::AacSequenceHeader) {
                    QVERIFY2(audio.configure(AudioDecoder::Aac, a->data, &error), qPrintable(error));
                } else {
                    if (!audio.isConfigured())
                        QVERIFY(audio.configure(AudioDecoder::Mp3, {}, &error));
                    QVERIFY2(audio.decode(a->data, t.timestamp, pcm, &error), qPrintable(error));
                }
            }
        }
        // The decoder may hold back pictures for reordering. Without the drain the last ones could
        // be missing from the count, which is exact: 2.0 seconds at 25 frames are 50.
        video.drain(frames);
        QCOMPARE(int(frames.size()), int(seconds * 25));
        for (size_t i = 1; i < frames.size(); ++i)
            QVERIFY(frames[i].pts > frames[i - 1].pts); // presentation order, composition applied
        const QImage img = frames.front().picture.toImage();
        QCOMPARE(img.size(), QSize(320, 240));
        // Samples the middle of each of seven bars: bar 0 at x = int(0.5 * 320 / 7) = 22, bar 6 at
        // x = 297. Staying off the edges avoids colours blended by scaling and compression.
        for (int bar = 0; bar < 7; ++bar) {
            const QColor c = img.pixelColor(int((bar + 0.5) * 320 / 7), 60);
            QVERIFY2(near(c, barColour(bar)), qPrintable(QStringLiteral("bar %1: %2").arg(bar).arg(c.name())));
        }
        // Length is summed from the PCM bytes. Codecs work in whole frames, so a tenth either way
        // is allowed: 1.8 to 2.2 seconds for the longer file.
        qint64 us = 0;
        for (const auto& c : pcm)
            us += AudioOutput::bytesToUs(c.pcm.size());
        QVERIFY2(std::abs(us / 1e6 - seconds) < 0.1 * seconds, qPrintable(QString::number(us)));
    }

    // Data that stops and resumes: Full, Empty, Full again; the end: Flush, then Empty.
    void bufferCodesFollowTheData()
    {
        MediaPlayback p;
        RecordingSink sink;
        p.setVideoSink(&sink);
        p.setBufferTime(0.3);
        QSignalSpy codes(&p, &MediaPlayback::status);
        p.beginZap(MediaPlayback::monotonicMs());
        // Attached after beginZap(), so the list checked at the end holds just the stages reached
        // from the restart on.
        QSignalSpy stages(&p, &MediaPlayback::zapStage);
        p.restart();
        // One second of data against a buffer time of 0.3: Full must come during the push, and
        // once, although more data follows it.
        push(p, m_av, 0, 1000);
        QCOMPARE(codes.count(), 1);
        QCOMPARE(codes.at(0).at(0).toString(), MediaPlayback::BufferFull);
        QVERIFY(p.statistics().videoBytesPerSecond() > 0);
        QVERIFY(p.statistics().audioBytesPerSecond() > 0);
        QVERIFY(p.bufferLength() > 0.9);
        QTRY_VERIFY(sink.frames > 0);
        QCOMPARE(codes.at(1).at(0).toString(), MediaPlayback::DimensionChange);
        QCOMPARE(QSize(p.videoWidth(), p.videoHeight()), QSize(320, 240));
        QVERIFY(near(sink.last().pixelColor(int(5.5 * 320 / 7), 60), barColour(5)));
        // The third code follows Full and DimensionChange. No endOfData() was called, so this
        // Empty means a stall and no Flush may come before it.
        QTRY_VERIFY_WITH_TIMEOUT(codes.count() == 3, 3000);
        QCOMPARE(codes.at(2).at(0).toString(), MediaPlayback::BufferEmpty);
        // The tags stop short of 1000 ms, so the clock has to halt between 0.88 and 1.08.
        QVERIFY2(std::abs(p.time() - 0.98) < 0.1, qPrintable(QString::number(p.time())));
        QCOMPARE(p.bufferLength(), 0.0);
        const double stalled = p.time();
        QTest::qWait(150);
        QCOMPARE(p.time(), stalled); // the clock waits for data

        // Codes 3 and 4 are read with no wait between, so Full must come from the push and Flush
        // from endOfData(). The picture size is unchanged, which leaves no room for another
        // DimensionChange among the six.
        push(p, m_av, 1000);
        QCOMPARE(codes.at(3).at(0).toString(), MediaPlayback::BufferFull);
        p.endOfData();
        QCOMPARE(codes.at(4).at(0).toString(), MediaPlayback::BufferFlush);
        QTRY_VERIFY_WITH_TIMEOUT(codes.count() == 6, 3000);
        QCOMPARE(codes.at(5).at(0).toString(), MediaPlayback::BufferEmpty);
        QVERIFY(std::abs(p.time() - 2.0) < 0.1);
        QVERIFY2(sink.frames >= 45, qPrintable(QString::number(sink.frames)));
        QCOMPARE(p.statistics().videoByteCount(), videoBytes(m_av));
        QStringList names;
        for (const auto& s : stages)
            names << s.at(0).toString();
        // Each stage appears once, though the buffer ran dry and filled again in between.
        QCOMPARE(names, (QStringList{QStringLiteral("first media"), QStringLiteral("first keyframe"),
                                     QStringLiteral("first decoded frame"),
                                     QStringLiteral("first frame shown")}));
    }

    void pauseHoldsTheClockAndSeekSetsTheTime()
    {
        MediaPlayback p;
        p.setBufferTime(0.1);
        p.restart();
        push(p, m_av);
        QTRY_VERIFY(p.time() > 0.2);
        // Read after pause() and compared exactly: the clock may not creep while held, even with
        // data still queued.
        p.pause();
        const double held = p.time();
        QTest::qWait(200);
        QCOMPARE(p.time(), held);
        p.resume();
        QTRY_VERIFY(p.time() > held + 0.1);

        // A restart takes the new position at once and drops the queue, before any data for it
        // exists.
        p.restart(12.5);
        QCOMPARE(p.time(), 12.5);
        QCOMPARE(p.bufferLength(), 0.0);
        push(p, m_av, 0, UINT32_MAX, 12000); // the server restarts at the keyframe before
        QTRY_VERIFY(p.time() > 12.1);
        QVERIFY(p.time() < 13.0);
    }

    void dimensionChangeOnANewPictureSize()
    {
        MediaPlayback p;
        RecordingSink sink;
        p.setVideoSink(&sink);
        p.restart();
        QSignalSpy codes(&p, &MediaPlayback::status);
        // The second push is shifted by the first file's length of 1000 ms, so time runs on while
        // the picture goes from 160x120 to 320x240. Each size is announced once, which makes two.
        push(p, m_small);
        push(p, m_av, 0, UINT32_MAX, 1000);
        p.endOfData();
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(QVariantList{MediaPlayback::BufferEmpty}), 5000);
        QCOMPARE(codes.count(QVariantList{MediaPlayback::DimensionChange}), 2);
        QCOMPARE(sink.last().size(), QSize(320, 240));
    }

    // Bad data is skipped with a trace line; the stream plays on to its end.
    void badInputKeepsTheStreamAlive_data()
    {
        // `fault` picks the damage done below, `trace` is text that must turn up in the captured
        // lines (empty skips that check), and `pictures` tells whether more than five frames must
        // be shown.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("trace");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("corrupt NAL units") << QStringLiteral("corrupt") << QStringLiteral("skipped") << true;
        QTest::newRow("no decoder configuration") << QStringLiteral("noconfig") << QStringLiteral("AVC sequence header") << false;
        QTest::newRow("unknown codec id") << QStringLiteral("codec") << QStringLiteral("codec 4 not supported") << false;
        QTest::newRow("timestamps go back") << QStringLiteral("back") << QStringLiteral("timestamps jump") << true;
        QTest::newRow("timestamps jump ahead") << QStringLiteral("ahead") << QStringLiteral("timestamps jump") << true;
        QTest::newRow("no video at all") << QStringLiteral("novideo") << QString() << false;
        QTest::newRow("short messages") << QStringLiteral("short") << QStringLiteral("too short") << true;
    }
    void badInputKeepsTheStreamAlive()
    {
        QFETCH(QString, fault);
        QFETCH(QString, trace);
        QFETCH(bool, pictures);
        TraceCapture capture;
        Tags tags;
        int n = 0;
        // Taken by value, so the damage stays out of m_short and the next row starts from intact
        // tags.
        for (FlvReader::Tag t : m_short) {
            ++n;
            if (t.type == 9) {
                auto v = flv::parseVideoTag(t.body);
                const bool config = v->avcPacketType == flv::AvcSequenceHeader;
                // Every third tag is hit if it is video. Offset 5 follows the codec byte, the
                // packet type and three bytes of composition time. Odd tags such as 3 and 9 get an
                // impossible NAL length there; even ones such as 6 keep the length but have their
                // contents overwritten from byte 12.
                if (fault == QLatin1String("corrupt") && !config && n % 3 == 0) {
                    if (n % 2)
                        t.body.replace(5, 4, QByteArray("\x7f\xff\xff\xff", 4)); // NAL length
                    else
                        for (qsizetype i = 12; i < t.body.size(); ++i)
                            t.body[i] = char(i * 37);
                }
                if (fault == QLatin1String("noconfig") && config)
                    continue;
                // The low four bits hold the codec id and the high four the frame type, so 0x17
                // becomes 0x14.
                if (fault == QLatin1String("codec"))
                    t.body[0] = char((t.body[0] & 0xf0) | 4);
                if (fault == QLatin1String("novideo"))
                    continue;
                // Two of the five header bytes, put in beside the real tag, which still follows.
                // No picture is lost, so the row expects pictures.
                if (fault == QLatin1String("short") && n % 10 == 0)
                    tags.push_back({9, t.timestamp, QByteArray("\x17\x01", 2)});
            }
            if (fault == QLatin1String("short") && t.type == 8 && n % 10 == 0)
                tags.push_back({8, t.timestamp, QByteArray("\xaf", 1)});
            // A tag at 500 becomes 4294962796, still under the default upper limit of push(), so
            // it is delivered. In the `ahead` row the same tag becomes 600500.
            if (fault == QLatin1String("back") && t.timestamp >= 500)
                t.timestamp -= 5000; // wraps below zero
            if (fault == QLatin1String("ahead") && t.timestamp >= 500)
                t.timestamp += 600000;
            tags.push_back(t);
        }
        MediaPlayback p;
        RecordingSink sink;
        p.setVideoSink(&sink);
        QSignalSpy codes(&p, &MediaPlayback::status);
        p.restart();
        push(p, tags);
        p.endOfData();
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(QVariantList{MediaPlayback::BufferEmpty}), 5000);
        QVERIFY(codes.contains(QVariantList{MediaPlayback::BufferFull}));
        // One second of media must end near 1.0 in every row, so a jump in the timestamps may not
        // show up in the clock.
        QVERIFY2(std::abs(p.time() - 1.0) < 0.15, qPrintable(QString::number(p.time())));
        QCOMPARE(sink.frames > 5, pictures);
        if (!trace.isEmpty())
            QVERIFY2(capture.contains(trace), qPrintable(capture.lines().join(QLatin1Char('\n'))));
    }
};

// Needs an event loop but no window system, as the pictures go to a recording sink.
QTEST_GUILESS_MAIN(TestMediaPlayback)
#include "tst_MediaPlayback.moc"
