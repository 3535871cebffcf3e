// The UI's cost per frame, headless, in the real game scene with every screen built: the autoplay
// demo (the window's --autoplay) taps through the screens and the match bot plays each match, so
// in Gameplay the share bar re-targets, the percent texts float and the currency counts. Each
// frame is split into what the UI costs:
//   layout_us   laying out every root canvas (what a root canvas does in its LateUpdate)
//   tweens_us   the tweens' update in the frame's tween phase (the screens' fades, the HUD's
//               animations and whatever else tweens)
//   raycast_us  hit testing at a few points, as touches beginning there would
//   gather_us   gathering the UI draw list, as the window does before drawing
// each also as a share of a 60 Hz frame (16.67 ms), with ui_share_pct the sum of the four. The
// target is under 1 % in total. The benchmark's time column is that sum per frame.
// BM_UiEveryScreenShown shows every screen at once (main menu, HUD, level end screens, the
// loading overlay) to bound the worst case.
#include "app/GameOptions.h"
#include "app/MatchProbe.h"
#include "app/PlaySession.h"
#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInput.h"
#include "ui/BaseUIHandler.h"
#include "ui/UIManager.h"
#include "ui/screens/LoadingUIHandler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FrameMicros = 1e6 / 60.0;
constexpr engine::Vector2 Screen{1080, 1920};
// Where touches begin: the share bar and the currency panel at the top, the arena in the middle,
// the bottom of the screen where the menus' buttons sit.
constexpr engine::Vector2 TouchPoints[] = {{540, 1840}, {960, 1840}, {540, 960},
                                           {300, 700},  {540, 250},  {540, 60}};

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct UiCosts {
    double layout = 0, tweens = 0, raycast = 0, gather = 0;
    double total() const { return layout + tweens + raycast + gather; }
};

/// The game as the window's autoplay plays it, without a window, on the headless screen.
class AutoplayedGame {
public:
    AutoplayedGame() : session_(Options()) {
        engine::Log::SetMinimumType(engine::LogType::Warning);
        // The tween manager's update is bracketed by two hooks of the same phase: one added
        // before the manager adds its own, one after.
        engine::FrameHooks& hooks = runtime_->Get<engine::FrameHooks>();
        hooks.Add(engine::FramePhase::Tweens, [this] { tweensStart_ = Clock::now(); });
        runtime_->Get<engine::TweenManager>();
        hooks.Add(engine::FramePhase::Tweens, [this] { tweenMicros_ += MicrosSince(tweensStart_); });
    }

    bool Start(std::string& error) {
        if (!session_.Start(error)) return false;
        session_.SetDeviceScreen(Screen, discturf::PlaySession::RecordingDpi);
        return true;
    }

    /// One 1/60 s frame with the demo's and the bot's touches; the tweens' share in micros.
    double Frame() {
        tweenMicros_ = 0;
        session_.BeforeFrame();
        runtime_->Step();
        session_.AfterFrame();
        return tweenMicros_;
    }

    /// Frames until the game is in state (at most seconds of game time); false if it never was.
    bool RunUntil(GameStates state, double seconds) {
        for (long frames = static_cast<long>(seconds * 60); frames > 0; --frames) {
            if (discturf::MatchProbe::State() == state) return true;
            Frame();
        }
        return discturf::MatchProbe::State() == state;
    }

private:
    static discturf::GameOptions Options() {
        discturf::GameOptions options;
        options.autoplay = true;
        options.seed = 8;
        return options;
    }

    engine::RuntimeScope runtime_;
    discturf::PlaySession session_;
    Clock::time_point tweensStart_;
    double tweenMicros_ = 0;
};

/// Every screen and the loading overlay, shown at once; shown again when the game hides one.
void ShowEveryScreen() {
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    std::vector<VeskGames::BaseUIHandler*> screens;
    for (const auto& ui : manager->uis)
        if (ui) screens.push_back(ui.get());
    if (manager->loadingUi) screens.push_back(manager->loadingUi.get());
    for (VeskGames::BaseUIHandler* screen : screens)
        if (!screen->gameObject().activeSelf() || !screen->HasAppeared()) screen->Appear(0, true);
}

UiCosts MeasureFrame(AutoplayedGame& game, engine::ui::UiDrawList& drawList, int& hits) {
    UiCosts c;
    c.tweens = game.Frame();

    auto start = Clock::now();
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::RootCanvases())
        canvas->UpdateLayout();
    c.layout = MicrosSince(start);

    start = Clock::now();
    for (engine::Vector2 point : TouchPoints)
        hits += engine::ui::UiInput::Raycast(point) != nullptr;
    c.raycast = MicrosSince(start);

    start = Clock::now();
    drawList.Gather();
    c.gather = MicrosSince(start);
    benchmark::DoNotOptimize(drawList.quads().data());
    return c;
}

void SetCounters(benchmark::State& state, const UiCosts& sum, long frames, double quads, int hits) {
    const double n = static_cast<double>(frames);
    const auto put = [&](const char* name, double micros) {
        state.counters[std::string(name) + "_us"] = micros / n;
        state.counters[std::string(name) + "_pct"] = 100.0 * micros / n / FrameMicros;
    };
    put("layout", sum.layout);
    put("tweens", sum.tweens);
    put("raycast", sum.raycast);
    put("gather", sum.gather);
    state.counters["ui_us"] = sum.total() / n;
    state.counters["ui_share_pct"] = 100.0 * sum.total() / n / FrameMicros;
    state.counters["quads"] = quads / n;
    state.counters["raycast_hits"] = static_cast<double>(hits) / n;
}

void RunUiFrames(benchmark::State& state, bool everyScreen) {
    AutoplayedGame game;
    std::string error;
    if (!game.Start(error) || !game.RunUntil(GameStates::Gameplay, 60)) {
        state.SkipWithError(error.empty() ? "the demo never reached Gameplay" : error.c_str());
        return;
    }
    engine::ui::UiDrawList drawList;
    UiCosts sum;
    long frames = 0;
    double quads = 0;
    int hits = 0;
    for (auto _ : state) {
        if (everyScreen) {
            ShowEveryScreen();
        } else if (discturf::MatchProbe::State() != GameStates::Gameplay &&
                   !game.RunUntil(GameStates::Gameplay, 60)) {
            // Between matches: the level end screens and the reload run untimed.
            state.SkipWithError("the demo did not come back to Gameplay");
            break;
        }
        const UiCosts c = MeasureFrame(game, drawList, hits);
        state.SetIterationTime(c.total() / 1e6);
        sum.layout += c.layout;
        sum.tweens += c.tweens;
        sum.raycast += c.raycast;
        sum.gather += c.gather;
        quads += static_cast<double>(drawList.quads().size());
        ++frames;
    }
    if (frames > 0) SetCounters(state, sum, frames, quads, hits);
}

void BM_UiInGameplay(benchmark::State& state) {
    RunUiFrames(state, false);
}

void BM_UiEveryScreenShown(benchmark::State& state) {
    RunUiFrames(state, true);
}

// Half a minute of game time each.
BENCHMARK(BM_UiInGameplay)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiEveryScreenShown)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
