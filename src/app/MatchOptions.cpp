/*
 * Ties the simulator's command-line flags to the fields of MatchOptions and BatchOptions and
 * builds the usage texts. The match and batch commands share one set of flags and one help text,
 * and each adds a flag of its own. Parsing fills the options in later, so they must outlive the
 * CommandLine's Parse.
 */
#include "app/MatchOptions.h"

#include "app/CommandLine.h"

#include <limits>

namespace discturf {

namespace {
// Bounds that keep a run finite.
constexpr int MostLevels = 1000000;
constexpr int MostMatches = 1000000;
// About 11.6 days of game time.
constexpr double MostSeconds = 1e6;

// The defaults named here are written by hand; a changed default in MatchOptions must be changed
// here too.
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

void MatchFlags::AddCommon(CommandLine& cli, MatchOptions& o) {
    cli.Whole("--seed", o.seed, 0, std::numeric_limits<std::uint64_t>::max());
    // Any word but "direct" would give regular mode, so the list of choices and the comparison
    // must change together.
    cli.Choice("--mode", {"regular", "direct"},
               [&o](const std::string& mode) { o.directMode = mode == "direct"; });
    cli.Whole("--level", o.level, 1, MostLevels);
    cli.Real("--difficulty", o.difficulty, 0.0f, 1.0f);
    cli.Choice("--human", {"bot", "idle"}, [&o](const std::string& human) {
        o.human = human == "bot" ? HumanDriver::Bot : HumanDriver::Idle;
    });
    cli.Real("--max-seconds", o.maxSeconds, 0.0, MostSeconds, true);
    cli.Flag("--tutorial", o.tutorial);
    cli.Flag("--timing", o.timing);
    cli.Text("--config-url", o.configUrl, "a URL");
}

// --record belongs to this command alone; a batch leaves recordPath at its empty default.
void MatchFlags::AddMatch(CommandLine& cli, MatchOptions& o) {
    AddCommon(cli, o);
    cli.OutputFile("--record", o.recordPath);
}

// The common flags fill one MatchOptions for the whole batch. By the usage text, --seed 5
// --matches 3 plays seeds 5, 6 and 7.
void MatchFlags::AddBatch(CommandLine& cli, BatchOptions& b) {
    AddCommon(cli, b.match);
    cli.Whole("--matches", b.matches, 1, MostMatches);
}

std::string MatchFlags::MatchUsage() {
    // The std::string is needed: a literal and CommonFlags are both plain pointers and cannot be
    // added.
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

} // namespace discturf
