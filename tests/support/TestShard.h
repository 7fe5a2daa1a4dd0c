// A data-driven test split over several CTest entries run side by side: PELMATV_TEST_SHARD
// ("k/n", set by pelma_add_test's SHARDS) gives this process every n-th row from the k-th,
// counted over all the rows its data functions add in order. Without it every row runs.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTest>
#include <QtGlobal>

#include <utility>

namespace TestShard {

// Call once for each row a data function would add; add it when this is true.
inline bool takes()
{
    static const auto shard = [] {
        const QByteArray v = qgetenv("PELMATV_TEST_SHARD");
        const int slash = v.indexOf('/');
        bool okK = false, okN = false;
        const int k = v.left(slash).toInt(&okK), n = v.mid(slash + 1).toInt(&okN);
        if (slash < 0 || !okK || !okN || n < 1 || k < 1 || k > n)
            return std::pair{1, 1};
        return std::pair{k, n};
    }();
    static int row = 0;
    return row++ % shard.second == shard.first - 1;
}

// True in init() when the current function has a data function that left this shard no row
// (QtTest would then run it without data): the caller skips it.
inline bool noRowsHere(const QObject* test)
{
    if (QTest::currentDataTag())
        return false;
    const QByteArray data = QByteArray(QTest::currentTestFunction()) + "_data()";
    return test->metaObject()->indexOfMethod(data.constData()) >= 0;
}

} // namespace TestShard
