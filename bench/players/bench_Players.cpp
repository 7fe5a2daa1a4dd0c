// The client beside the players a viewer would pick instead, on the same live stream: nginx
// with its RTMP module fed by ffmpeg (720p25 H.264 + AAC, a keyframe every 2 s, about
// 4 Mbit/s), played in turn by the client (the whole program, started on the channel with
// --play against the stand-in), VLC and mpv, each alone, on one Xvfb display at 1280x720,
// then again headless (the client offscreen, the others with their null video output).
// VLC's null output also runs a second time headless, made to turn each picture into 32-bit
// RGB as the client's offscreen window does (vlc_rgb): the null outputs otherwise take the
// decoder's pictures as they come and the client's conversion has no counterpart there.
// The rounds interleave the three players and the figures are medians over the rounds.
// Then the client alone at its home screen (started without a channel, nothing moving but
// what the screen shows): CPU %, wake-ups a second and peak memory there.
//
// Each process tree is measured over a window that starts once the stream plays (a warm-up
// after the start is left out): CPU seconds (user + system, /proc/PID/stat), voluntary
// context switches a second over all threads (the wake-ups; preemptions by other load are
// left out), the threads at the window's end and the peak resident memory (VmHWM, summed
// over the tree). Audio goes to a null output on all three (this machine has no sound
// device; the client finds none and uses its own null sink). A player that received less
// than a fifth of the stream's bytes in the window counts as not playing and fails the run.
// Environment: BENCH_PLAYERS_SECONDS (window, default 60), BENCH_PLAYERS_ROUNDS (default 3),
// BENCH_PLAYERS_CLIENT (another build of the client, to compare two), BENCH_PLAYERS_ONLY
// (client, vlc, vlc_rgb or mpv: that player alone, without the home screen). The last
// picture of each player on screen is written beside the logs (build/bench/players/); the
// client's ticker runs until the poll comes over the picture, 20 s in, and is hidden then.
#include "BenchMeasure.h"
#include "BenchNginx.h"
#include "ChildProcess.h"
#include "NginxRtmp.h"
#include "RtmpPublisher.h"
#include "StandinFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

NginxRtmp* g_server = nullptr;

constexpr int WarmUpMs = 8000;
// The home screen, nothing playing: the client alone, on screen.
constexpr int HomeSeconds = 20;
constexpr const char* BenchUser = "pelmabench";
// The stream's bit rate; the check that a player receives it.
constexpr double StreamBytesPerSecond = 4e6 / 8;

int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

using BenchSupport::waitMs;

QByteArray readProc(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

long statusField(const QByteArray& status, const QByteArray& key)
{
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return 0;
}

// The fields of /proc/PID/stat after the command name (field 3 is index 0).
QList<QByteArray> statFields(const QByteArray& stat)
{
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>() : stat.mid(close + 2).split(' ');
}

// A process and all its descendants, as they are now.
std::vector<pid_t> processTree(pid_t root)
{
    std::multimap<pid_t, pid_t> children;
    for (const QString& name : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        bool ok = false;
        const pid_t pid = name.toInt(&ok);
        if (!ok)
            continue;
        const auto f = statFields(readProc(u"/proc/%1/stat"_s.arg(pid)));
        if (f.size() > 1)
            children.insert({pid_t(f[1].toInt()), pid});
    }
    std::vector<pid_t> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        auto [a, b] = children.equal_range(tree[i]);
        for (auto it = a; it != b; ++it)
            tree.push_back(it->second);
    }
    return tree;
}

struct Sample
{
    double cpuS = 0;
    long wakeups = 0;
    int threads = 0;
    double hwmMiB = 0;
    double receivedMiB = 0;
};

// Bytes received on the established TCP connections of the given processes (ss's socket
// figures; the players read with read() or recv(), so /proc/PID/io would miss some).
double receivedMiB(const std::vector<pid_t>& pids)
{
    QProcess ss;
    ss.start(u"ss"_s, {u"-tnpi"_s, u"state"_s, u"established"_s});
    ss.waitForFinished(5000);
    const std::set<pid_t> wanted(pids.begin(), pids.end());
    static const QRegularExpression pidRe(u"pid=(\\d+)"_s);
    static const QRegularExpression bytesRe(u"bytes_received:(\\d+)"_s);
    double total = 0;
    bool ours = false;
    for (const QString& line : QString::fromLocal8Bit(ss.readAllStandardOutput()).split(u'\n')) {
        if (!line.startsWith(u'\t') && !line.startsWith(u' ')) {
            ours = false;
            auto it = pidRe.globalMatch(line);
            while (it.hasNext())
                ours = ours || wanted.count(pid_t(it.next().captured(1).toInt()));
        } else if (ours) {
            const auto m = bytesRe.match(line);
            if (m.hasMatch())
                total += m.captured(1).toDouble() / 1048576.0;
        }
    }
    return total;
}

Sample sampleTree(pid_t root)
{
    static const double tick = double(sysconf(_SC_CLK_TCK));
    Sample s;
    const std::vector<pid_t> tree = processTree(root);
    s.receivedMiB = receivedMiB(tree);
    for (pid_t pid : tree) {
        const auto f = statFields(readProc(u"/proc/%1/stat"_s.arg(pid)));
        if (f.size() < 18)
            continue;
        // utime, stime, cutime, cstime (ended children), num_threads
        s.cpuS += (f[11].toLongLong() + f[12].toLongLong() + f[13].toLongLong() + f[14].toLongLong()) / tick;
        s.threads += f[17].toInt();
        s.hwmMiB += statusField(readProc(u"/proc/%1/status"_s.arg(pid)), "VmHWM:") / 1024.0;
        for (const QString& task : QDir(u"/proc/%1/task"_s.arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            s.wakeups += statusField(readProc(u"/proc/%1/task/%2/status"_s.arg(pid).arg(task)),
                                     "voluntary_ctxt_switches:");
    }
    return s;
}

void endTree(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    const auto tree = processTree(pid_t(p.processId()));
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        ::kill(*it, SIGTERM);
    if (!p.waitForFinished(5000)) {
        for (pid_t pid : tree)
            ::kill(pid, SIGKILL);
        p.waitForFinished(3000);
    }
}

// The virtual display all on-screen runs share.
struct VirtualDisplay
{
    QProcess xvfb;
    QString name;
    bool start(QString* error)
    {
        int n = 140;
        while (QFileInfo::exists(u"/tmp/.X11-unix/X%1"_s.arg(n)) || QFileInfo::exists(u"/tmp/.X%1-lock"_s.arg(n)))
            ++n;
        name = u":%1"_s.arg(n);
        endWithParent(xvfb);
        xvfb.setProcessChannelMode(QProcess::MergedChannels);
        xvfb.setStandardOutputFile(QProcess::nullDevice());
        xvfb.start(u"Xvfb"_s, {name, u"-screen"_s, u"0"_s, u"1280x720x24"_s, u"-nolisten"_s, u"tcp"_s});
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(u"/tmp/.X11-unix/X%1"_s.arg(n)) && t.elapsed() < 10000)
            waitMs(50);
        if (!QFileInfo::exists(u"/tmp/.X11-unix/X%1"_s.arg(n))) {
            *error = u"Xvfb did not start"_s;
            return false;
        }
        return true;
    }
    ~VirtualDisplay() { endTree(xvfb); }
};

// VLC refuses to run as root: as root, it runs as a system user made for it.
bool benchUser(uid_t* uid, gid_t* gid)
{
    if (::getuid() != 0) {
        *uid = ::getuid();
        *gid = ::getgid();
        return true;
    }
    if (!::getpwnam(BenchUser))
        QProcess::execute(u"useradd"_s, {u"--system"_s, u"--no-create-home"_s, u"--shell"_s,
                                         u"/usr/sbin/nologin"_s, QString::fromLatin1(BenchUser)});
    const passwd* pw = ::getpwnam(BenchUser);
    if (!pw)
        return false;
    *uid = pw->pw_uid;
    *gid = pw->pw_gid;
    return true;
}

enum class Player { Client, Vlc, Mpv, VlcRgb };
const char* playerName(Player p)
{
    switch (p) {
    case Player::Client:
        return "client";
    case Player::Vlc:
        return "vlc";
    case Player::Mpv:
        return "mpv";
    case Player::VlcRgb:
        return "vlc_rgb";
    }
    return "";
}

struct Setup
{
    QString clientConfig;
    QString streamUrl;
    QString display;
    QString peerHome;
    uid_t uid = 0;
    gid_t gid = 0;
    QString shotDir;
};

struct Figures
{
    std::vector<double> cpu, wakeups, threads, rss;
};

// One player on the stream for the window; false (with a reason) when it did not play.
bool runOnce(const Setup& setup, Player player, bool onScreen, Figures& out, QString* error,
             bool home = false)
{
    QProcess p;
    endWithParent(p);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(QDir(setup.shotDir).filePath(u"%1-%2.log"_s.arg(QString::fromLatin1(playerName(player)),
                                                                          onScreen ? u"screen"_s : u"headless"_s)));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, setup.display);
    QString program;
    QStringList args;
    switch (player) {
    case Player::Client:
        env.insert(u"QT_QPA_PLATFORM"_s, onScreen ? u"xcb"_s : u"offscreen"_s);
        for (const char* key : {"PELMATV_STORAGE_DATA_DIR", "PELMATV_STORAGE_DOCUMENTS_DIR", "PELMATV_STORAGE_CACHE_DIR"})
            env.remove(QString::fromLatin1(key));
        if (::getuid() == 0)
            env.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
        program = qEnvironmentVariable("BENCH_PLAYERS_CLIENT", QStringLiteral(PELMATV_CLIENT));
        args = {u"--config"_s, setup.clientConfig};
        if (!home)
            args += {u"--play"_s, u"101;2;Pelma One"_s};
        break;
    case Player::Vlc:
    case Player::VlcRgb:
    case Player::Mpv: {
        env.insert(u"HOME"_s, setup.peerHome);
        env.insert(u"XDG_RUNTIME_DIR"_s, setup.peerHome);
        QStringList cmd;
        if (player == Player::Vlc || player == Player::VlcRgb) {
            cmd = {u"vlc"_s, u"-I"_s, u"dummy"_s, u"--no-video-title-show"_s, u"--aout=adummy"_s,
                   onScreen ? u"--vout=xcb_x11"_s : u"--vout=vdummy"_s};
            if (player == Player::VlcRgb)
                cmd += u"--dummy-chroma=RV32"_s;
            cmd += setup.streamUrl;
        } else {
            cmd = {u"mpv"_s, u"--no-config"_s, u"--really-quiet"_s, u"--ao=null"_s,
                   onScreen ? u"--vo=x11"_s : u"--vo=null"_s, u"--geometry=1280x720+0+0"_s, setup.streamUrl};
        }
        if (::getuid() != setup.uid) {
            program = u"setpriv"_s;
            args = {u"--reuid=%1"_s.arg(setup.uid), u"--regid=%1"_s.arg(setup.gid), u"--clear-groups"_s};
            args += cmd;
        } else {
            program = cmd.takeFirst();
            args = cmd;
        }
        break;
    }
    }
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(5000)) {
        *error = u"%1 did not start"_s.arg(program);
        return false;
    }
    const pid_t pid = pid_t(p.processId());
    waitMs(WarmUpMs);
    const Sample a = sampleTree(pid);
    const int seconds = home ? HomeSeconds : envInt("BENCH_PLAYERS_SECONDS", 60);
    waitMs(seconds * 1000);
    const Sample b = sampleTree(pid);
    if (onScreen)
        QProcess::execute(u"import"_s, {u"-display"_s, setup.display, u"-window"_s, u"root"_s,
                                        QDir(setup.shotDir).filePath(u"%1%2.png"_s.arg(QString::fromLatin1(playerName(player)),
                                                                                      home ? u"-home"_s : QString()))});
    const bool running = p.state() == QProcess::Running;
    endTree(p);
    const double received = (b.receivedMiB - a.receivedMiB) * 1048576.0;
    if (!running || (!home && received < StreamBytesPerSecond * seconds / 5)) {
        *error = u"%1 did not play (%2 MiB received in the window%3)"_s.arg(QString::fromLatin1(playerName(player)))
                     .arg(received / 1048576.0, 0, 'f', 1)
                     .arg(running ? QString() : u", ended early"_s);
        return false;
    }
    out.cpu.push_back((b.cpuS - a.cpuS) * 60.0 / seconds);
    out.wakeups.push_back(double(b.wakeups - a.wakeups) / seconds);
    out.threads.push_back(b.threads);
    out.rss.push_back(b.hwmMiB);
    return true;
}

QString missingPlayers()
{
    for (const char* p : {"vlc", "mpv", "Xvfb", "setpriv", "import"})
        if (QProcess::execute(u"sh"_s, {u"-c"_s, u"command -v %1 >/dev/null"_s.arg(QString::fromLatin1(p))}) != 0)
            return u"%1 is missing (scripts/setup --players installs the comparison players)"_s.arg(QString::fromLatin1(p));
    return {};
}

} // namespace

static void BM_Players(benchmark::State& state)
{
    if (const QString why = missingPlayers(); !why.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    VirtualDisplay display;
    QString error;
    if (!display.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    RtmpPublisher pub;
    if (!pub.start(g_server->url(u"live/pelmaone"_s),
                   {u"-b:v"_s, u"4M"_s, u"-maxrate"_s, u"4M"_s, u"-bufsize"_s, u"4M"_s}, 50,
                   u"1280x720"_s, u"testsrc2"_s)) {
        state.SkipWithError("the publisher did not start");
        return;
    }
    StandinFixture standin;
    standin.server().setVariable(u"RTMP"_s, u"rtmp://127.0.0.1:%1"_s.arg(g_server->port()));
    QTemporaryDir dir;
    Setup setup;
    setup.display = display.name;
    setup.streamUrl = g_server->url(u"live/pelmaone"_s);
    setup.shotDir = QDir(QCoreApplication::applicationDirPath()).filePath(u"bench/players"_s);
    QDir().mkpath(setup.shotDir);
    if (!benchUser(&setup.uid, &setup.gid)) {
        state.SkipWithError("no unprivileged user for VLC");
        return;
    }
    // The peers' own folder, outside this run's private one, which their user cannot enter.
    QTemporaryDir peerDir(QDir::temp().filePath(u"bench_players-peer-XXXXXX"_s));
    setup.peerHome = peerDir.path();
    if (::chown(qPrintable(setup.peerHome), setup.uid, setup.gid) != 0) {
        state.SkipWithError("cannot hand the peers' home folder to their user");
        return;
    }
    setup.clientConfig = dir.filePath(u"pelmatv.ini"_s);
    QFile ini(setup.clientConfig);
    if (!ini.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no settings file");
        return;
    }
    const QByteArray d = dir.path().toUtf8();
    ini.write("[service]\ndomain=" + standin.baseUrl().toUtf8() + "\nbasic_user=kavro\nbasic_password=" +
              standin.password().toUtf8() + "\n[storage]\ndata_dir=" + d + "/data\ndocuments_dir=" + d +
              "/documents\ncache_dir=" + d + "/cache\n");
    ini.close();
    waitMs(2000); // the publisher's first keyframe is on the server

    const int rounds = envInt("BENCH_PLAYERS_ROUNDS", 3);
    std::map<std::pair<int, bool>, Figures> figures;
    const Player order[] = {Player::Client, Player::Vlc, Player::Mpv, Player::VlcRgb};
    const QString only = qEnvironmentVariable("BENCH_PLAYERS_ONLY");
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            for (bool onScreen : {true, false}) {
                // The RGB run of VLC's null output is headless only.
                const int players = onScreen ? 3 : 4;
                for (int i = 0; i < players; ++i) {
                    const Player pl = order[(i + r) % players];
                    if (!only.isEmpty() && only != QString::fromLatin1(playerName(pl)))
                        continue;
                    fprintf(stderr, "round %d: %s %s", r + 1, playerName(pl), onScreen ? "on screen" : "headless");
                    Figures& f = figures[{int(pl), onScreen}];
                    if (!runOnce(setup, pl, onScreen, f, &error)) {
                        state.SkipWithError(qPrintable(error));
                        return;
                    }
                    // Each run's own figures, to see how far the rounds spread.
                    fprintf(stderr, ": %.2f CPU s, %.0f wake-ups a second\n", f.cpu.back(), f.wakeups.back());
                }
            }
        }
    }
    Figures home;
    for (int r = 0; r < (only.isEmpty() ? rounds : 0); ++r) {
        fprintf(stderr, "round %d: client at the home screen\n", r + 1);
        if (!runOnce(setup, Player::Client, true, home, &error, true)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["client_home_cpu_pct"] = benchmeasure::median(home.cpu) / 60.0 * 100.0;
    state.counters["client_home_wakeups_per_s"] = benchmeasure::median(home.wakeups);
    state.counters["client_home_rss_MiB"] = benchmeasure::median(home.rss);
    auto med = [&](Player pl, bool screen, std::vector<double> Figures::*f) {
        return benchmeasure::median(figures[{int(pl), screen}].*f);
    };
    for (Player pl : {Player::Client, Player::Vlc, Player::Mpv}) {
        const std::string n = playerName(pl);
        state.counters[n + "_cpu_s_screen"] = med(pl, true, &Figures::cpu);
        state.counters[n + "_cpu_s_headless"] = med(pl, false, &Figures::cpu);
        state.counters[n + "_wakeups_per_s"] = med(pl, true, &Figures::wakeups);
        state.counters[n + "_threads"] = med(pl, true, &Figures::threads);
        state.counters[n + "_peak_rss_MiB"] = std::max(med(pl, true, &Figures::rss), med(pl, false, &Figures::rss));
    }
    state.counters["cpu_screen_vs_vlc"] = med(Player::Client, true, &Figures::cpu) / med(Player::Vlc, true, &Figures::cpu);
    state.counters["cpu_headless_vs_vlc"] =
        med(Player::Client, false, &Figures::cpu) / med(Player::Vlc, false, &Figures::cpu);
    state.counters["vlc_rgb_cpu_s_headless"] = med(Player::VlcRgb, false, &Figures::cpu);
    state.counters["cpu_headless_vs_vlc_rgb"] =
        med(Player::Client, false, &Figures::cpu) / med(Player::VlcRgb, false, &Figures::cpu);
    state.counters["wakeups_vs_vlc"] =
        med(Player::Client, true, &Figures::wakeups) / med(Player::Vlc, true, &Figures::wakeups);
    state.counters["rss_vs_mpv"] = state.counters["client_peak_rss_MiB"] / state.counters["mpv_peak_rss_MiB"];
    state.counters["window_s"] = envInt("BENCH_PLAYERS_SECONDS", 60);
    state.counters["rounds"] = rounds;
    state.counters["machine_load_1min"] = [] {
        return readProc(u"/proc/loadavg"_s).split(' ').value(0).toDouble();
    }();
}
BENCHMARK(BM_Players)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithNginx(argc, argv, g_server);
}
