#include "MenuAnswer.h"
#include "foundation/model/Menu.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <benchmark/benchmark.h>

// The machine is shared: the fastest repetition is the figure least disturbed by others.
static double fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

static void decodeJson(benchmark::State& state, bool varied)
{
    const QByteArray text = BenchMenu::menuAnswer(varied);
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(doc);
        // Freeing is neither decoding nor building: both benchmarks leave it out.
        state.PauseTiming();
        doc = QJsonDocument();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// Every product of one shape: the best case for the kept layouts.
static void BM_DecodeJson(benchmark::State& state)
{
    decodeJson(state, false);
}
BENCHMARK(BM_DecodeJson)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
// Three members left out of each product: the shapes real answers have.
static void BM_DecodeJsonVaried(benchmark::State& state)
{
    decodeJson(state, true);
}
BENCHMARK(BM_DecodeJsonVaried)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// Records are built from the answer just decoded, as a service does; the decoding and the
// freeing are left out of the time.
static void buildRecords(benchmark::State& state, bool varied)
{
    const QByteArray text = BenchMenu::menuAnswer(varied);
    for (auto _ : state) {
        state.PauseTiming();
        QJsonObject answer = QJsonDocument::fromJson(text).object();
        state.ResumeTiming();
        auto menu = std::make_shared<Menu>(answer);
        benchmark::DoNotOptimize(menu);
        state.PauseTiming();
        if (menu->contentList.value()->size() != 200)
            state.SkipWithError("wrong tree");
        menu.reset();
        answer = QJsonObject();
        state.ResumeTiming();
    }
}

static void BM_BuildRecords(benchmark::State& state)
{
    buildRecords(state, false);
}
BENCHMARK(BM_BuildRecords)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
static void BM_BuildRecordsVaried(benchmark::State& state)
{
    buildRecords(state, true);
}
BENCHMARK(BM_BuildRecordsVaried)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

BENCHMARK_MAIN();
