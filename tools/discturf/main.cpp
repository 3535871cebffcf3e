// discturf: the game in a window.
#include "app/GameOptions.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/disc/ArenaFactory.h"
#include "game/stadium/StadiumWallHandler.h"
#include "platform/native/NativeLoop.h"
#include "platform/native/NativeWindow.h"
#include "render/SceneRenderer.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Version = "0.1.0";

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

void BuildScene() {
    ArenaSettings settings;
    ArenaFactory::CreateWallHandler(settings)->Init();
    ArenaFactory::CreateDisc(settings);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = GameOptions::Parse(args, error);
    if (!options) {
        std::cerr << "discturf: " << error << "\n" << GameOptions::Usage("discturf");
        return 2;
    }
    if (options->help) {
        std::cout << GameOptions::Usage("discturf");
        return 0;
    }
    if (options->version) {
        std::cout << "discturf " << Version << "\n";
        return 0;
    }
    if (!HasDisplay()) {
        std::cerr << "discturf: no display found. Run it on a desktop, or without one under a virtual\n"
                     "display: xvfb-run -s '-screen 0 1080x1920x24' ./dev play\n";
        return 1;
    }

    engine::RuntimeScope runtime;
    const std::string profile =
        options->profilePath.empty() ? GameOptions::DefaultProfilePath() : options->profilePath;
    runtime->SetPrefs(engine::SqlitePreferenceStore::Open(profile));

    platform::NativeWindow window;
    if (!window.Open("Disc Turf", options->windowWidth, options->windowHeight, options->fullscreen, error)) {
        std::cerr << "discturf: cannot open the window: " << error << "\n";
        return 1;
    }
    render::SceneRenderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "discturf: cannot start the renderer: " << error << "\n";
        return 1;
    }
    BuildScene();
    platform::NativeLoop loop(window, *runtime, renderer);
    platform::LoopOptions loopOptions;
    loopOptions.screenshotPath = options->screenshotPath;
    loopOptions.screenshotFrames =
        options->screenshotPath.empty() ? 0 : (options->frames > 0 ? options->frames : 1);
    loopOptions.maxFrames = options->screenshotPath.empty() ? options->frames : 0;
    return loop.Run(loopOptions);
}
