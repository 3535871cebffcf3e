// The options of one simulated match and their command-line flags, shared by the simulator's
// match, batch and replay commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace discturf {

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

class CommandLine;

/// The flags of the simulator's match commands.
class MatchFlags {
public:
    /// Adds the match command's flags to cli; its Parse then reads them into options.
    static void AddMatch(CommandLine& cli, MatchOptions& options);
    static void AddBatch(CommandLine& cli, BatchOptions& options);
    static std::string MatchUsage();
    static std::string BatchUsage();
    static std::string ReplayUsage();

private:
    static void AddCommon(CommandLine& cli, MatchOptions& options);
};

} // namespace discturf
