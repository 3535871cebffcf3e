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

namespace platform {

namespace {
constexpr float FrameCap = 0.1f; // longest real-time step fed to the game at once
}

NativeLoop::NativeLoop(NativeWindow& window, engine::Runtime& runtime, render::GlRenderer& renderer)
    : window_(window), runtime_(runtime), renderer_(renderer) {}

void NativeLoop::UpdateSizes() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_.WindowSize(ww, wh);
    window_.DrawableSize(dw, dh);
    input_.SetSizes(ww, wh, dw, dh);
    engine::Input::SetScreenSize({static_cast<float>(dw), static_cast<float>(dh)});
    engine::Input::SetDpi(window_.Dpi() * (ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f));
}

bool NativeLoop::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) return false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) window_.ToggleFullscreen();
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                paused_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                paused_ = false;
                lastCounter_ = SDL_GetPerformanceCounter(); // the pause is not game time
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateSizes();
                break;
            default:
                break;
            }
        }
        controller_.Handle(e);
        input_.Handle(e, engine::Input::Feed());
    }
    return true;
}

float NativeLoop::NextDeltaTime(bool fixedFrames) {
    const unsigned long long now = SDL_GetPerformanceCounter();
    const float real =
        static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    if (fixedFrames) return 1.0f / 60.0f;
    return std::clamp(real, 0.0f, FrameCap);
}

namespace {
double MicrosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

NativeLoop::FrameResult NativeLoop::Frame(bool fixedFrames, FrameTiming* timing) {
    if (!sized_) {
        UpdateSizes();
        lastCounter_ = SDL_GetPerformanceCounter();
        sized_ = true;
    }
    if (!PollEvents()) return FrameResult::Quit;
    if (paused_ && !fixedFrames) {
        SDL_Delay(30);
        return FrameResult::Paused;
    }
    const auto start = std::chrono::steady_clock::now();
    if (beforeFrame) beforeFrame();
    const float dt = NextDeltaTime(fixedFrames);
    runtime_.Frame(dt);
    if (afterFrame) afterFrame();
    const auto drawn = std::chrono::steady_clock::now();
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    viewBuilder_.Fill(view_, dt);
    renderer_.Render(view_, w, h);
    if (timing) {
        timing->simulation = std::chrono::duration<double, std::micro>(drawn - start).count();
        timing->render = MicrosSince(drawn);
    }
    return FrameResult::Ran;
}

void NativeLoop::Show() {
    window_.Swap();
}

int NativeLoop::Run(const LoopOptions& options) {
    const bool fixedFrames = options.fixedFrames || options.screenshotFrames > 0;
    for (int frame = 1;;) {
        const FrameResult result = Frame(fixedFrames);
        if (result == FrameResult::Quit) break;
        if (result == FrameResult::Paused) continue;
        if (frame == options.screenshotFrames && !options.screenshotPath.empty()) {
            int w = 0, h = 0;
            window_.DrawableSize(w, h);
            std::string error;
            if (!SaveScreenshot(options.screenshotPath, w, h, error)) {
                engine::Log::Error("screenshot: " + error);
                return 1;
            }
            engine::Log::Info("screenshot saved to " + options.screenshotPath);
            return 0;
        }
        Show();
        if (options.maxFrames > 0 && frame >= options.maxFrames) break;
        ++frame;
    }
    return 0;
}

} // namespace platform
