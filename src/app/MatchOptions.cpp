#include "app/MatchOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
// A bad flag; the parsers turn it into their error text.
struct FlagError {
    std::string message;
};

using Args = std::vector<std::string>;

const std::string& ValueOf(const Args& args, std::size_t& i, const char* what) {
    if (i + 1 >= args.size()) throw FlagError{args[i] + " needs " + what};
    return args[++i];
}

template <class T>
T Number(const std::string& flag, const std::string& text, T min, T max, const char* what) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    bool ok = ec == std::errc() && ptr == end && value >= min && value <= max;
    if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
    if (!ok) throw FlagError{flag + " needs " + what + ", not '" + text + "'"};
    return value;
}

const char* CommonFlags =
    "  --seed N             seed of the match's random numbers (default 1)\n"
    "  --mode M             regular or direct (default regular)\n"
    "  --level L            level number played, from 1 (default 1)\n"
    "  --difficulty D       stored difficulty factor, 0 to 1 (default: a fresh profile's)\n"
    "  --human H            bot (drives the human through touches) or idle (default bot)\n"
    "  --max-seconds S      game seconds before a time-out (default 300)\n"
    "  --tutorial           play the tutorial match instead of starting from the menu\n"
    "  --timing             add the median and slowest frame cost in microseconds\n"
    "  --config-url URL     fetch the remote configuration from URL (default: $DISCTURF_CONFIG_URL,\n"
    "                       else none); a fetch needs real time, so such matches may not repeat\n";
} // namespace

bool MatchFlags::ParseCommon(const Args& args, std::size_t& i, MatchOptions& o) {
    const std::string& flag = args[i];
    if (flag == "--seed") {
        o.seed = Number<std::uint64_t>("--seed", ValueOf(args, i, "a number"), 0,
                                       std::numeric_limits<std::uint64_t>::max(), "a whole number");
    } else if (flag == "--mode") {
        const std::string& mode = ValueOf(args, i, "regular or direct");
        if (mode != "regular" && mode != "direct") throw FlagError{"unknown mode '" + mode + "'"};
        o.directMode = mode == "direct";
    } else if (flag == "--level") {
        o.level = Number<int>(flag, ValueOf(args, i, "a level number"), 1, 1000000, "a level number from 1");
    } else if (flag == "--difficulty") {
        o.difficulty = Number<float>(flag, ValueOf(args, i, "a number"), 0.0f, 1.0f, "a number from 0 to 1");
    } else if (flag == "--human") {
        const std::string& human = ValueOf(args, i, "bot or idle");
        if (human != "bot" && human != "idle") throw FlagError{"unknown human driver '" + human + "'"};
        o.human = human == "bot" ? HumanDriver::Bot : HumanDriver::Idle;
    } else if (flag == "--max-seconds") {
        o.maxSeconds = Number<double>(flag, ValueOf(args, i, "a number of seconds"), 0.0, 1e6,
                                      "a number of seconds above 0");
        if (o.maxSeconds <= 0) throw FlagError{"--max-seconds needs a number of seconds above 0"};
    } else if (flag == "--tutorial") {
        o.tutorial = true;
    } else if (flag == "--timing") {
        o.timing = true;
    } else if (flag == "--config-url") {
        o.configUrl = ValueOf(args, i, "a URL");
    } else {
        return false;
    }
    return true;
}

std::optional<MatchOptions> MatchFlags::ParseMatch(const Args& args, std::string& error) {
    MatchOptions o;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (ParseCommon(args, i, o)) continue;
            if (args[i] == "--record")
                o.recordPath = ValueOf(args, i, "a file name");
            else
                throw FlagError{"unknown option '" + args[i] + "'"};
        }
    } catch (const FlagError& e) {
        error = e.message;
        return std::nullopt;
    }
    return o;
}

std::optional<BatchOptions> MatchFlags::ParseBatch(const Args& args, std::string& error) {
    BatchOptions b;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (ParseCommon(args, i, b.match)) continue;
            if (args[i] == "--matches") {
                const std::string flag = args[i];
                b.matches = Number<int>(flag, ValueOf(args, i, "a count"), 1, 1000000, "a count from 1");
            } else
                throw FlagError{"unknown option '" + args[i] + "'"};
        }
    } catch (const FlagError& e) {
        error = e.message;
        return std::nullopt;
    }
    return b;
}

std::string MatchFlags::MatchUsage() {
    return std::string("usage: discturf-sim match [options]\n"
                       "Plays one match from the main menu's Play press to its end and prints one JSON "
                       "object.\n") +
           CommonFlags + "  --record FILE        write the match's seed, input and frame states to FILE\n";
}

std::string MatchFlags::BatchUsage() {
    return std::string("usage: discturf-sim batch --matches N [options]\n"
                       "Plays N matches with seeds S, S+1, ... and prints a JSON summary.\n"
                       "  --matches N          number of matches (default 1)\n") +
           CommonFlags;
}

std::string MatchFlags::ReplayUsage() {
    return "usage: discturf-sim replay FILE\n"
           "Replays a recorded match from its seed and input and fails unless every frame ends in the\n"
           "recorded state.\n";
}
