// The command line of the game window: what the flags mean, their parsing and the usage text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace discturf {

struct GameOptions {
    std::optional<std::string> mode; // "regular" or "direct"; unset: the remote config decides
    std::optional<unsigned long long> seed;
    std::string profilePath; // empty: the default place for saves
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshotPath;
    int frames = 0; // with a screenshot: the frame to capture
    bool autoplay = false;
    std::string recordPath;
    std::string replayPath;
    std::string configUrl;
    std::string scriptPath; // screen commands to run in the window, as `discturf-sim ui` reads them
    bool help = false;
    bool version = false;

    /// The options of args (without the program name); nullopt with the reason in error.
    static std::optional<GameOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage(const std::string& program);
    /// $XDG_DATA_HOME/discturf/profile.db, or ~/.local/share/discturf/profile.db.
    static std::string DefaultProfilePath();
};

} // namespace discturf
