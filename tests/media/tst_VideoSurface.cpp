#include "MediaTestSupport.h"
#include "ReviewShot.h"
#include "client/components/KeyNavigator.h"
#include "client/components/OverlayCache.h"
#include "client/components/PanelFrame.h"
#include "client/media/VideoSurface.h"
#include "mediadecode/MediaPlayback.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>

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
        QCOMPARE(cached.size(), direct.size());
        int differing = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                const QColor a = cached.pixelColor(x, y), b = direct.pixelColor(x, y);
                if (qAbs(a.red() - b.red()) > 2 || qAbs(a.green() - b.green()) > 2 ||
                    qAbs(a.blue() - b.blue()) > 2)
                    ++differing;
            }
        QCOMPARE(differing, 0);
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
