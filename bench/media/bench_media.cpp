// Zap time, decoding cost and memory of RTMP playback against nginx-rtmp on loopback.
#include "BenchMeasure.h"
#include "BenchNginx.h"
#include "NginxRtmp.h"
#include "RtmpPublisher.h"
#include "client/media/VideoSurface.h"
#include "mediadecode/MediaPlayback.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStream.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>

namespace {
using namespace benchmeasure;

// Null until main has handed it to BenchSupport::runWithNginx. The benchmarks use it without a
// check, so none of them can run before the server is up.
NginxRtmp* g_server = nullptr;

// Paints of the surface after a frame was given to it.
class PaintWatch : public QObject
{
public:
    // -1 stands for no paint seen yet, and zapOnce waits on that.
    qint64 paintedAt = -1;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only the first paint is kept: later ones find paintedAt set and leave it alone. An event
        // filter runs before the surface handles the event, so this is the moment the paint
        // begins.
        if (e->type() == QEvent::Paint && paintedAt < 0)
            paintedAt = MediaPlayback::monotonicMs();
        // The event is passed on; returning true would keep the surface from painting at all.
        return false;
    }
};

struct Zap
{
    // -1 marks a stage that was not reached. The first two are the figures zapStage reports;
    // paintedMs is worked out in zapOnce from its own start time.
    double keyframeMs = -1, shownMs = -1, paintedMs = -1;
};

// One zap: connect, create the stream, play, until the first frame is painted.
Zap zapOnce(VideoSurface& surface, const QString& name, std::unique_ptr<NetConnection>& nc,
            std::unique_ptr<NetStream>& ns)
{
    // The caller owns the connection and the stream, so the stream goes on playing after the
    // return; BM_DecodingCost and BM_RepeatedZaps measure just that.
    Zap z;
    // The stream goes first, as it was made on a raw pointer to the connection. Ending the last
    // zap and clearing its picture before the clock starts keeps that work out of the new figure.
    ns.reset();
    nc.reset();
    surface.clearFrame();
    QCoreApplication::processEvents();
    // Declared before zapScope, so destroyed after it: the handlers that write here are cut off
    // while this still exists.
    PaintWatch watch;
    // The stream outlives this zap: what it reports after the wait must not reach its locals.
    QObject zapScope;
    const qint64 t0 = MediaPlayback::monotonicMs();
    nc = std::make_unique<NetConnection>();
    NetConnection* c = nc.get();
    nc->addEventListener(NetStatusEvent::NET_STATUS, [&, c, t0](const Event& e) {
        // Any other status, a refusal included, makes no stream. If no success follows, the wait
        // below runs to its 10 s limit.
        if (static_cast<const NetStatusEvent&>(e).code() != NetStatusEvent::CONNECT_SUCCESS)
            return;
        ns = std::make_unique<NetStream>(c);
        // The origin, the buffer time and the zapStage handler are all in place before play(), so
        // no early stage is missed.
        ns->setZapOrigin(t0);
        ns->setBufferTime(0.1);
        QObject::connect(ns->playback(), &MediaPlayback::zapStage, &zapScope,
                         [&](const QString& stage, qint64 ms) {
                             if (stage == QLatin1String("first keyframe"))
                                 z.keyframeMs = double(ms);
                             else if (stage == QLatin1String("first frame shown")) {
                                 z.shownMs = double(ms);
                                 // Installed only now, so a paint of the cleared surface is not
                                 // taken for the first frame.
                                 surface.installEventFilter(&watch);
                             }
                         });
        ns->attachVideo(&surface);
        ns->play(name);
    }, &zapScope);
    nc->connect(g_server->url(QStringLiteral("live")), {QStringLiteral("bench")});
    (void)QTest::qWaitFor([&] { return watch.paintedAt >= 0; }, 10000);
    surface.removeEventFilter(&watch);
    // After a timeout paintedMs stays -1. Otherwise, with t0 at 5000 and the paint at 5180, it is
    // 180.
    if (watch.paintedAt >= 0)
        z.paintedMs = double(watch.paintedAt - t0);
    return z;
}

double ffmpegFirstFrameMs(const QString& url)
{
    // The clock starts before the process does, and ffmpeg quits after one video frame, so the
    // time runs from launch to exit.
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                       QStringLiteral("error"), QStringLiteral("-i"), url,
                                       QStringLiteral("-frames:v"), QStringLiteral("1"),
                                       QStringLiteral("-f"), QStringLiteral("null"),
                                       QStringLiteral("-")});
    p.waitForFinished(30000);
    return double(t.elapsed());
}

void BM_ZapTime(benchmark::State& state)
{
    RtmpPublisher pub;
    pub.start(g_server->url(QStringLiteral("live/zap")), {}, 50, QStringLiteral("1280x720"),
              QStringLiteral("testsrc2"));
    // Gives the publisher time to get its stream to the server before the first zap asks for it.
    QTest::qWait(1500);
    VideoSurface surface;
    surface.resize(1280, 720);
    surface.show();
    // Declared before the stream, so destroyed after it; the surface, declared earlier still,
    // outlives both.
    std::unique_ptr<NetConnection> nc;
    std::unique_ptr<NetStream> ns;
    std::vector<double> key, shown, painted, ff;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            // A wait of 0 to 1999 ms spreads the zaps over the stream's keyframe interval.
            QTest::qWait(int(QRandomGenerator::global()->bounded(2000)));
            const Zap z = zapOnce(surface, QStringLiteral("zap"), nc, ns);
            // A zap without a paint is left out of all three lists, so their medians cover the
            // same zaps. With 2 of 30 failing, the zaps counter reads 28.
            if (z.paintedMs < 0)
                continue;
            key.push_back(z.keyframeMs);
            shown.push_back(z.shownMs);
            painted.push_back(z.paintedMs);
        }
        // The player is gone before ffmpeg is timed, so the two do not compete for the processor.
        ns.reset();
        nc.reset();
        // ffmpeg at the same random phase against the keyframes as the player, not back to
        // back (which would always land just after a keyframe and wait almost a whole GOP).
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(int(QRandomGenerator::global()->bounded(2000)));
            ff.push_back(ffmpegFirstFrameMs(g_server->url(QStringLiteral("live/zap"))));
        }
    }
    state.counters["zaps"] = double(painted.size());
    state.counters["keyframe_wait_median_ms"] = median(key);
    state.counters["first_frame_shown_median_ms"] = median(shown);
    state.counters["first_frame_painted_median_ms"] = median(painted);
    state.counters["ffmpeg_first_frame_median_ms"] = median(ff);
    state.SetLabel("720p live on loopback, from the connect to the first frame painted; ffmpeg's "
                   "figure includes its process start and its stream probing; no network "
                   "latency or loss");
}

void BM_DecodingCost(benchmark::State& state)
{
    RtmpPublisher pub;
    pub.start(g_server->url(QStringLiteral("live/cpu")), {}, 50, QStringLiteral("1280x720"),
              QStringLiteral("testsrc2"));
    QTest::qWait(1500);
    VideoSurface surface;
    surface.resize(1280, 720);
    surface.show();
    double ours = 0, theirs = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        std::unique_ptr<NetConnection> nc;
        std::unique_ptr<NetStream> ns;
        zapOnce(surface, QStringLiteral("cpu"), nc, ns);
        // The stream exists only if the connection succeeded.
        if (!ns) {
            state.SkipWithError("no stream");
            return;
        }
        // Frames still reach the surface, which no longer paints them: ffmpeg paints nothing.
        // A shown surface converts a picture to RGB32 as it paints it; here each is converted
        // as it reaches the surface, as ffmpeg converts each.
        QImage rgb;
        QObject::connect(ns->playback(), &MediaPlayback::framePresented, [&] {
            ++frames;
            const VideoPicture& picture = surface.currentPicture();
            // The image is kept from frame to frame and made anew only when the picture size
            // changes, so allocation does not weigh on each conversion.
            if (rgb.size() != picture.size())
                rgb = PictureConverter::makeImage(picture.width(), picture.height());
            PictureConverter::forThread().convert(picture, 0, picture.height(), rgb.bits(),
                                                  rgb.bytesPerLine());
        });
        surface.hide();
        // RUSAGE_CHILDREN takes in a child only once it has ended and been waited for. It is
        // therefore read before ffmpeg starts and again after it has ended; another child ending
        // in between would be counted too.
        const double children0 = cpuSeconds(RUSAGE_CHILDREN);
        QProcess ff;
        // The first -threads, before -i, holds for the decoder and the second for the output. The
        // -t 30 matches the 30 s for which the player is measured.
        ff.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                  QStringLiteral("error"), QStringLiteral("-threads"), QStringLiteral("1"),
                  QStringLiteral("-i"), g_server->url(QStringLiteral("live/cpu")),
                  QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("-filter_threads"),
                  QStringLiteral("1"), QStringLiteral("-threads"), QStringLiteral("1"),
                  QStringLiteral("-pix_fmt"), QStringLiteral("rgb32"), QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-")});
        // Read after ffmpeg is launched, so the cost of starting it is not charged to the player.
        const double self0 = cpuSeconds(RUSAGE_SELF);
        QTest::qWait(30000);
        // Taken before the wait for ffmpeg's end, so the player's figure covers the 30 s alone.
        ours = cpuSeconds(RUSAGE_SELF) - self0;
        (void)QTest::qWaitFor([&] { return ff.state() == QProcess::NotRunning; }, 20000);
        theirs = cpuSeconds(RUSAGE_CHILDREN) - children0;
    }
    state.counters["player_cpu_s"] = ours;
    state.counters["ffmpeg_cpu_s"] = theirs;
    // 5 s against 4 s gives 1.25; 0 means that no ffmpeg time was measured.
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["frames_presented"] = double(frames);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kB, so 204800 reads as 200 MiB. It is the peak since the process
    // began, benchmarks run earlier included.
    state.counters["peak_rss_MiB"] = u.ru_maxrss / 1024.0;
    state.SetLabel("the stream's whole process with its surface hidden (RTMP, demux, decode, "
                   "RGB32 conversion, hand-off) against ffmpeg's whole process (its start, RTMP, "
                   "demux, decode, RGB32 conversion, null output), one decoding thread each, run "
                   "side by side on the same stream; no painting on either side");
}

void BM_RepeatedZaps(benchmark::State& state)
{
    RtmpPublisher pub;
    pub.start(g_server->url(QStringLiteral("live/mem")), {}, 25, QStringLiteral("1280x720"),
              QStringLiteral("testsrc2"));
    QTest::qWait(1500);
    VideoSurface surface;
    surface.resize(1280, 720);
    surface.show();
    double at10 = 0, at100 = 0;
    for (auto _ : state) {
        std::unique_ptr<NetConnection> nc;
        std::unique_ptr<NetStream> ns;
        for (int i = 1; i <= 100; ++i) {
            // Each call first frees the stream of the call before, so one stream at a time is
            // alive.
            zapOnce(surface, QStringLiteral("mem"), nc, ns);
            QTest::qWait(200);
            // Both read while a stream plays, so they hold the same kind of state.
            if (i == 10)
                at10 = rssMiB();
            else if (i == 100)
                at100 = rssMiB();
        }
        ns.reset();
        nc.reset();
    }
    state.counters["rss_after_10_MiB"] = at10;
    state.counters["rss_after_100_MiB"] = at100;
    // The 10th zap is the baseline, so what the first zaps allocate once is not counted as growth:
    // 200 MiB then 210 MiB gives 5.
    state.counters["growth_pct"] = at10 > 0 ? 100.0 * (at100 - at10) / at10 : 0;
    state.SetLabel("RSS of the whole process 200 ms after the 10th and the 100th zap, both "
                   "while playing; one 720p stream; allocator caching not separated");
}
} // namespace

// Each benchmark does its repeating inside one iteration. With more, the CPU and RSS figures would
// be overwritten while the frame count and the zap lists went on adding up.
BENCHMARK(BM_ZapTime)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DecodingCost)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RepeatedZaps)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithNginx(argc, argv, g_server);
}
