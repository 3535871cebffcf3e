// Whole simulated matches, as `discturf-sim match` plays them (scene set-up, bot, AI, invariant
// checks): how many game seconds pass per wall-clock second on one core. The counter
// game_seconds_per_second is the multiple of real time; the target is at least 1000. The direct
// mode is also played on an arena four times as long and as wide (assets/arena_28x48.json).
//
// The program counts heap allocations (operator new is replaced below). BM_SteadyFrameAllocations
// plays the same matches untimed and reports the allocations per frame once the first second of
// play has passed; the goal is none. To see where one comes from, break on
// SteadyFrameAllocation under a debugger.
#include "app/ArenaData.h"
#include "app/MatchProbe.h"
#include "app/MatchRunner.h"
#include "framework/data/DataReader.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

using discturf::ArenaData;
using discturf::MatchOptions;
using discturf::MatchOutcome;
using discturf::MatchProbe;
using discturf::MatchResult;
using discturf::MatchRunner;

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<bool> countingSteadyFrames{false};

} // namespace

/// Called for every allocation made while a steady frame is watched: a place for a breakpoint.
extern "C" [[gnu::noinline]] void SteadyFrameAllocation(std::size_t size) {
    benchmark::DoNotOptimize(size);
}

namespace {

// Out of line, so that the compiler does not pair a new it sees with a free it sees.
[[gnu::noinline]] void* Allocate(std::size_t size, std::size_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (countingSteadyFrames.load(std::memory_order_relaxed)) SteadyFrameAllocation(size);
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}

[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return operator new(size, a);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}

namespace {

constexpr long FramesPerSecond = 60;

std::optional<ArenaData> LargeArena() {
    return ArenaData::LoadFromFile(VeskGames::DataReader::AssetPath("arena_28x48.json"));
}

MatchRunner MakeRunner(const MatchOptions& options, const std::optional<ArenaData>& arena) {
    MatchRunner runner(options, MatchRunner::InputFor(options));
    if (arena) runner.UseArena(*arena);
    return runner;
}

void WholeMatch(benchmark::State& state, bool directMode, std::optional<ArenaData> arena = std::nullopt) {
    MatchOptions options;
    options.directMode = directMode;
    double gameSeconds = 0;
    std::uint64_t round = 0;
    const std::uint64_t allocationsBefore = allocations.load();
    long frames = 0;
    int timeouts = 0;
    for (auto _ : state) {
        // The same eight matches in turn, so runs compare.
        options.seed = 1 + round++ % 8;
        const MatchResult result = MakeRunner(options, arena).Run();
        // A bench of a broken match is void.
        if (result.outcome == MatchOutcome::Failed) {
            std::fprintf(stderr, "match_bench: seed %llu failed: %s\n",
                         static_cast<unsigned long long>(options.seed), result.failure.c_str());
            std::abort();
        }
        benchmark::DoNotOptimize(result.gridHash);
        gameSeconds += result.seconds;
        timeouts += result.outcome == MatchOutcome::Timeout;
        frames += result.frames;
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    // Everything a match allocates, its scene's set-up included, over its frames of play.
    state.counters["timeouts"] = timeouts;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(frames);
}

void BM_WholeMatchRegularMode(benchmark::State& state) {
    WholeMatch(state, false);
}
void BM_WholeMatchDirectMode(benchmark::State& state) {
    WholeMatch(state, true);
}
void BM_WholeMatchDirectModeArena28x48(benchmark::State& state) {
    WholeMatch(state, true, LargeArena());
}

// The allocations of the frames of play after the first second, over the same eight matches.
void SteadyFrameAllocations(benchmark::State& state, bool directMode, std::optional<ArenaData> arena) {
    MatchOptions options;
    options.directMode = directMode;
    std::uint64_t steadyAllocations = 0;
    long steadyFrames = 0, framesWithAllocations = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            options.seed = seed;
            MatchRunner runner = MakeRunner(options, arena);
            std::optional<long> playFrom;
            std::uint64_t last = 0;
            runner.CheckFrames([&](long frame, std::uint64_t) -> std::optional<std::string> {
                countingSteadyFrames = false;
                const std::uint64_t now = allocations.load();
                if (playFrom && frame > *playFrom + FramesPerSecond &&
                    MatchProbe::State() == GameStates::Gameplay) {
                    ++steadyFrames;
                    steadyAllocations += now - last;
                    framesWithAllocations += now != last;
                }
                if (!playFrom && MatchProbe::State() == GameStates::Gameplay) playFrom = frame;
                countingSteadyFrames = playFrom && frame >= *playFrom + FramesPerSecond &&
                                       MatchProbe::State() == GameStates::Gameplay;
                last = allocations.load();
                return std::nullopt;
            });
            benchmark::DoNotOptimize(runner.Run().gridHash);
            countingSteadyFrames = false;
        }
    }
    state.counters["steady_allocations_per_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
    state.counters["steady_frames_with_allocations"] =
        static_cast<double>(framesWithAllocations) / static_cast<double>(steadyFrames);
}

void BM_SteadyFrameAllocationsRegularMode(benchmark::State& state) {
    SteadyFrameAllocations(state, false, std::nullopt);
}
void BM_SteadyFrameAllocationsDirectMode(benchmark::State& state) {
    SteadyFrameAllocations(state, true, std::nullopt);
}

BENCHMARK(BM_WholeMatchRegularMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);
BENCHMARK(BM_WholeMatchDirectMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);
BENCHMARK(BM_WholeMatchDirectModeArena28x48)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);
BENCHMARK(BM_SteadyFrameAllocationsRegularMode)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SteadyFrameAllocationsDirectMode)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
