// Set-up time of an RTMP connection against nginx on loopback: from connect() (TCP
// connect included) to the _result of createStream. Target: median under 10 ms.
#include "NginxRtmp.h"
#include "rtmp/NetConnection.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {
// Points to a local of main, set once the server has started and before the benchmarks run, so it
// must not be used after main returns.
NginxRtmp* g_nginx = nullptr;

void BM_ConnectToCreateStream(benchmark::State& state)
{
    std::vector<double> ms;
    const QVariantList args = {QStringLiteral("mob"),
                               QStringLiteral("apps"),
                               QStringLiteral("guest"),
                               QStringLiteral("1"),
                               0.0,
                               0.0,
                               QStringLiteral("tok")};
    for (auto _ : state) {
        NetConnection nc;
        QEventLoop loop;
        // Stays false on a refused connection, a stream id of 0 or a timeout, so all three end in
        // the same skip below.
        bool ok = false;
        nc.addEventListener(NetStatusEvent::NET_STATUS, [&](const Event& e) {
            // A status other than success ends the wait at once instead of running into the
            // timeout.
            if (static_cast<const NetStatusEvent&>(e).code() != NetStatusEvent::CONNECT_SUCCESS) {
                loop.quit();
                return;
            }
            nc.createStream(&loop, [&](quint32 id) {
                ok = id != 0;
                loop.quit();
            });
        });
        // Bounds the wait to five seconds; with the loop as context, the timer cannot fire into a
        // later iteration.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        const auto start = std::chrono::steady_clock::now();
        nc.connect(g_nginx->url(QStringLiteral("live")), args);
        loop.exec();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!ok) {
            state.SkipWithError("no createStream answer");
            break;
        }
        // Manual timing counts just this span, in seconds, so making the connection object and
        // closing it are left out.
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
        nc.close();
    }
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        // With all 50 samples this is index 25 of the sorted times, the upper of the two middle
        // ones.
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
    }
}
BENCHMARK(BM_ConnectToCreateStream)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Flags first: --help and a bad flag end the program before any server is started.
    benchmark::Initialize(&argc, argv);
    const QString missing = NginxRtmp::missing();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "skipped: %s\n", qPrintable(missing));
        // A missing prerequisite counts as a skip, not a failure; a server that fails to start
        // returns 1 below.
        return 0;
    }
    NginxRtmp nginx;
    QString error;
    if (!nginx.start(&error)) {
        std::fprintf(stderr, "nginx: %s\n", qPrintable(error));
        return 1;
    }
    g_nginx = &nginx;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
