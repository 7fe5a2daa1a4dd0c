#include "BenchSupport.h"
#include "StandinFixture.h"
#include "foundation/services/Config.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

// From the client's process start to its root container shown ("start-up: Accepted" in its
// trace, written as the container is shown; its first paint follows in the same turn and is
// left out), against the stand-in on loopback, on a first start (nothing stored). The trace
// lines are stamped as they arrive, to show where the time goes: the process up to its first
// line, the start delay, the edition's answer and the root container's making. The figures
// are those of the median of five starts, with the fastest and slowest beside them.

namespace {

struct Run
{
    double firstLine = -1;  // the first trace line: the program loaded, the application made
    double waiting = -1;    // "start-up: Authenticating": the start delay is over
    double requested = -1;  // the stand-in has the edition request
    double accepted = -1;   // "start-up: Accepted": the root container shown
};

Run startOnce(StandinFixture& standin, const QString& config)
{
    Run run;
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Each start is a first start: its folders are the ones its settings file names.
    for (const QString& key : {QStringLiteral("PELMATV_STORAGE_DATA_DIR"),
                               QStringLiteral("PELMATV_STORAGE_DOCUMENTS_DIR"),
                               QStringLiteral("PELMATV_STORAGE_CACHE_DIR")})
        env.remove(key);
    client.setProcessEnvironment(env);
    QElapsedTimer clock;
    QObject::connect(&standin.server(), &StandinServer::requestReceived, &client,
                     [&](const QString& path) {
                         if (path.endsWith(QLatin1String("apps/auth")) && run.requested < 0)
                             run.requested = clock.nsecsElapsed() / 1e6;
                     });
    QByteArray pending;
    QObject::connect(&client, &QProcess::readyReadStandardError, [&] {
        pending += client.readAllStandardError();
        const double now = clock.nsecsElapsed() / 1e6;
        if (run.firstLine < 0 && pending.contains('\n'))
            run.firstLine = now;
        if (run.waiting < 0 && pending.contains("start-up: Authenticating"))
            run.waiting = now;
        if (run.accepted < 0 && pending.contains("start-up: Accepted"))
            run.accepted = now;
        const qsizetype end = pending.lastIndexOf('\n');
        if (end >= 0)
            pending.remove(0, end + 1); // a line's start waits for its end
    });
    clock.start();
    client.start(QStringLiteral(PELMATV_CLIENT), {QStringLiteral("--config"), config});
    QElapsedTimer limit;
    limit.start();
    while (run.accepted < 0 && limit.elapsed() < 20000 && client.state() != QProcess::NotRunning)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    client.kill();
    client.waitForFinished(5000);
    QObject::disconnect(&standin.server(), nullptr, &client, nullptr);
    return run;
}

// One request to the stand-in and its answer, from this process.
double roundTrip(StandinFixture& standin)
{
    QNetworkAccessManager network;
    QElapsedTimer t;
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        t.start();
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(standin.baseUrl() + QStringLiteral("/ping"))));
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        best = std::min(best, t.nsecsElapsed() / 1e6);
        reply->deleteLater();
    }
    return best;
}

} // namespace

static void BM_StartUp(benchmark::State& state)
{
    StandinFixture standin(QStringLiteral(PELMATV_STANDIN_FIXTURES));
    std::vector<Run> runs;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("pelmatv.ini"));
        QFile ini(config);
        if (!ini.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no settings file");
            break;
        }
        const QByteArray base = standin.baseUrl().toUtf8();
        ini.write("[service]\ndomain=" + base + "\nbasic_user=kavro\nbasic_password=" +
                  standin.password().toUtf8() + "\n[storage]\ndata_dir=" + dir.path().toUtf8() +
                  "/data\ndocuments_dir=" + dir.path().toUtf8() + "/documents\ncache_dir=" +
                  dir.path().toUtf8() + "/cache\n");
        ini.close();
        const Run run = startOnce(standin, config);
        if (run.accepted < 0) {
            state.SkipWithError("the client did not reach its root container");
            break;
        }
        runs.push_back(run);
    }
    if (runs.empty())
        return;
    // The median start, with the spread of the five: the fastest alone flatters on a busy
    // machine and hides a slow start.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.accepted < b.accepted; });
    const Run best = runs[runs.size() / 2];
    const double trip = roundTrip(standin);
    state.counters["startup_ms"] = best.accepted;
    state.counters["startup_min_ms"] = runs.front().accepted;
    state.counters["startup_max_ms"] = runs.back().accepted;
    state.counters["goal_ms"] = Config::START_DELAY_MS + trip + 300;
    state.counters["round_trip_ms"] = trip;
    state.counters["to_first_trace_ms"] = best.firstLine;
    state.counters["start_delay_end_ms"] = best.waiting;
    state.counters["request_seen_ms"] = best.requested;
    state.counters["after_delay_ms"] = best.accepted - best.waiting;
    state.counters["before_delay_ms"] = best.waiting - Config::START_DELAY_MS;
}
BENCHMARK(BM_StartUp)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithOwnHome(argc, argv);
}
