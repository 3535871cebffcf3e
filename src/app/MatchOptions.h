// The options of one simulated match and their command-line flags, shared by the simulator's
// match, batch and replay commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class HumanDriver { Bot, Idle };

struct MatchOptions {
    std::uint64_t seed = 1;
    bool directMode = false;
    /// 1-based number of the level played; the profile holds level - 1 levels won.
    int level = 1;
    /// The stored difficulty factor (0..1); none keeps the fresh profile's value.
    std::optional<float> difficulty;
    HumanDriver human = HumanDriver::Bot;
    /// Game seconds after the Play press before the match counts as a time-out.
    double maxSeconds = 300;
    /// Plays the tutorial match instead of starting from the main menu.
    bool tutorial = false;
    /// Adds the median and slowest frame cost (wall-clock microseconds) to the report.
    bool timing = false;
    /// Where the remote configuration is fetched from; empty: $DISCTURF_CONFIG_URL, else none.
    std::string configUrl;
    /// Where to write the recording; empty for none.
    std::string recordPath;

    static const char* ModeName(bool directMode) { return directMode ? "direct" : "regular"; }
};

/// Flags of the batch command on top of the match flags.
struct BatchOptions {
    MatchOptions match;
    int matches = 1;
};

class MatchFlags {
public:
    /// Parses the match flags; on a bad flag returns none and sets error to a one-line reason.
    static std::optional<MatchOptions> ParseMatch(const std::vector<std::string>& args, std::string& error);
    static std::optional<BatchOptions> ParseBatch(const std::vector<std::string>& args, std::string& error);
    static std::string MatchUsage();
    static std::string BatchUsage();
    static std::string ReplayUsage();

private:
    /// Reads the flag at args[i] (and its value) into options; false when it is no match flag.
    static bool ParseCommon(const std::vector<std::string>& args, std::size_t& i, MatchOptions& options);
};
