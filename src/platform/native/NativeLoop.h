// The window's main loop: events, then game time, then the picture. Game time runs by one of
// three clocks: one engine frame of the real time passed (capped, so a stall does not make the
// game race to catch up); whole fixed 1/60 s steps fed from the real time passed (the same cap),
// one engine frame each, so a recording holds one frame per step and still plays at real speed;
// or exactly one step per drawn frame (screenshots and benchmarks, whatever the real time).
// Game time stands still while the window is minimised or has lost focus (except one step per
// drawn frame), and the runtime hears of the pause and of the resume. The window's size is read
// again every frame: the viewport, the input mapping and the screen the game sees follow it.
#pragma once

#include "app/MatchInput.h"
#include "app/SceneViewBuilder.h"
#include "engine/Math.h"
#include "platform/native/GameController.h"
#include "platform/native/NativeInput.h"

#include <functional>
#include <string>

union SDL_Event;

namespace engine {
class Runtime;
}

namespace discturf::render {
class GlRenderer;
}

namespace discturf::platform {

class NativeWindow;

enum class GameClock { RealTime, FixedSteps, StepPerFrame };

struct LoopOptions {
    /// Save a PNG of frame screenshotFrames and stop (0: run until the window closes).
    std::string screenshotPath;
    int screenshotFrames = 0;
    /// Stop after this many frames (0: no limit).
    int maxFrames = 0;
    GameClock clock = GameClock::RealTime;
};

/// Wall-clock cost of one frame's parts, in microseconds.
struct FrameTiming {
    double simulation = 0; // the hooks and the engine frames
    double render = 0;     // gathering and drawing the picture
};

class NativeLoop {
public:
    enum class FrameResult { Ran, Paused, Quit };
    static constexpr float StepSeconds = 1.0f / 60.0f;

    NativeLoop(NativeWindow& window, engine::Runtime& runtime, render::GlRenderer& renderer);

    /// Runs until the window closes, Escape is pressed, finished() says so or the options say
    /// stop; the exit code.
    int Run(const LoopOptions& options);
    /// Handles the events and, unless the window is paused, runs the game time due and draws it
    /// (not yet shown: see Show).
    FrameResult Frame(GameClock clock, FrameTiming* timing = nullptr, bool draw = true);
    /// Shows the drawn frame.
    void Show();
    /// Draws the scene as it is now, without running a frame.
    void Draw(float deltaTime);
    /// Saves the picture of the frame drawn last (before it is shown) as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error) const;
    /// Called before each engine frame (the autoplay bot feeds its touches here).
    std::function<void()> beforeFrame;
    /// Called after each engine frame, before the picture.
    std::function<void()> afterFrame;
    /// Asked after each engine frame: true stops the loop (a replay at its end).
    std::function<bool()> finished;
    /// Told the drawable's size and dpi at the start and whenever they change; unset: they
    /// become the engine's screen size and dpi.
    std::function<void(engine::Vector2 size, float dpi)> onScreen;
    /// A text drawn over the picture while it returns one (the loading notice).
    std::function<std::string()> overlayText;
    /// Where the mouse's and the touch screen's finger events go; unset: the input feed.
    std::function<void(const FingerEvent&)>& onTouch() { return input_.onTouch; }
    GameController& controller() { return controller_; }

private:
    /// Reacts to one window or input event; false when it asks to quit.
    bool Handle(const SDL_Event& event);
    bool PollEvents();
    void UpdateSizes();
    float RealSecondsSinceLastFrame();
    void SetPaused(bool paused);
    bool EngineFrame(float dt);
    bool IsFinished() const { return finished && finished(); }

    NativeWindow& window_;
    engine::Runtime& runtime_;
    render::GlRenderer& renderer_;
    SceneViewBuilder viewBuilder_;
    render::SceneView view_;
    NativeInput input_;
    GameController controller_;
    bool paused_ = false;
    bool started_ = false;
    int windowWidth_ = 0, windowHeight_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
    unsigned long long lastCounter_ = 0;
    double stepTime_ = 0; // real time not yet fed as fixed steps
};

} // namespace discturf::platform
