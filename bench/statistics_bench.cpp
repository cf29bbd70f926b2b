// Each statistic at counts 2, 10 and 100, so that a change that slows one
// of them shows.
#include "statistics.h"

#include <benchmark/benchmark.h>

namespace {

// The same mixed-order sample for every run: the sorts see no sorted input.
const float *Sample()
{
    static float values[100];
    for (int i = 0; i < 100; ++i)
        values[i] = static_cast<float>((i * 73) % 100) * 1.25f - 40.5f;
    return values;
}

template <typename Result, Result (*Statistic)(const float *, std::int16_t)>
void Run(benchmark::State &state)
{
    const float *values = Sample();
    const auto max = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Statistic(values, max));
}

}  // namespace

#define STATS_BENCHMARK(result, function) \
    BENCHMARK_TEMPLATE(Run, result, function)->Name(#function)->Arg(2)->Arg(10)->Arg(100)

STATS_BENCHMARK(float, CalculateMean);
STATS_BENCHMARK(float, CalculateVariane);
STATS_BENCHMARK(float, CalculateSampleVariane);
STATS_BENCHMARK(float, GetStandardDeviation);
STATS_BENCHMARK(float, GetSampleStandardDeviation);
STATS_BENCHMARK(float, CalculateMedian);
STATS_BENCHMARK(const char *, CalculateRange);
STATS_BENCHMARK(const char *, CalculateMode);

BENCHMARK_MAIN();
