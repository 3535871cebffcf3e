// discturf: the game in a window.
#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "app/PlaySession.h"
#include "app/UiConsole.h"
#include "engine/AssetFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/haptics/DesktopHapticsBackend.h"
#include "framework/haptics/VeskHapticManager.h"
#include "platform/http/HttplibClient.h"
#include "platform/native/NativeLoop.h"
#include "platform/native/NativeWindow.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "render/gl/GlRenderer.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace discturf {
namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

/// Haptic pulses rumble the game controller, when one is connected.
void RumbleOn(platform::GameController& controller) {
    using VeskGames::Haptic::DesktopHapticsBackend;
    if (auto* desktop =
            dynamic_cast<DesktopHapticsBackend*>(&VeskGames::Haptic::VeskHapticManager::Backend()))
        desktop->SetRumble(
            [&controller](float strength, std::int64_t ms) { controller.Rumble(strength, ms); });
}

// Recording and replay run fixed 1/60 s steps at real speed; a screenshot's frames are one step
// each, so frame N is the same picture on every machine.
platform::LoopOptions LoopOptionsFor(const GameOptions& options, const PlaySession& session) {
    platform::LoopOptions loop;
    loop.screenshotPath = options.screenshotPath;
    loop.screenshotFrames = options.screenshotPath.empty() ? 0 : (options.frames > 0 ? options.frames : 1);
    loop.maxFrames = options.screenshotPath.empty() ? options.frames : 0;
    loop.clock = session.UsesFixedFrames() ? platform::GameClock::FixedSteps : platform::GameClock::RealTime;
    return loop;
}

void Connect(platform::NativeLoop& loop, PlaySession& session) {
    loop.beforeFrame = [&session] { session.BeforeFrame(); };
    loop.afterFrame = [&session] { session.AfterFrame(); };
    loop.finished = [&session] { return session.Over(); };
    loop.onScreen = [&session](engine::Vector2 size, float dpi) { session.SetDeviceScreen(size, dpi); };
    loop.overlayText = [] { return PlaySession::IsLoading() ? std::string("Loading…") : std::string(); };
    loop.onTouch() = [&session](const FingerEvent& e) { session.OnDeviceTouch(e); };
}

/// Runs the screen commands of the script in the window: every frame a 1/60 s step on the
/// simulator's screen. Every tenth
/// frame is drawn and shown, so the window follows the script without slowing it down; a `shot`
/// draws the game as it stands, without running a frame, so pictures never change what is played.
constexpr long ScriptDrawEvery = 10;

int RunScript(const GameOptions& options, platform::NativeLoop& loop) {
    std::ifstream script(options.scriptPath);
    if (!script) {
        std::cerr << "discturf: cannot read the script " << options.scriptPath << "\n";
        return 2;
    }
    // The script plays on the simulator's screen whatever the window's size, so a script's match
    // is the one `discturf-sim ui` plays; the picture is stretched over the window.
    engine::Input::SetScreenSize(PlaySession::RecordingScreen);
    engine::Input::SetDpi(PlaySession::RecordingDpi);
    loop.onScreen = [](engine::Vector2, float) {};
    bool drawn = false; // a frame is drawn but not shown yet: its picture can still be read
    long frames = 0;
    UiConsoleOptions console;
    console.seed = options.seed.value_or(1);
    console.directMode = options.mode == std::optional<std::string>("direct");
    console.profilePath = options.profilePath;
    console.configUrl = options.configUrl;
    auto frame = [&](bool draw) {
        if (drawn) loop.Show();
        const bool ran = loop.Frame(platform::GameClock::StepPerFrame, nullptr, draw) ==
                         platform::NativeLoop::FrameResult::Ran;
        drawn = draw && ran;
    };
    console.step = [&] { frame(++frames % ScriptDrawEvery == 0); };
    console.screenshot = [&](const std::string& path, std::string& error) {
        if (!drawn) {
            loop.Draw(platform::NativeLoop::StepSeconds);
            drawn = true;
        }
        return loop.SaveScreenshot(path, error);
    };
    UiConsole ui(console, std::cout);
    return ui.Run(script);
}

} // namespace
} // namespace discturf

int main(int argc, char** argv) {
    discturf::platform::SqlitePreferenceStore::UseForProfiles();
    discturf::platform::HttplibClient::UseForRequests();
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = discturf::GameOptions::Parse(args, error);
    if (!options) {
        std::cerr << "discturf: " << error << "\n" << discturf::GameOptions::Usage("discturf");
        return 2;
    }
    if (options->help) {
        std::cout << discturf::GameOptions::Usage("discturf");
        return 0;
    }
    if (options->version) {
        std::cout << "discturf " << discturf::CommandLine::Version() << "\n";
        return 0;
    }
    if (engine::AssetFolder::Missing()) {
        std::cerr << "discturf: " << engine::AssetFolder::MissingMessage() << "\n";
        return 1;
    }
    if (!discturf::HasDisplay()) {
        std::cerr << "discturf: no display found. Run it on a desktop, or without one under a virtual\n"
                     "display: xvfb-run -a -s '-screen 0 1080x1920x24' discturf --autoplay\n";
        return 1;
    }

    engine::RuntimeScope runtime;
    discturf::platform::NativeWindow window;
    if (!window.Open("Disc Turf", options->windowWidth, options->windowHeight, options->fullscreen, error)) {
        std::cerr << "discturf: cannot open the window: " << error << "\n";
        return 1;
    }
    discturf::render::GlRenderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "discturf: cannot start the renderer: " << error << "\n";
        return 1;
    }
    if (!options->scriptPath.empty()) {
        discturf::platform::NativeLoop loop(window, *runtime, renderer);
        return discturf::RunScript(*options, loop);
    }
    discturf::PlaySession session(*options);
    if (!session.Start(error)) {
        std::cerr << "discturf: " << error << "\n";
        return 2;
    }
    discturf::platform::NativeLoop loop(window, *runtime, renderer);
    discturf::Connect(loop, session);
    discturf::RumbleOn(loop.controller());
    const int code = loop.Run(discturf::LoopOptionsFor(*options, session));
    if (!session.Finish(error)) {
        std::cerr << "discturf: " << error << "\n";
        return code ? code : 1;
    }
    return code;
}
