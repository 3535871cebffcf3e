// The game window at 540 x 960 during a match the bot plays (levels end and the next ones load
// as in the game), frame after frame in real time: frames per second of real time, and the cost
// of the median and of the slowest frame split into simulation (the session's hooks and the
// engine frame) and rendering (gathering, drawing and showing the picture). `./dev bench` runs
// it on Mesa's software renderer under Xvfb. Target: at least 60 frames per second, with the
// simulation under 5 % of the frame.
#include "app/GameOptions.h"
#include "app/PlaySession.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/native/NativeLoop.h"
#include "platform/native/NativeWindow.h"
#include "render/gl/GlRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

struct Costs {
    double simulation = 0, render = 0;
    double total() const { return simulation + render; }
};

void SetCounters(benchmark::State& state, std::vector<Costs> frames, double seconds) {
    const auto slowestAt = std::max_element(
        frames.begin(), frames.end(), [](const Costs& a, const Costs& b) { return a.total() < b.total(); });
    state.counters["slowest_frame"] = static_cast<double>(slowestAt - frames.begin());
    std::sort(frames.begin(), frames.end(),
              [](const Costs& a, const Costs& b) { return a.total() < b.total(); });
    const Costs& median = frames[frames.size() / 2];
    const Costs& slowest = frames.back();
    double simulation = 0, total = 0;
    for (const Costs& c : frames) {
        simulation += c.simulation;
        total += c.total();
    }
    state.counters["fps"] = static_cast<double>(frames.size()) / seconds;
    state.counters["median_sim_us"] = median.simulation;
    state.counters["median_render_us"] = median.render;
    state.counters["slowest_sim_us"] = slowest.simulation;
    state.counters["slowest_render_us"] = slowest.render;
    state.counters["median_sim_share_pct"] = 100.0 * median.simulation / median.total();
    state.counters["sim_share_pct"] = total > 0 ? 100.0 * simulation / total : 0;
}

void BM_AutoplayedMatchInTheWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run it under xvfb-run (./dev bench does)");
        return;
    }
    engine::RuntimeScope runtime;
    engine::Log::SetMinimumType(engine::LogType::Warning);
    discturf::platform::NativeWindow window;
    discturf::render::GlRenderer renderer;
    std::string error;
    if (!window.Open("Disc Turf bench", 540, 960, false, error) || !renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0); // measure what the frame costs, not the display's refresh
    discturf::GameOptions options;
    options.autoplay = true;
    options.seed = 8;
    discturf::PlaySession session(options);
    if (!session.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    discturf::platform::NativeLoop loop(window, *runtime, renderer);
    loop.beforeFrame = [&session] { session.BeforeFrame(); };
    loop.afterFrame = [&session] { session.AfterFrame(); };

    std::vector<Costs> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        discturf::platform::FrameTiming timing;
        // Every frame is 1/60 s of game time, so each run plays the same match whatever its speed.
        if (loop.Frame(discturf::platform::GameClock::StepPerFrame, &timing) !=
            discturf::platform::NativeLoop::FrameResult::Ran)
            continue;
        const auto shown = std::chrono::steady_clock::now();
        loop.Show();
        timing.render +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - shown).count();
        frames.push_back({timing.simulation, timing.render});
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!frames.empty()) SetCounters(state, std::move(frames), seconds);
}

// Half a minute of game time: the start, several levels and their reloads.
BENCHMARK(BM_AutoplayedMatchInTheWindow)->Iterations(1800)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
