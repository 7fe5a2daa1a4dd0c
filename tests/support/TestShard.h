// A data-driven test split over several CTest entries run side by side: PELMATV_TEST_SHARD
// ("k/n", set by pelma_add_test's SHARDS) gives this process every n-th row from the k-th.
// Without it every row runs.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace TestShard {

inline bool takes(int row)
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
    return row % shard.second == shard.first - 1;
}

} // namespace TestShard
