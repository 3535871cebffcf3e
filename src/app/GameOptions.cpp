/*
 * Turns the argument list of the game window into a filled GameOptions or an error text. Parse
 * ties the flags to one options object, hands the window size to ReadWindow, adds the pairs of
 * flags that refuse each other and then runs the CommandLine over the arguments. Help and version
 * requests come back as ordinary options with a flag set, so a caller has to look at those two
 * before starting a game. A save path that was not given stays empty; DefaultProfilePath works out
 * the fallback separately.
 */
#include "app/GameOptions.h"

#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace discturf {

namespace {

// Window sides in pixels: below the smallest the game's screens stop fitting, above the largest
// windowing systems and GL drivers refuse the window or its framebuffer.
constexpr int SmallestSide = 64;
// Fits an int, so the casts at the end of ReadWindow lose nothing.
constexpr int LargestSide = 8192;

// Returns an empty string on success and the message otherwise. The options are written only after
// both sides have passed, so a refused size leaves them as they were.
std::string ReadWindow(const std::string& text, GameOptions& o) {
    const auto x = text.find('x');
    long long sides[2] = {0, 0};
    // Without an 'x' the first part is the whole text and the second is empty, which the loop
    // rejects. In "1x2x3" the second part is "2x3": reading stops at its 'x', short of the end,
    // and the text is refused.
    const std::string parts[2] = {text.substr(0, x), x == std::string::npos ? "" : text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        auto [ptr, ec] = std::from_chars(parts[i].data(), end, sides[i]);
        // from_chars leaves the 0 in place when the digits overflow. The largest value stands in
        // for them, and the range check below then reports the side.
        if (ec == std::errc::result_out_of_range) sides[i] = std::numeric_limits<long long>::max();
        if ((ec != std::errc() && ec != std::errc::result_out_of_range) || ptr != end || parts[i].empty())
            return fmt::format("expected WIDTHxHEIGHT, each from {} to {}, not '{}'", SmallestSide,
                               LargestSide, text);
    }
    // Runs after both parts have been read, so "10xabc" gets the format message while "10x960"
    // gets "width 10 is out of range (64 to 8192)".
    for (int i = 0; i < 2; ++i)
        if (sides[i] < SmallestSide || sides[i] > LargestSide)
            return fmt::format("{} {} is out of range ({} to {})", i == 0 ? "width" : "height", parts[i],
                               SmallestSide, LargestSide);
    o.windowWidth = static_cast<int>(sides[0]);
    o.windowHeight = static_cast<int>(sides[1]);
    return {};
}

// A replay plays the recording's match as it was recorded, so these flags would change nothing.
void RefuseWithReplay(CommandLine& cli) {
    cli.Refuse("--mode", "--replay", "the recording holds the mode it was played in");
    cli.Refuse("--seed", "--replay", "the recording holds the seed it was played with");
    cli.Refuse("--autoplay", "--replay", "the recording's touches play the human side");
    cli.Refuse("--profile", "--replay", "a replay plays on a fresh profile, never on the save file");
    cli.Refuse("--record", "--replay", "a replay checks a recording and makes none");
}

// A script drives the screens itself, on a fresh profile unless --profile names one.
void RefuseWithScript(CommandLine& cli) {
    cli.Refuse("--autoplay", "--script", "the script's `bot on` lets the bot play");
    cli.Refuse("--record", "--script", "a script drives the screens, not one recorded match");
    cli.Refuse("--replay", "--script", "a script drives the screens, not one recorded match");
    cli.Refuse("--screenshot", "--script", "the script's `shot FILE` saves pictures");
    cli.Refuse("--frames", "--script", "the script decides how long the game runs");
}

} // namespace

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    // Kept apart from the optional in the options and copied at the end only if the flag was
    // given, so `--seed 0` differs from no seed at all.
    std::uint64_t seed = 0;
    CommandLine cli;
    cli.AcceptVersion();
    cli.Choice("--mode", {"regular", "direct"}, [&o](const std::string& mode) { o.mode = mode; });
    cli.Whole("--seed", seed, 0, std::numeric_limits<std::uint64_t>::max());
    cli.Text("--profile", o.profilePath, "a file path");
    cli.Value("--window", fmt::format("WIDTHxHEIGHT, each from {} to {}", SmallestSide, LargestSide),
              [&o](const std::string& v) { return ReadWindow(v, o); });
    cli.Flag("--fullscreen", o.fullscreen);
    cli.OutputFile("--screenshot", o.screenshotPath);
    // Starts at 1, which leaves the default 0 to mean that no frame count was given.
    cli.Whole("--frames", o.frames, 1, std::numeric_limits<int>::max());
    cli.Flag("--autoplay", o.autoplay);
    cli.OutputFile("--record", o.recordPath);
    cli.Text("--replay", o.replayPath, "a file path");
    cli.Text("--config-url", o.configUrl, "a URL");
    cli.Text("--script", o.scriptPath, "a file path");
    RefuseWithReplay(cli);
    RefuseWithScript(cli);

    switch (cli.Parse(args)) {
    case CommandLine::Outcome::Bad:
        error = cli.Error();
        return std::nullopt;
    case CommandLine::Outcome::Help:
        o.help = true;
        break;
    case CommandLine::Outcome::Version:
        o.version = true;
        break;
    case CommandLine::Outcome::Run:
        break;
    }
    if (cli.Given("--seed")) o.seed = seed;
    return o;
}

// The window size in this text is typed by hand and has to follow the defaults in GameOptions. The
// save path is worked out at the call, so it is the one for the current environment.
std::string GameOptions::Usage(const std::string& program) {
    return fmt::format(
        "usage: {} [options]\n"
        "  --mode regular|direct   gameplay mode (default: the remote configuration's)\n"
        "  --seed N                seed of the game's random source\n"
        "  --profile PATH          the save file (default {})\n"
        "  --window WxH            window size in pixels (default 540x960)\n"
        "  --fullscreen            start in fullscreen (F11 toggles)\n"
        "  --screenshot FILE       save a PNG of frame N (see --frames) and quit\n"
        "  --frames N              with --screenshot: the frame to capture; alone: quit after N frames\n"
        "  --autoplay              a bot plays the human side\n"
        "  --record FILE           record the touches of the match (simulator format)\n"
        "  --replay FILE           play a recorded match back and check it frame by frame\n"
        "                          (these three play on a fresh profile, not on the save file)\n"
        "  --config-url URL        where the remote configuration is fetched from\n"
        "  --script FILE           run the screen commands of FILE (those of discturf-sim ui, plus\n"
        "                          `shot FILE` for a picture) on a fresh profile unless --profile\n"
        "  --help, --version\n",
        program, DefaultProfilePath());
}

// An empty variable counts as unset. With XDG_DATA_HOME=/data the result is
// /data/discturf/profile.db, whatever HOME holds; no directory is created here.
std::string GameOptions::DefaultProfilePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/discturf/profile.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/discturf/profile.db";
    // With neither variable set, the file is relative to the working directory.
    return "discturf-profile.db";
}

} // namespace discturf
