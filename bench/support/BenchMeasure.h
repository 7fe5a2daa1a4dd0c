#pragma once

#include "ResidentMemory.h"

#include <sys/resource.h>

#include <algorithm>
#include <vector>

// Figures the benchmarks take of themselves: medians, CPU time and resident memory.
namespace benchmeasure {

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// RUSAGE_SELF or RUSAGE_CHILDREN (children that ended), user and system, in seconds.
inline double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Voluntary context switches over all threads (the times the process went to sleep and was
// woken): RUSAGE_SELF or RUSAGE_CHILDREN.
inline long wakeups(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_nvcsw;
}

inline double rssMiB()
{
    return residentKb() / 1024.0;
}

} // namespace benchmeasure
