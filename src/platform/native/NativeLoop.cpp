/*
 * Drives the game one drawn frame at a time. Frame reads the sizes and events, turns the elapsed
 * time into engine frames by the chosen clock and draws the result into the back buffer; Run
 * repeats this and, after checking for a screenshot or the end, calls Show to swap it in. The
 * sizes, the pause flag, the last counter reading and the unspent step time carry over between
 * frames. A screenshot has to come after Draw and before Show.
 */
#include "platform/native/NativeLoop.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/native/NativeWindow.h"
#include "platform/native/Screenshot.h"
#include "render/gl/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace discturf::platform {

namespace {
constexpr float FrameCap = 0.1f; // longest real-time step fed to the game at once

double MicrosBetween(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
    return std::chrono::duration<double, std::micro>(end - start).count();
}
} // namespace

NativeLoop::NativeLoop(NativeWindow& window, engine::Runtime& runtime, render::GlRenderer& renderer)
    : window_(window), runtime_(runtime), renderer_(renderer) {}

// Cheap enough for every frame: SDL answers from what it knows. Only a change is passed on.
void NativeLoop::UpdateSizes() {
    // The stored sizes begin at 0, so the first call with a real window counts as a change and
    // reports the starting size.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_.WindowSize(ww, wh);
    window_.DrawableSize(dw, dh);
    if (ww == windowWidth_ && wh == windowHeight_ && dw == drawableWidth_ && dh == drawableHeight_) return;
    windowWidth_ = ww, windowHeight_ = wh, drawableWidth_ = dw, drawableHeight_ = dh;
    input_.SetSizes(ww, wh, dw, dh);
    const engine::Vector2 size{static_cast<float>(dw), static_cast<float>(dh)};
    // Scales the display's dpi to drawable pixels: 96 dpi with a 1280-wide window and a 2560-wide
    // drawable gives 192. A zero-width window keeps the factor at 1 instead of dividing by zero.
    const float dpi = window_.Dpi() * (ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f);
    if (onScreen) {
        onScreen(size, dpi);
        return;
    }
    engine::Input::SetScreenSize(size);
    engine::Input::SetDpi(dpi);
}

void NativeLoop::SetPaused(bool paused) {
    // Minimising can bring both a minimised and a focus-lost event; the runtime hears only of the
    // first.
    if (paused_ == paused) return;
    paused_ = paused;
    if (!paused) lastCounter_ = SDL_GetPerformanceCounter(); // the pause is not game time
    runtime_.SetApplicationPaused(paused);
}

bool NativeLoop::Handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) return false;
    // A held key sends repeated key-down events, which would otherwise flip the mode back and
    // forth.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_.ToggleFullscreen();
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateSizes();
            break;
        default:
            break;
        }
    }
    controller_.Handle(e);
    input_.Handle(e, engine::Input::Feed());
    return true;
}

bool NativeLoop::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!Handle(e)) return false;
    return true;
}

float NativeLoop::RealSecondsSinceLastFrame() {
    const unsigned long long now = SDL_GetPerformanceCounter();
    const float real =
        static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // A 0.5 s stall counts as 0.1 s, which is about six fixed steps at most.
    return std::clamp(real, 0.0f, FrameCap);
}

bool NativeLoop::EngineFrame(float dt) {
    if (beforeFrame) beforeFrame();
    runtime_.Frame(dt);
    if (afterFrame) afterFrame();
    return !IsFinished();
}

NativeLoop::FrameResult NativeLoop::Frame(GameClock clock, FrameTiming* timing, bool draw) {
    // Starts the clock at the first frame, so that time spent loading before it is not played as
    // game time.
    if (!started_) {
        lastCounter_ = SDL_GetPerformanceCounter();
        started_ = true;
    }
    // Sizes are read before the events so that positions map correctly, and again after them
    // because an event such as F11 may have changed the window.
    UpdateSizes();
    if (!PollEvents()) return FrameResult::Quit;
    UpdateSizes();
    if (paused_ && clock != GameClock::StepPerFrame) {
        // Sleeps between polls so that a paused game does not keep a processor core busy.
        SDL_Delay(30);
        return FrameResult::Paused;
    }
    const auto start = std::chrono::steady_clock::now();
    const float real = RealSecondsSinceLastFrame();
    switch (clock) {
    case GameClock::RealTime:
        EngineFrame(real);
        break;
    case GameClock::FixedSteps:
        // With 0.04 s gathered, two steps of 0.0167 s run and about 0.0067 s waits for the next
        // frame. A short frame may run no step and just draw again.
        stepTime_ += real;
        // The same tolerance as the engine's own fixed steps: a frame of exactly one step runs it.
        while (stepTime_ >= StepSeconds - 1e-6) {
            stepTime_ -= StepSeconds;
            // Once finished() says stop, the steps still due are not run.
            if (!EngineFrame(StepSeconds)) break;
        }
        break;
    case GameClock::StepPerFrame:
        EngineFrame(StepSeconds);
        break;
    }
    // Marks the end of the simulation and the start of drawing. With draw false the timing is left
    // unwritten.
    const auto drawn = std::chrono::steady_clock::now();
    if (!draw) return FrameResult::Ran;
    Draw(clock == GameClock::StepPerFrame ? StepSeconds : real);
    if (timing) {
        timing->simulation = MicrosBetween(start, drawn);
        timing->render = MicrosBetween(drawn, std::chrono::steady_clock::now());
    }
    return FrameResult::Ran;
}

void NativeLoop::Draw(float deltaTime) {
    viewBuilder_.Fill(view_, deltaTime);
    if (overlayText)
        if (const std::string text = overlayText(); !text.empty())
            SceneViewBuilder::AddNotice(view_, text, drawableWidth_, drawableHeight_);
    renderer_.Render(view_, drawableWidth_, drawableHeight_);
}

bool NativeLoop::SaveScreenshot(const std::string& path, std::string& error) const {
    return platform::SaveScreenshot(path, drawableWidth_, drawableHeight_, error);
}

void NativeLoop::Show() {
    window_.Swap();
}

int NativeLoop::Run(const LoopOptions& options) {
    // Screenshots use one step per frame, so frame N shows the same amount of game time on a fast
    // or a slow machine.
    const GameClock clock = options.screenshotFrames > 0 ? GameClock::StepPerFrame : options.clock;
    for (int frame = 1;;) {
        const FrameResult result = Frame(clock);
        if (result == FrameResult::Quit) break;
        // Paused rounds do not count towards screenshotFrames or maxFrames.
        if (result == FrameResult::Paused) continue;
        if (frame == options.screenshotFrames && !options.screenshotPath.empty()) {
            std::string error;
            if (!SaveScreenshot(options.screenshotPath, error)) {
                engine::Log::Error("screenshot: " + error);
                return 1;
            }
            engine::Log::Info("screenshot saved to " + options.screenshotPath);
            return 0;
        }
        // EngineFrame has already asked finished() in this round, so the callback must bear being
        // asked repeatedly. The last frame is drawn but not shown.
        if (IsFinished()) break;
        Show();
        if (options.maxFrames > 0 && frame >= options.maxFrames) break;
        ++frame;
    }
    return 0;
}

} // namespace discturf::platform
