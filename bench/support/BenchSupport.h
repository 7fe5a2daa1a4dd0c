#pragma once

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace BenchSupport {

// The machine is shared: the fastest repetition is the figure least disturbed by others.
inline double fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// Runs the event loop for ms, asleep between events: a polling wait would take a core beside
// what is measured.
inline void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Offscreen (unless a platform is set), the client's stored state in `home`.
inline void useOwnHome(const QTemporaryDir& home)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* key : {"PELMATV_STORAGE_DATA_DIR", "PELMATV_STORAGE_DOCUMENTS_DIR",
                            "PELMATV_STORAGE_CACHE_DIR"})
        qputenv(key, home.filePath(QString::fromLatin1(key)).toUtf8());
}

// Runs the benchmarks the flags chose (after benchmark::Initialize).
inline int runSpecified()
{
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the benchmarks offscreen, the client's stored state in a folder of the run's own.
inline int runWithOwnHome(int argc, char** argv)
{
    QTemporaryDir home;
    useOwnHome(home);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runSpecified();
}

} // namespace BenchSupport
