#include "foundation/util/ParallelWork.h"

#include <QThreadPool>
#include <atomic>
#include <latch>

namespace {

// A pool of its own: a long task of another user cannot hold the work up.
QThreadPool& pool()
{
    static QThreadPool* threads = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 3));
        return p;
    }();
    return *threads;
}

} // namespace

void ParallelWork::forEach(qsizetype count, const std::function<void(qsizetype)>& work)
{
    if (count <= 0)
        return;
    // Work given from a helper is done where it is given: helpers never wait for each other.
    const int helpers = pool().contains(QThread::currentThread())
                            ? 0
                            : int(qMin<qsizetype>(pool().maxThreadCount(), count - 1));
    if (helpers <= 0) {
        for (qsizetype i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<qsizetype> next{0};
    const auto run = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            work(i);
    };
    std::latch done(helpers);
    for (int h = 0; h < helpers; ++h)
        pool().start([&] {
            run();
            done.count_down();
        });
    run();
    done.wait();
}
