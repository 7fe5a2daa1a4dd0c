#include "MediaTestSupport.h"
#include "ReviewShot.h"
#include "client/components/KeyNavigator.h"
#include "client/components/OverlayCache.h"
#include "client/components/PanelFrame.h"
#include "client/media/VideoSurface.h"
#include "mediadecode/FlvPayload.h"
#include "mediadecode/MediaPlayback.h"
#include "mediadecode/VideoDecoder.h"

#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace mediatest;

namespace {
// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget* widget, int* count) : m_count(count) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++*m_count;
        return false;
    }

private:
    int* m_count;
};
// Paints a translucent band over its top `rows` rows, two pixels in from either side.
class TopRows : public QWidget
{
public:
    TopRows(QWidget* parent, int rows) : QWidget(parent), m_rows(rows) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(2, 0, width() - 4, m_rows), QColor(0, 60, 60, 160));
    }

private:
    int m_rows;
};

// Pixels whose colours differ by more than two levels in any channel.
int differingPixels(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QColor a = one.pixelColor(x, y), b = other.pixelColor(x, y);
            if (qAbs(a.red() - b.red()) > 2 || qAbs(a.green() - b.green()) > 2 ||
                qAbs(a.blue() - b.blue()) > 2)
                ++differing;
        }
    return differing;
}

// ffmpeg's moving test pattern (fine detail in every row) at `size`, as an FLV file.
QString patternFile(const QTemporaryDir& dir, const QString& size, int count)
{
    const QString file = dir.filePath(QStringLiteral("pattern-%1.flv").arg(size));
    if (!runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc2=size=%1:rate=25").arg(size),
                    QStringLiteral("-frames:v"), QString::number(count), QStringLiteral("-c:v"),
                    QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                    QStringLiteral("yuv420p"), QStringLiteral("-f"), QStringLiteral("flv"), file}))
        return {};
    return file;
}

// The pictures of an FLV file's video, decoded.
std::vector<DecodedVideoFrame> decodedFile(const QString& file)
{
    std::vector<DecodedVideoFrame> frames;
    VideoDecoder decoder;
    QString error;
    for (const auto& t : readTags(file)) {
        const auto v = t.type == 9 ? flv::parseVideoTag(t.body) : std::nullopt;
        if (v && v->avcPacketType == flv::AvcSequenceHeader)
            decoder.configure(v->data, &error);
        else if (v && v->avcPacketType == flv::AvcNalu)
            decoder.decode(v->data, t.timestamp, t.timestamp + v->compositionTime, frames, &error);
    }
    decoder.drain(frames);
    return frames;
}

std::vector<DecodedVideoFrame> decodedPictures(const QString& size, int count = 3)
{
    QTemporaryDir dir;
    const QString file = patternFile(dir, size, count);
    return file.isEmpty() ? std::vector<DecodedVideoFrame>() : decodedFile(file);
}

// The widget's region painted into a picture filled with grey first, at an offset.
QImage rendered(QWidget& w, const QRegion& region, QImage::Format format = QImage::Format_RGB32)
{
    QImage out(w.width() + 40, w.height() + 30, format);
    out.fill(QColor(90, 90, 90));
    w.render(&out, QPoint(17, 9), region);
    return out;
}
} // namespace

// Two surfaces in one holder, one above the other, as during a hand-over; the picture of a
// stream decoded from an ffmpeg file is drawn stretched and smoothed; a panel over the
// moving picture is drawn once and blended with each frame.
class TestVideoSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelOverThePictureIsDrawnOnce()
    {
        QWidget holder;
        holder.resize(640, 360);
        VideoSurface surface(&holder);
        surface.setGeometry(holder.rect());
        auto* panel = new PanelFrame(&holder);
        panel->setTitle(QStringLiteral("Which show next?"));
        auto* answer = new QPushButton(QStringLiteral("Sport"), panel);
        panel->content()->addWidget(answer);
        panel->setGeometry(160, 60, 320, 200);
        OverlayCache* cache = OverlayCache::attach(panel);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QImage frame(640, 360, QImage::Format_RGB32);
        auto present = [&](int i) {
            frame.fill(QColor(20 * i, 80, 160));
            surface.presentFrame(frame);
            surface.repaint(); // paints the surface and the panel over it now
        };
        present(0);
        const int first = cache->renders();
        QVERIFY(first >= 1);
        for (int i = 1; i <= 10; ++i)
            present(i);
        QCOMPARE(cache->renders(), first);

        // Input to the panel and an explicit invalidation draw it again.
        QTest::mouseClick(answer, Qt::LeftButton);
        present(11);
        const int afterClick = cache->renders();
        QVERIFY(afterClick > first);
        present(12);
        QCOMPARE(cache->renders(), afterClick);
        cache->invalidate();
        present(12);
        QCOMPARE(cache->renders(), afterClick + 1);

        // What shows is what the panel drawn directly over the same frame shows.
        const QImage cached = holder.grab().toImage();
        panel->setGraphicsEffect(nullptr);
        present(12);
        const QImage direct = holder.grab().toImage();
        QCOMPARE(differingPixels(cached, direct), 0);
    }

    // A panel larger than what it paints (room for more rows) is blended only where it
    // paints, and shows as drawn directly; one that paints nothing is not blended at all.
    void panelIsBlendedOnlyWhereItPaints()
    {
        QWidget holder;
        holder.resize(640, 360);
        VideoSurface surface(&holder);
        surface.setGeometry(holder.rect());
        TopRows panel(&holder, 80);
        panel.setGeometry(340, 10, 280, 300);
        TopRows empty(&holder, 0);
        empty.setGeometry(20, 20, 100, 100);
        OverlayCache* cache = OverlayCache::attach(&panel);
        OverlayCache* none = OverlayCache::attach(&empty);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QImage frame(640, 360, QImage::Format_RGB32);
        frame.fill(QColor(200, 120, 40));
        surface.presentFrame(frame);
        surface.repaint();
        QCOMPARE(cache->keptRect(), QRect(340 + 2, 10, 280 - 4, 80));
        QVERIFY(none->renders() >= 1);
        QVERIFY(none->keptRect().isEmpty());

        const QImage cached = holder.grab().toImage();
        panel.setGraphicsEffect(nullptr);
        surface.repaint();
        QCOMPARE(differingPixels(cached, holder.grab().toImage()), 0);
    }

    // A decoded picture in RGB32 has the pixels ffmpeg converts it to, up to the last
    // column of a width that is not a multiple of eight.
    void pictureHasFfmpegsPixels_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("1280x720") << QStringLiteral("1280x720");
        QTest::newRow("854x480") << QStringLiteral("854x480");
    }
    void pictureHasFfmpegsPixels()
    {
        QFETCH(QString, size);
        QTemporaryDir dir;
        const QString file = patternFile(dir, size, 1);
        QVERIFY(!file.isEmpty());
        const QString raw = dir.filePath(QStringLiteral("first.bgra"));
        QVERIFY(runFfmpeg({QStringLiteral("-i"), file, QStringLiteral("-frames:v"),
                           QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                           QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), raw}));
        QFile f(raw);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const auto frames = decodedFile(file);
        QVERIFY(!frames.empty());
        const QImage image = frames.front().picture.toImage();
        QCOMPARE(bytes.size(), qsizetype(image.width()) * image.height() * 4);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* ours = reinterpret_cast<const quint32*>(image.constScanLine(y));
            const auto* theirs =
                reinterpret_cast<const quint32*>(bytes.constData()) + qsizetype(y) * image.width();
            for (int x = 0; x < image.width(); ++x)
                differing += (ours[x] & 0xffffff) != (theirs[x] & 0xffffff);
        }
        QCOMPARE(differing, 0);
    }

    // A decoded picture converted where it is painted shows the pixels of the picture
    // converted whole and drawn, for whole rows, odd edges, parts of rows and the stretched
    // picture; whole rows go straight into the picture painted into.
    void decodedPictureShowsTheSamePixels()
    {
        const auto frames = decodedPictures(QStringLiteral("1280x720"));
        QVERIFY(frames.size() >= 2);
        const VideoPicture& decoded = frames[1].picture;
        QVERIFY(decoded.hasPlanes());
        const VideoPicture converted(decoded.toImage());
        QCOMPARE(converted.image().size(), QSize(1280, 720));
        QVERIFY(ReviewShot::hasContent(converted.image()));
        VideoSurface planes, image;
        for (VideoSurface* s : {&planes, &image})
            s->resize(1280, 720);
        planes.presentFrame(decoded);
        image.presentFrame(converted);
        const QList<QRegion> regions = {
            QRegion(0, 0, 1280, 720),
            QRegion(0, 3, 1280, 198) + QRegion(0, 500, 1280, 220),
            QRegion(100, 301, 500, 37) + QRegion(700, 290, 41, 1) + QRegion(0, 719, 1280, 1),
            QRegion(0, 0, 1280, 600) - QRegion(320, 120, 640, 360),
        };
        for (const QRegion& region : regions) {
            for (QImage::Format format :
                 {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                const int before = planes.directRows();
                QCOMPARE(rendered(planes, region, format), rendered(image, region, format));
                if (region.boundingRect().width() == 1280 && region.rectCount() < 3)
                    QVERIFY(planes.directRows() > before);
            }
        }
        // Another picture on the same surface, then the surface stretched.
        planes.presentFrame(frames[0].picture);
        image.presentFrame(VideoPicture(frames[0].picture.toImage()));
        QCOMPARE(rendered(planes, QRegion(0, 0, 1280, 720)),
                 rendered(image, QRegion(0, 0, 1280, 720)));
        for (VideoSurface* s : {&planes, &image})
            s->resize(1000, 500);
        QCOMPARE(rendered(planes, QRegion(0, 0, 1000, 500)),
                 rendered(image, QRegion(0, 0, 1000, 500)));
    }

    // In a window with a panel over its lower part, the decoded picture is written into the
    // window's own picture (not where the converter's last pixels would pass the picture's
    // right edge) and shows as the converted picture does.
    void decodedPictureInAWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("direct");
        QTest::newRow("640x360") << QSize(640, 360) << true;
        QTest::newRow("854x480") << QSize(854, 480) << false;
    }
    void decodedPictureInAWindow()
    {
        QFETCH(QSize, size);
        QFETCH(bool, direct);
        const auto frames =
            decodedPictures(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), 1);
        QVERIFY(!frames.empty());
        QWidget window;
        window.resize(size.width() + 46, size.height() + 60);
        VideoSurface surface(&window);
        surface.setGeometry(30, 20, size.width(), size.height());
        QWidget bar(&window);
        bar.setAutoFillBackground(true);
        bar.setGeometry(0, size.height() - 60, window.width(), 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto shown = [&](const VideoPicture& picture) {
            surface.presentFrame(picture);
            window.repaint();
            return window.screen()
                ->grabWindow(window.winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const int before = surface.directRows();
        const QImage a = shown(frames[0].picture);
        QCOMPARE(surface.directRows() >= before + size.height() - 80, direct);
        const QImage b = shown(VideoPicture(frames[0].picture.toImage()));
        QCOMPARE(a.size(), b.size());
        QCOMPARE(a, b);
    }

    // The focus frame over a moving picture (on a poll's button) is drawn once while it
    // stands still, again where the focus moves, and shows what drawing it each time shows.
    void focusFrameOverThePictureIsDrawnOnce()
    {
        QWidget holder;
        holder.resize(640, 360);
        VideoSurface surface(&holder);
        surface.setGeometry(holder.rect());
        auto* send = new QPushButton(QStringLiteral("Send"), &holder);
        auto* close = new QPushButton(QStringLiteral("Close"), &holder);
        send->setGeometry(120, 150, 180, 40);
        close->setGeometry(340, 150, 180, 40);
        KeyNavigator* navigator = KeyNavigator::instance();
        holder.show();
        holder.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&holder));
        send->setFocus(Qt::TabFocusReason);
        QWidget* frame = nullptr;
        QTRY_VERIFY((frame = navigator->frame()) && frame->isVisible() &&
                    frame->geometry().contains(send->geometry()));
        int paints = 0;
        PaintCounter counter(frame, &paints);
        QImage picture(640, 360, QImage::Format_RGB32);
        auto present = [&](int i) {
            picture.fill(QColor(20 * i, 80, 160));
            surface.presentFrame(picture);
            surface.repaint();
        };
        present(0);
        const int first = paints;
        for (int i = 1; i <= 10; ++i)
            present(i);
        QVERIFY2(paints - first <= 1, qPrintable(QString::number(paints - first)));

        close->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(frame->geometry().contains(close->geometry()));
        present(11);
        const QImage kept = holder.grab().toImage();
        QVERIFY(paints > first);
        // Drawn each time instead: the same picture, within a step of rounding at the rim.
        frame->setGraphicsEffect(nullptr);
        const QImage direct = holder.grab().toImage();
        QCOMPARE(kept.size(), direct.size());
        int differing = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                const QColor a = kept.pixelColor(x, y), b = direct.pixelColor(x, y);
                if (qAbs(a.red() - b.red()) > 1 || qAbs(a.green() - b.green()) > 1 ||
                    qAbs(a.blue() - b.blue()) > 1)
                    ++differing;
            }
        QCOMPARE(differing, 0);
        QVERIFY(near(kept.pixelColor(close->geometry().center().x(), close->y() - 2),
                                         QColor(0xff, 0xc4, 0x3d), 60));
    }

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
