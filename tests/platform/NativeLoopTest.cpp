// The window's loop in a real window on a virtual display: the runtime hears when the window
// loses and regains focus or is minimised and restored, game time stands still meanwhile, and
// after the window changes size (resized, fullscreen and back) the picture fills it to the far
// corner.
#include "VirtualDisplay.h"

#include "app/support/GameSceneStart.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/native/NativeLoop.h"
#include "platform/native/NativeWindow.h"
#include "render/gl/GlHeaders.h"
#include "render/gl/GlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// The X, D-Bus and GL libraries keep allocations until the process ends, which the leak checker
// of the sanitized build would count as leaks of this program.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

using discturf::platform::GameClock;
using discturf::platform::NativeLoop;

class PauseListener : public engine::Component {
public:
    explicit PauseListener(std::vector<bool>& heard) : heard_(heard) {}
    void OnApplicationPause(bool paused) override { heard_.push_back(paused); }

private:
    std::vector<bool>& heard_;
};

class NativeLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.error().empty()) GTEST_SKIP() << display.error();
        engine::Log::SetMinimumType(engine::LogType::Warning);
        std::string error;
        ASSERT_TRUE(window.Open("loop test", 540, 960, false, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        loop = std::make_unique<NativeLoop>(window, *rt, renderer);
    }

    void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.handle());
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }

    void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window.handle());
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    /// Draws frames until the window has had time to take its new size; the drawable's size.
    std::pair<int, int> DrawFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            loop->Frame(GameClock::StepPerFrame);
            if (i + 1 < frames) loop->Show();
            SDL_Delay(10);
        }
        std::pair<int, int> size;
        window.DrawableSize(size.first, size.second);
        return size;
    }

    /// The colour of a pixel of the frame just drawn (bottom-left origin).
    static std::array<int, 3> PixelAt(int x, int y) {
        std::array<unsigned char, 4> p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return {p[0], p[1], p[2]};
    }

    platformtest::VirtualDisplay display;
    engine::RuntimeScope rt;
    discturf::platform::NativeWindow window;
    discturf::render::GlRenderer renderer;
    std::unique_ptr<NativeLoop> loop;
};

TEST_F(NativeLoopTest, LosingFocusOrMinimisingPausesTheGameAndTheRuntimeHearsOfItOncePerChange) {
    std::vector<bool> heard;
    engine::GameObject::Create("Listener")->AddComponent<PauseListener>(heard);
    ASSERT_EQ(loop->Frame(GameClock::RealTime), NativeLoop::FrameResult::Ran);

    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    const double before = engine::Time::timeAsDouble();
    EXPECT_EQ(loop->Frame(GameClock::FixedSteps), NativeLoop::FrameResult::Paused);
    EXPECT_EQ(loop->Frame(GameClock::RealTime), NativeLoop::FrameResult::Paused);
    EXPECT_EQ(engine::Time::timeAsDouble(), before) << "no game time passes while paused";
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_TRUE(rt->applicationPaused());

    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(loop->Frame(GameClock::RealTime), NativeLoop::FrameResult::Ran);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_LT(engine::Time::timeAsDouble() - before, 0.1) << "the pause was not game time";
}

// Fixed steps follow the clock however fast the frames are drawn: never more game time than real
// time, and a slow frame catches up with several steps.
TEST_F(NativeLoopTest, FixedStepsFeedTheRealTimePassedOneEngineFrameEach) {
    long steps = 0;
    loop->afterFrame = [&steps] { ++steps; };
    const Uint64 begin = SDL_GetTicks64();
    for (int i = 0; i < 40; ++i)
        loop->Frame(GameClock::FixedSteps);
    const double elapsed = static_cast<double>(SDL_GetTicks64() - begin) / 1000.0;
    EXPECT_LE(steps, static_cast<long>(elapsed * 60) + 2) << "40 frames in " << elapsed << " s";
    EXPECT_EQ(engine::Time::frameCount(), steps) << "one engine frame per step";

    steps = 0;
    SDL_Delay(60);
    loop->Frame(GameClock::FixedSteps);
    EXPECT_GE(steps, 3) << "60 ms are at least three steps";
    EXPECT_LE(steps, 6) << "a stall is capped at a tenth of a second";
}

TEST_F(NativeLoopTest, ThePictureFillsTheWindowAfterAResizeAndInFullscreenAndBack) {
    ASSERT_TRUE(StartGameSceneInMainMenu());
    const std::array<int, 3> black{0, 0, 0};
    int w = 0, h = 0;
    std::tie(w, h) = DrawFrames(2);
    ASSERT_EQ(w, 540);
    EXPECT_NE(PixelAt(w - 2, h - 2), black);

    SDL_SetWindowSize(window.handle(), 720, 1280);
    std::tie(w, h) = DrawFrames(10);
    EXPECT_EQ(w, 720);
    EXPECT_NE(PixelAt(w - 2, h - 2), black) << "the far corner of a resized window is drawn";

    PushKey(SDLK_F11);
    std::tie(w, h) = DrawFrames(10);
    EXPECT_EQ(w, 1080) << "fullscreen covers the virtual display";
    EXPECT_EQ(h, 1920);
    EXPECT_NE(PixelAt(w - 2, h - 2), black) << "fullscreen draws the whole screen, not a corner";

    PushKey(SDLK_F11);
    std::tie(w, h) = DrawFrames(10);
    EXPECT_EQ(w, 720) << "leaving fullscreen brings the window's size back";
    EXPECT_EQ(h, 1280);
    EXPECT_NE(PixelAt(w - 2, h - 2), black);
}

} // namespace
