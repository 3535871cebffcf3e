// Whole simulated matches, as `discturf-sim match` plays them (scene set-up, bot, AI, invariant
// checks): how many game seconds pass per wall-clock second on one core. The counter
// game_seconds_per_second is the multiple of real time; the target is at least 1000.
#include "app/MatchRunner.h"

#include <benchmark/benchmark.h>

namespace {

void WholeMatch(benchmark::State& state, bool directMode) {
    MatchOptions options;
    options.directMode = directMode;
    double gameSeconds = 0;
    std::uint64_t round = 0;
    for (auto _ : state) {
        // The same eight matches in turn, so runs compare.
        options.seed = 1 + round++ % 8;
        const MatchResult result = MatchRunner(options, MatchRunner::InputFor(options)).Run();
        benchmark::DoNotOptimize(result.gridHash);
        gameSeconds += result.seconds;
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_WholeMatchRegularMode(benchmark::State& state) {
    WholeMatch(state, false);
}
void BM_WholeMatchDirectMode(benchmark::State& state) {
    WholeMatch(state, true);
}

BENCHMARK(BM_WholeMatchRegularMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);
BENCHMARK(BM_WholeMatchDirectMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);

} // namespace

BENCHMARK_MAIN();
