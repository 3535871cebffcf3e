// The window's main loop: events, then one engine frame of the real time passed (capped, so a
// stall does not make the game race to catch up), then the picture. Game time stands still while
// the window is minimised or has lost focus, and goes on from where it was.
#pragma once

#include "app/MatchInput.h"
#include "app/SceneViewBuilder.h"
#include "platform/native/GameController.h"
#include "platform/native/NativeInput.h"

#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace render {
class GlRenderer;
}

namespace platform {

class NativeWindow;

struct LoopOptions {
    /// Save a PNG of frame screenshotFrames and stop (0: run until the window closes).
    std::string screenshotPath;
    int screenshotFrames = 0;
    /// Stop after this many frames (0: no limit).
    int maxFrames = 0;
    /// Feed fixed 1/60 s frames instead of real time (screenshots and recordings stay exact).
    bool fixedFrames = false;
};

/// Wall-clock cost of one frame's parts, in microseconds.
struct FrameTiming {
    double simulation = 0; // the hooks and the engine frame
    double render = 0;     // gathering and drawing the picture
};

class NativeLoop {
public:
    enum class FrameResult { Ran, Paused, Quit };

    NativeLoop(NativeWindow& window, engine::Runtime& runtime, render::GlRenderer& renderer);

    /// Runs until the window closes, Escape is pressed or the options say stop; the exit code.
    int Run(const LoopOptions& options);
    /// Handles the events and, unless the window is paused, runs one engine frame and draws it
    /// (not yet shown: see Show).
    FrameResult Frame(bool fixedFrames, FrameTiming* timing = nullptr);
    /// Shows the drawn frame.
    void Show();

    /// Called before each engine frame (the autoplay bot feeds its touches here).
    std::function<void()> beforeFrame;
    /// Called after each engine frame, before the picture.
    std::function<void()> afterFrame;
    /// Where the mouse's and the touch screen's finger events go; unset: the input feed.
    std::function<void(const FingerEvent&)>& onTouch() { return input_.onTouch; }
    GameController& controller() { return controller_; }

private:
    bool PollEvents();
    void UpdateSizes();
    float NextDeltaTime(bool fixedFrames);

    NativeWindow& window_;
    engine::Runtime& runtime_;
    render::GlRenderer& renderer_;
    SceneViewBuilder viewBuilder_;
    render::SceneView view_;
    NativeInput input_;
    GameController controller_;
    bool paused_ = false;
    bool sized_ = false;
    unsigned long long lastCounter_ = 0;
};

} // namespace platform
