#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// The machine is shared: the fastest repetition is the figure least disturbed by others.
inline double fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// Runs the program's benchmarks; the caller has made its application object.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
