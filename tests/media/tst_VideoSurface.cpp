#include "MediaTestSupport.h"
#include "ReviewShot.h"
#include "client/media/VideoSurface.h"
#include "mediadecode/MediaPlayback.h"

#include <QTest>

using namespace mediatest;

// Two surfaces in one holder, one above the other, as during a hand-over; the picture of a
// stream decoded from an ffmpeg file is drawn stretched and smoothed.
class TestVideoSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTwoStreamsOneAboveTheOther()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bars.flv"));
        QVERIFY(makeFlv(file, 1, QStringLiteral("aac"), 25, QStringLiteral("320x180")));
        QWidget holder;
        holder.resize(640, 360);
        VideoSurface below(&holder), above(&holder);
        below.setGeometry(holder.rect());
        above.setGeometry(holder.rect());
        QVERIFY(above.smoothing());
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));

        MediaPlayback stream;
        stream.setVideoSink(&below);
        stream.restart();
        for (const auto& t : readTags(file))
            t.type == 9 ? stream.pushVideoTag(t.timestamp, t.body)
                        : t.type == 8 ? stream.pushAudioTag(t.timestamp, t.body) : void();
        QTRY_VERIFY(!below.currentFrame().isNull());
        QImage blue(320, 180, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 200));
        above.presentFrame(blue);

        // The upper surface covers the lower one until it is hidden.
        QImage shot = holder.grab().toImage();
        QVERIFY(near(shot.pixelColor(320, 180), QColor(0, 0, 200), 10));
        above.hide();
        shot = holder.grab().toImage();
        // Red bar of the stretched picture (its sixth seventh).
        QVERIFY2(near(shot.pixelColor(int(5.5 * 640 / 7), 100), barColour(5)),
                 qPrintable(shot.pixelColor(int(5.5 * 640 / 7), 100).name()));
        const ReviewShot review;
        if (review.prepare())
            review.write(shot, QStringLiteral("video_surface"));

        below.clearFrame();
        shot = holder.grab().toImage();
        QCOMPARE(shot.pixelColor(320, 180), QColor(Qt::black));
    }
};

QTEST_MAIN(TestVideoSurface)
#include "tst_VideoSurface.moc"
