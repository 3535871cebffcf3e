// The window's main loop: events, then one engine frame of the real time passed (capped, so a
// stall does not make the game race to catch up), then the picture. Game time stands still while
// the window is minimised or has lost focus, and goes on from where it was.
#pragma once

#include "render/SceneRenderer.h"

#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace platform {

class NativeInput;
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

class NativeLoop {
public:
    NativeLoop(NativeWindow& window, engine::Runtime& runtime, render::SceneRenderer& renderer);

    /// Runs until the window closes, Escape is pressed or the options say stop; the exit code.
    int Run(const LoopOptions& options);
    /// Called before each engine frame (the autoplay bot feeds its touches here).
    std::function<void()> beforeFrame;
    /// The camera of each frame.
    std::function<render::CameraView()> camera;

private:
    bool PollEvents();
    void UpdateSizes();
    float NextDeltaTime(bool fixedFrames);

    NativeWindow& window_;
    engine::Runtime& runtime_;
    render::SceneRenderer& renderer_;
    NativeInput* input_ = nullptr;
    bool paused_ = false;
    unsigned long long lastCounter_ = 0;
};

} // namespace platform
