// The players measured whole, against real peers on loopback: nginx with its RTMP module fed
// by ffmpeg (25 fps, a keyframe every 2 s), the stand-in service for the play answer and the
// camera frames, and ffmpeg serving a paced MP3 stream for radio. Every wait runs Qt's own
// event loop (a 1 ms check of the condition; the times themselves are taken in the
// handlers). Each figure's limits are printed with it.
#include "BenchMeasure.h"
#include "ChildProcess.h"
#include "BenchNginx.h"
#include "NginxRtmp.h"
#include "PlayerTestSupport.h"
#include "RtmpPublisher.h"
#include "StandinFixture.h"
#include "client/media/PipView.h"
#include "client/media/StreamItem.h"
#include "client/media/VideoSurface.h"
#include "foundation/services/ChannelServices.h"
#include "mediadecode/MediaPlayback.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStream.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
using namespace benchmeasure;

NginxRtmp* g_server = nullptr;

qint64 now()
{
    return MediaPlayback::monotonicMs();
}

// Runs the event loop until done() holds or the time is up.
bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void note(benchmark::State& state, const char* text)
{
    state.SetLabel(text);
    fprintf(stderr, "%s\n", text);
}

// When the player's main stream reaches its first keyframe and first shown frame, in
// monotonic ms. The stream is made after the connect answer; Play.Start hooks it.
struct StreamMarks
{
    qint64 started = -1, keyframe = -1, shown = -1;
    void watch(PlayerView& player, QObject* context)
    {
        player.addEventListener(PlayerEvent::onMediaPlayer, [this, &player](const Event& e) {
            if (static_cast<const PlayerEvent&>(e).code != PlayerEvent::NS_START || started >= 0 ||
                !player.mainStream())
                return;
            started = now();
            QObject::connect(player.mainStream()->playback(), &MediaPlayback::zapStage,
                             [this](const QString& stage, qint64) {
                                 if (stage == "first keyframe"_L1 && keyframe < 0)
                                     keyframe = now();
                                 else if (stage == "first frame shown"_L1 && shown < 0)
                                     shown = now();
                             });
        }, context);
    }
    void reset() { started = keyframe = shown = -1; }
};

void playLive(PlayerView& player, const QString& name)
{
    player.setChannel(channelOfType(1, name));
    player.setBufferTime(0.1);
    player.playList = {item({rendition(g_server->url(u"live"_s), name)})};
    player.playListIdx = 0;
    player.resListIdx = 0;
    player.play();
}

// A player shown at 1280x720 on a 720p live stream of its own publisher.
struct LiveRig
{
    RtmpPublisher pub;
    PlayerView player;
    QObject context;
    StreamMarks marks;
    QString name;
    LiveRig(const QString& stream, int gop) : name(stream)
    {
        pub.start(g_server->url(u"live/"_s + name), {}, gop, u"1280x720"_s, u"testsrc2"_s);
        runFor(2000);
        player.resize(1280, 720);
        player.show();
        marks.watch(player, &context);
    }
    // play() until the first frame is shown; false after 10 s without one.
    bool zap()
    {
        marks.reset();
        playLive(player, name);
        return runUntil([this] { return marks.shown >= 0; }, 10000);
    }
};

double ffmpegFirstFrameMs(const QString& url)
{
    const qint64 t0 = now();
    QProcess p;
    endWithParent(p);
    p.start(u"ffmpeg"_s, {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-threads"_s, u"1"_s,
                          u"-i"_s, url, u"-frames:v"_s, u"1"_s, u"-f"_s, u"null"_s, u"-"_s});
    runUntil([&] { return p.state() == QProcess::NotRunning; }, 30000);
    return double(now() - t0);
}

// Zaps in the player: play() to the first frame shown, and the same through the play
// request answered by the stand-in, interleaved so both meet the same conditions.
void BM_PlayerZap(benchmark::State& state)
{
    LiveRig rig(u"zap"_s, 50);
    PlayerView& player = rig.player;
    StreamMarks& marks = rig.marks;
    QObject& context = rig.context;
    StandinFixture standin;
    const QJsonObject answer{{"rcode"_L1, 1},
                             {"token"_L1, u"t-1"_s},
                             {"buffer_time"_L1, 0.1},
                             {"schedule_now"_L1, QJsonObject{{"schedule_id"_L1, u"s1"_s},
                                                             {"program_name"_L1, u"News"_s}}},
                             {"res_list"_L1, QJsonArray{rendition(g_server->url(u"live"_s), u"zap"_s)}}};
    standin.server().setAnswer(u"/global/play/channel"_s, QJsonDocument(answer).toJson());
    std::vector<double> key, shown, start, ff, pKey, pShown, pStart, answerMs;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            runFor(int(QRandomGenerator::global()->bounded(2000)));
            qint64 t0 = now();
            if (rig.zap()) {
                key.push_back(double(marks.keyframe - t0));
                shown.push_back(double(marks.shown - t0));
                start.push_back(double(marks.started - t0));
            }

            runFor(int(QRandomGenerator::global()->bounded(2000)));
            marks.reset();
            StreamItem request;
            request.channel = channelOfType(1, u"zap"_s);
            qint64 answeredAt = -1;
            request.addEventListener(StreamItem::getStreamCompleted, [&](const Event&) {
                answeredAt = now();
                // What the controller does with an accepted answer.
                player.setChannel(request.channel);
                player.token = request.token;
                player.setBufferTime(request.bufferTime);
                player.playList = request.playList;
                player.playListIdx = 0;
                player.resListIdx = 0;
                player.play();
            }, &context);
            t0 = now();
            request.getStream();
            if (runUntil([&] { return marks.shown >= 0; }, 10000)) {
                pKey.push_back(double(marks.keyframe - t0));
                pShown.push_back(double(marks.shown - t0));
                pStart.push_back(double(marks.started - t0));
                answerMs.push_back(double(answeredAt - t0));
            }
        }
        player.stop();
        // ffmpeg's first frame at random phase against the same stream.
        for (int i = 0; i < 10; ++i) {
            runFor(int(QRandomGenerator::global()->bounded(2000)));
            ff.push_back(ffmpegFirstFrameMs(g_server->url(u"live/zap"_s)));
        }
    }
    state.counters["zaps"] = double(shown.size());
    state.counters["keyframe_wait_median_ms"] = median(key);
    state.counters["first_frame_shown_median_ms"] = median(shown);
    state.counters["play_start_median_ms"] = median(start);
    state.counters["product_zaps"] = double(pShown.size());
    state.counters["product_keyframe_wait_median_ms"] = median(pKey);
    state.counters["product_first_frame_shown_median_ms"] = median(pShown);
    state.counters["product_play_start_median_ms"] = median(pStart);
    state.counters["play_answer_median_ms"] = median(answerMs);
    state.counters["product_extra_start_ms"] = median(pStart) - median(start);
    state.counters["ffmpeg_first_frame_median_ms"] = median(ff);
    note(state, "720p live on loopback; times from play() or the play request to the "
                "surface's first frame; the keyframe wait is the same zap's; ffmpeg's figure "
                "includes its process start; no network latency or loss");
}

// The player's CPU over 30 s of playing, from its first shown frame.
double playingCpu(LiveRig& rig, qint64* frames)
{
    rig.zap();
    QObject counting;
    QImage rgb;
    // A shown picture is converted to RGB32 as it is painted; a hidden one as it arrives
    // here, as ffmpeg converts each.
    const bool hidden = !rig.player.isVisible();
    if (MediaPlayback* playback =
            rig.player.mainStream() ? rig.player.mainStream()->playback() : nullptr)
        QObject::connect(
            playback, &MediaPlayback::framePresented, &counting, [frames, hidden, playback, &rgb] {
                ++*frames;
                auto* surface = qobject_cast<VideoSurface*>(playback->videoSink());
                if (!hidden || !surface)
                    return;
                const VideoPicture& picture = surface->currentPicture();
                if (rgb.size() != picture.size())
                    rgb = PictureConverter::makeImage(picture.width(), picture.height());
                PictureConverter::forThread().convert(picture, 0, picture.height(), rgb.bits(),
                                                      rgb.bytesPerLine());
            });
    const double self0 = cpuSeconds(RUSAGE_SELF);
    runFor(30000);
    const double used = cpuSeconds(RUSAGE_SELF) - self0;
    rig.player.stop();
    return used;
}

// Decoding: the player against ffmpeg on the same 30 s of the same stream, each receiving,
// demuxing and decoding both tracks on one decoding thread and converting the video to
// RGB32, neither painting it: the player's picture is hidden, so its frames reach the
// surface and are never drawn, and ffmpeg writes to its null output. Painting is measured
// beside it: the same 30 s with the picture shown, less the hidden run.
void BM_PlayerDecodingCost(benchmark::State& state)
{
    LiveRig rig(u"cpu"_s, 50);
    double hidden = 0, shown = 0, theirs = 0;
    qint64 hiddenFrames = 0, shownFrames = 0;
    for (auto _ : state) {
        rig.player.hide();
        hidden = playingCpu(rig, &hiddenFrames);
        rig.player.show();
        shown = playingCpu(rig, &shownFrames);
        const double children0 = cpuSeconds(RUSAGE_CHILDREN);
        QProcess ff;
        endWithParent(ff);
        ff.start(u"ffmpeg"_s, {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-threads"_s, u"1"_s,
                               u"-i"_s, g_server->url(u"live/cpu"_s), u"-t"_s, u"30"_s, u"-filter_threads"_s,
                               u"1"_s, u"-threads"_s, u"1"_s, u"-pix_fmt"_s, u"rgb32"_s, u"-f"_s, u"null"_s, u"-"_s});
        runUntil([&] { return ff.state() == QProcess::NotRunning; }, 60000);
        theirs = cpuSeconds(RUSAGE_CHILDREN) - children0;
    }
    state.counters["player_cpu_s"] = hidden;
    state.counters["ffmpeg_cpu_s"] = theirs;
    state.counters["ratio"] = theirs > 0 ? hidden / theirs : 0;
    state.counters["frames_presented"] = double(hiddenFrames);
    state.counters["shown_cpu_s"] = shown;
    state.counters["painting_cpu_s"] = shown - hidden;
    state.counters["shown_frames_presented"] = double(shownFrames);
    note(state, "decoding: the player's whole process with its picture hidden (RTMP, demux, "
                "decode, RGB32 conversion, hand-off to the surface, the status tick, Qt's event "
                "loop) against ffmpeg's whole process (its start, RTMP, demux, decode, RGB32 "
                "conversion, null output), run one after the other; painting: the offscreen "
                "drawing of the 1280x720 surface, with no display or compositor behind it");
}

// RSS after 100 zaps in the player against after 10.
void BM_PlayerRepeatedZaps(benchmark::State& state)
{
    LiveRig rig(u"mem"_s, 25);
    double at10 = 0, at100 = 0;
    int shownCount = 0;
    for (auto _ : state) {
        for (int i = 1; i <= 100; ++i) {
            shownCount += rig.zap();
            runFor(200);
            if (i == 10)
                at10 = rssMiB();
            else if (i == 100)
                at100 = rssMiB();
        }
        rig.player.stop();
    }
    state.counters["zaps_shown"] = shownCount;
    state.counters["rss_after_10_MiB"] = at10;
    state.counters["rss_after_100_MiB"] = at100;
    state.counters["growth_pct"] = at10 > 0 ? 100.0 * (at100 - at10) / at10 : 0;
    note(state, "RSS of the whole process, read 200 ms after the 10th and the 100th zap, both "
                "while playing; one player, one 720p stream; allocator caching not separated");
}

// The main player and the picture-in-picture player both on 720p live streams.
void BM_MainAndPip(benchmark::State& state)
{
    RtmpPublisher a, b;
    a.start(g_server->url(u"live/main"_s), {}, 50, u"1280x720"_s, u"testsrc2"_s);
    b.start(g_server->url(u"live/pip"_s), {}, 50, u"1280x720"_s, u"testsrc2"_s);
    runFor(2000);
    QWidget root;
    root.resize(1280, 720);
    PlayerView main(&root);
    main.setGeometry(root.rect());
    PipView pip(&root);
    pip.setGeometry(900, 20, 360, 240);
    root.show();
    QObject context;
    StreamMarks marks;
    marks.watch(main, &context);
    double mainCpu = 0, pipCpu = 0, rss = 0;
    for (auto _ : state) {
        playLive(main, u"main"_s);
        runUntil([&] { return marks.shown >= 0; }, 10000);
        runFor(2000);
        double t0 = cpuSeconds(RUSAGE_SELF);
        runFor(20000);
        mainCpu = cpuSeconds(RUSAGE_SELF) - t0;
        pip.setChannel(channelOfType(1, u"pip"_s));
        pip.bufferTime = 0.1;
        pip.playList = {item({rendition(g_server->url(u"live"_s), u"pip"_s)})};
        pip.play();
        runUntil([&] { return !pip.videoSurface->currentFrame().isNull(); }, 10000);
        runFor(2000);
        t0 = cpuSeconds(RUSAGE_SELF);
        runFor(20000);
        pipCpu = cpuSeconds(RUSAGE_SELF) - t0 - mainCpu;
        rss = rssMiB();
        pip.stop();
        main.stop();
    }
    state.counters["rss_both_MiB"] = rss;
    state.counters["main_cpu_s"] = mainCpu;
    state.counters["pip_cpu_s"] = pipCpu;
    state.counters["pip_to_main"] = mainCpu > 0 ? pipCpu / mainCpu : 0;
    note(state, "20 s each: the main player alone, then both; the picture-in-picture's CPU is "
                "the difference, so it also holds its share of painting and networking; "
                "two publishers on the same machine");
}

// Radio: playRadio of an .mp3 address to the report that sound plays (after the 8 s
// prebuffer), against ffmpeg serving the MP3 paced at its bit rate.
void BM_RadioStart(benchmark::State& state)
{
    std::vector<double> startMs;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            const quint16 port = probe.serverPort();
            probe.close();
            QProcess server;
            endWithParent(server);
            const QString url = u"http://127.0.0.1:%1/station.mp3"_s.arg(port);
            server.start(u"ffmpeg"_s, {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-re"_s, u"-f"_s,
                                       u"lavfi"_s, u"-i"_s, u"sine=frequency=440:sample_rate=44100"_s,
                                       u"-c:a"_s, u"libmp3lame"_s, u"-b:a"_s, u"128k"_s, u"-f"_s, u"mp3"_s,
                                       u"-listen"_s, u"1"_s, url});
            runFor(500);
            PlayerView player;
            player.resize(640, 360);
            QObject context;
            player.setChannel(channelOfType(7));
            const qint64 t0 = now();
            qint64 startedAt = -1;
            player.addEventListener(PlayerEvent::onMediaPlayer, [&](const Event& e) {
                if (static_cast<const PlayerEvent&>(e).code == PlayerEvent::NS_START && startedAt < 0)
                    startedAt = now();
            }, &context);
            player.playRadio(u"Bench FM"_s, url, QString());
            if (runUntil([&] { return startedAt >= 0; }, 20000))
                startMs.push_back(double(startedAt - t0));
            player.stop();
            server.kill();
            server.waitForFinished(2000);
        }
    }
    state.counters["rounds"] = double(startMs.size());
    state.counters["radio_start_median_ms"] = median(startMs);
    state.counters["radio_start_max_ms"] = startMs.empty() ? 0 : *std::max_element(startMs.begin(), startMs.end());
    note(state, "to the player's start report, which comes when the prebuffer is full and the "
                "sound is handed to the sink; the device's own latency is not in it (offscreen, "
                "no sound card needed)");
}

// Camera frames: the interval between frames at the real 1 s timer, one request at a time.
void BM_CameraFrames(benchmark::State& state)
{
    QTemporaryDir media;
    QDir(media.path()).mkpath(u"camera/cam1"_s);
    QProcess make;
    make.start(u"ffmpeg"_s, {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                             u"testsrc=size=640x360:rate=1"_s, u"-frames:v"_s, u"59"_s, u"-start_number"_s,
                             u"1"_s, media.filePath(u"camera/cam1/%d.jpg"_s)});
    make.waitForFinished(30000);
    QFile::copy(media.filePath(u"camera/cam1/1.jpg"_s), media.filePath(u"camera/cam1/oneshotimage.jpg"_s));
    StandinFixture standin;
    standin.server().setMediaDir(media.path());
    std::vector<double> gaps;
    double most = 0, least = 1e9;
    for (auto _ : state) {
        PlayerView player;
        player.resize(640, 360);
        player.show();
        ChannelPtr camera = channelOfType(ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID);
        player.setChannel(camera);
        QJsonObject res = rendition(QString(), standin.baseUrl() + u"/media/camera/cam"_s);
        res.insert(u"res_id"_s, u"1"_s);
        player.playList = {item({res})};
        qint64 last = -1;
        QObject context;
        player.addEventListener(PlayerEvent::onMediaPlayer, [&](const Event& e) {
            if (static_cast<const PlayerEvent&>(e).code != PlayerEvent::ONPLAYINGMOTIONJPEG)
                return;
            const qint64 t = now();
            if (last >= 0)
                gaps.push_back(double(t - last));
            last = t;
        }, &context);
        player.play();
        runUntil([&] { return gaps.size() >= 30; }, 60000);
        player.stop();
    }
    for (double g : gaps) {
        most = std::max(most, g);
        least = std::min(least, g);
    }
    state.counters["frames"] = double(gaps.size() + 1);
    state.counters["interval_median_ms"] = median(gaps);
    state.counters["interval_min_ms"] = gaps.empty() ? 0 : least;
    state.counters["interval_max_ms"] = most;
    note(state, "stand-in on loopback, 640x360 JPEG frames; at most one request in flight by "
                "construction; no network latency");
}
} // namespace

BENCHMARK(BM_PlayerZap)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PlayerDecodingCost)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PlayerRepeatedZaps)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MainAndPip)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RadioStart)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CameraFrames)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithNginx(argc, argv, g_server);
}
