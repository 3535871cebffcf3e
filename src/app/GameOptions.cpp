#include "app/GameOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

bool ParseInt(const std::string& text, int& out, int minimum) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return false;
    out = value;
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), width, 64) &&
           ParseInt(text.substr(x + 1), height, 64);
}

using Setter = std::function<bool(GameOptions&, const std::string&)>;

struct Flag {
    bool takesValue;
    Setter set;
    const char* valueRule;
};

const std::map<std::string, Flag>& Flags() {
    static const std::map<std::string, Flag> flags{
        {"--mode",
         {true,
          [](GameOptions& o, const std::string& v) {
              if (v != "regular" && v != "direct") return false;
              o.mode = v;
              return true;
          },
          "regular or direct"}},
        {"--seed",
         {true,
          [](GameOptions& o, const std::string& v) {
              unsigned long long s = 0;
              auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
              if (ec != std::errc() || end != v.data() + v.size()) return false;
              o.seed = s;
              return true;
          },
          "a whole number"}},
        {"--profile",
         {true,
          [](GameOptions& o, const std::string& v) {
              o.profilePath = v;
              return !v.empty();
          },
          "a file path"}},
        {"--window",
         {true,
          [](GameOptions& o, const std::string& v) { return ParseSize(v, o.windowWidth, o.windowHeight); },
          "WIDTHxHEIGHT, each at least 64"}},
        {"--fullscreen", {false, [](GameOptions& o, const std::string&) { return o.fullscreen = true; }, ""}},
        {"--screenshot",
         {true,
          [](GameOptions& o, const std::string& v) {
              o.screenshotPath = v;
              return !v.empty();
          },
          "a file path"}},
        {"--frames",
         {true, [](GameOptions& o, const std::string& v) { return ParseInt(v, o.frames, 1); },
          "a whole number of at least 1"}},
        {"--autoplay", {false, [](GameOptions& o, const std::string&) { return o.autoplay = true; }, ""}},
        {"--record",
         {true,
          [](GameOptions& o, const std::string& v) {
              o.recordPath = v;
              return !v.empty();
          },
          "a file path"}},
        {"--replay",
         {true,
          [](GameOptions& o, const std::string& v) {
              o.replayPath = v;
              return !v.empty();
          },
          "a file path"}},
        {"--config-url",
         {true,
          [](GameOptions& o, const std::string& v) {
              o.configUrl = v;
              return !v.empty();
          },
          "a URL"}},
        {"--help", {false, [](GameOptions& o, const std::string&) { return o.help = true; }, ""}},
        {"--version", {false, [](GameOptions& o, const std::string&) { return o.version = true; }, ""}},
    };
    return flags;
}

} // namespace

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    GameOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto it = Flags().find(args[i]);
        if (it == Flags().end()) {
            error = fmt::format("unknown option '{}'", args[i]);
            return std::nullopt;
        }
        const Flag& flag = it->second;
        std::string value;
        if (flag.takesValue) {
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs a value ({})", args[i], flag.valueRule);
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!flag.set(options, value)) {
            error = fmt::format("bad value '{}' for {}: expected {}", value,
                                args[i - (flag.takesValue ? 1 : 0)], flag.valueRule);
            return std::nullopt;
        }
    }
    if (!options.recordPath.empty() && !options.replayPath.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    return options;
}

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
        "  --help, --version\n",
        program, DefaultProfilePath());
}

std::string GameOptions::DefaultProfilePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/discturf/profile.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/discturf/profile.db";
    return "discturf-profile.db";
}
