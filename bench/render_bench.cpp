// The game window at 540 x 960 during a match the bot plays (the autoplay demo taps through the
// screens; levels end and the next ones load as in the game), frame after frame, with the HUD on
// screen: only frames in Gameplay count. Reported: frames per second of those frames (their count
// over their own time: the engine frame, drawing and showing), the cost of the median and of the
// slowest frame split into simulation (the session's hooks and the engine frame) and rendering
// (gathering, drawing and showing the picture), and the UI's share of the rendering: gathering
// its draw list (timed on a copy gathered after each frame, the same work the window does) plus
// building and drawing its quads (the renderer's UI pass, waited for on the device so that the
// rasterising counts where it happens). `./dev bench` runs it on Mesa's software renderer under
// Xvfb. Target: at least 60 frames per second, with the simulation under 5 % of the frame.
#include "app/GameOptions.h"
#include "app/MatchProbe.h"
#include "app/PlaySession.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/UiDrawList.h"
#include "platform/native/NativeLoop.h"
#include "platform/native/NativeWindow.h"
#include "render/gl/GlRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Costs {
    double simulation = 0, render = 0;
    double uiGather = 0, uiDraw = 0; // parts of the UI's cost (gathered apart from the render)
    double total() const { return simulation + render; }
    double ui() const { return uiGather + uiDraw; }
};

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

/// Times the renderer's UI pass, from the end of the scene pass to the end of the UI pass, each
/// waited for on the device (the software renderer rasterises when it is flushed).
class UiPassTimer {
public:
    explicit UiPassTimer(discturf::render::SceneRenderer& renderer) {
        finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        renderer.onPassDone = [this](discturf::render::SceneRenderer::Pass pass) {
            if (finish_) finish_();
            if (pass == discturf::render::SceneRenderer::Pass::Scene)
                sceneDone_ = Clock::now();
            else
                micros_ += MicrosSince(sceneDone_);
        };
    }
    /// The UI pass's time since the last call.
    double Take() { return std::exchange(micros_, 0.0); }

private:
    void (*finish_)() = nullptr;
    Clock::time_point sceneDone_;
    double micros_ = 0;
};

void SetCounters(benchmark::State& state, std::vector<Costs> frames) {
    const auto slowestAt = std::max_element(
        frames.begin(), frames.end(), [](const Costs& a, const Costs& b) { return a.total() < b.total(); });
    state.counters["slowest_frame"] = static_cast<double>(slowestAt - frames.begin());
    std::sort(frames.begin(), frames.end(),
              [](const Costs& a, const Costs& b) { return a.total() < b.total(); });
    const Costs& median = frames[frames.size() / 2];
    const Costs& slowest = frames.back();
    double simulation = 0, render = 0, gather = 0, draw = 0;
    for (const Costs& c : frames) {
        simulation += c.simulation;
        render += c.render;
        gather += c.uiGather;
        draw += c.uiDraw;
    }
    const double total = simulation + render;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["fps"] = total > 0 ? static_cast<double>(frames.size()) / (total / 1e6) : 0;
    state.counters["median_sim_us"] = median.simulation;
    state.counters["median_render_us"] = median.render;
    state.counters["median_ui_us"] = median.ui();
    state.counters["slowest_sim_us"] = slowest.simulation;
    state.counters["slowest_render_us"] = slowest.render;
    state.counters["median_sim_share_pct"] = 100.0 * median.simulation / median.total();
    state.counters["sim_share_pct"] = total > 0 ? 100.0 * simulation / total : 0;
    const double n = static_cast<double>(frames.size());
    state.counters["ui_gather_us"] = gather / n;
    state.counters["ui_draw_us"] = draw / n;
    // The UI against the whole render (the gathering of the copy stands for the one in it).
    state.counters["ui_render_share_pct"] = render > 0 ? 100.0 * (gather + draw) / render : 0;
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

    UiPassTimer uiPass(renderer.scene());
    engine::ui::UiDrawList uiCopy;

    std::vector<Costs> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        discturf::platform::FrameTiming timing;
        // Every frame is 1/60 s of game time, so each run plays the same match whatever its speed.
        if (loop.Frame(discturf::platform::GameClock::StepPerFrame, &timing) !=
            discturf::platform::NativeLoop::FrameResult::Ran)
            continue;
        const auto shown = Clock::now();
        loop.Show();
        timing.render += MicrosSince(shown);
        const double uiDraw = uiPass.Take();
        // The menus before the first match and between levels are not the HUD: not counted.
        if (discturf::MatchProbe::State() != GameStates::Gameplay) continue;
        const auto gathered = Clock::now();
        uiCopy.Gather();
        benchmark::DoNotOptimize(uiCopy.quads().data());
        frames.push_back({timing.simulation, timing.render, MicrosSince(gathered), uiDraw});
    }
    if (frames.empty())
        state.SkipWithError("no frame in Gameplay");
    else
        SetCounters(state, std::move(frames));
}

// Forty seconds of game time: the demo's start on the menu, several levels and their reloads.
BENCHMARK(BM_AutoplayedMatchInTheWindow)->Iterations(2400)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
