// Resident memory over a long run, to show it stays flat. Two soaks:
//   SoakMatches     whole simulated matches one after another in one process, each in a runtime of
//                   its own, as `discturf-sim batch` plays them;
//   SoakOneRun      levels one after another in one runtime, as the window plays them with
//                   --autoplay: the bot plays, each level end loads the next level.
// Each reports resident memory in MB after the first 100 matches (rss_mb_at_100) and at the end
// (rss_mb_at_end). The number of matches is --soak_matches=N (default 10000); a quick run:
//   build/release/bench_soak_bench --soak_matches=300
#include "app/GameOptions.h"
#include "app/MatchProbe.h"
#include "app/MatchRunner.h"
#include "app/PlaySession.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/flow/GameManager.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using discturf::GameOptions;
using discturf::MatchOptions;
using discturf::MatchProbe;
using discturf::MatchResult;
using discturf::MatchRunner;
using discturf::PlaySession;

namespace {

constexpr long DefaultMatches = 10000;
constexpr long EarlyMatches = 100;
/// Frames a level of the one-run soak may last before it is ended as lost, so that a stalled
/// match cannot hold the soak up (five minutes of game time, the simulator's own limit).
constexpr long MaxFramesPerLevel = 300 * 60;

long soakMatches = DefaultMatches;

/// Resident set size of this process in MB.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Plays `count` matches through playOne(index) and records the memory counters.
void Soak(benchmark::State& state, const std::function<void(long)>& playOne) {
    for (auto _ : state) {
        double early = 0;
        for (long i = 0; i < soakMatches; ++i) {
            playOne(i);
            if (i + 1 == std::min(EarlyMatches, soakMatches)) early = ResidentMegabytes();
        }
        state.counters["matches"] = static_cast<double>(soakMatches);
        state.counters["rss_mb_at_100"] = early;
        state.counters["rss_mb_at_end"] = ResidentMegabytes();
        state.counters["rss_growth_mb"] = ResidentMegabytes() - early;
    }
}

void BM_SoakMatches(benchmark::State& state) {
    Soak(state, [](long i) {
        MatchOptions options;
        options.seed = 1 + static_cast<std::uint64_t>(i);
        options.directMode = i % 2 == 1;
        const MatchResult result = MatchRunner(options, MatchRunner::InputFor(options)).Run();
        benchmark::DoNotOptimize(result.gridHash);
    });
}

void BM_SoakOneRun(benchmark::State& state) {
    engine::Runtime runtime;
    // The game's console lines of thousands of levels are not what is measured.
    engine::Log::SetSink([](engine::LogType, const std::string&) {});
    std::string error;
    auto options = GameOptions::Parse({"--autoplay", "--seed", "1"}, error);
    PlaySession session(*options);
    if (!session.Start(error)) {
        state.SkipWithError(("the session did not start: " + error).c_str());
        return;
    }
    auto frame = [&] {
        session.BeforeFrame();
        runtime.Step();
        session.AfterFrame();
    };
    Soak(state, [&](long) {
        GameManager* level = nullptr;
        // Until this level is played and the next one has started.
        for (long f = 0;; ++f) {
            frame();
            GameManager* current = GameManager::CurrentInstance();
            if (!level && MatchProbe::State() == GameStates::Gameplay) level = current;
            if (level && current != level && MatchProbe::State() == GameStates::Gameplay) break;
            if (level && current == level && f == MaxFramesPerLevel) level->GameOver();
        }
    });
}

BENCHMARK(BM_SoakMatches)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SoakOneRun)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

/// Takes --soak_matches=N out of the arguments.
void ReadSoakFlag(int& argc, char** argv) {
    const char* flag = "--soak_matches=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            soakMatches = std::max(1L, std::atol(argv[i] + std::strlen(flag)));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char** argv) {
    ReadSoakFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
