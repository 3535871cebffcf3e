/*
 * Turns the arguments of three commands into match options, plays the matches through MatchRunner
 * and reports them. Arguments pass through one shared flag reader, which can end a command before
 * a match is made. Results then go to out as JSON, while failures go to err under the command's
 * name, so the two streams can be read apart. A single match and a replay print the same JSON
 * object, and a batch folds its matches into one summary with a combined hash. Hooks for recording
 * or checking a match are set on the runner before it runs.
 */
#include "app/SimCommands.h"

#include "app/CommandLine.h"
#include "app/MatchRecorder.h"
#include "app/ReplayCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <ostream>

namespace discturf {

using nlohmann::ordered_json;

namespace {

int BadFlags(std::ostream& err, const char* command, const std::string& message, const std::string& usage) {
    err << "discturf-sim " << command << ": " << message << "\n" << usage;
    return 2;
}

/// Reads a command's flags. Returns the exit code when the command is already done: 0 after
/// printing the usage for --help, 2 after a bad flag; none when the flags are read.
std::optional<int> ReadFlags(CommandLine& cli, const SimCommands::Args& args, const char* command,
                             const std::string& usage, std::ostream& out, std::ostream& err) {
    // An optional holding 0 still tests as true, so the callers' `if (auto done = ...)` returns
    // after the help text as well as after a bad flag. Just the empty optional lets the command go
    // on.
    switch (cli.Parse(args)) {
    case CommandLine::Outcome::Run:
        return std::nullopt;
    case CommandLine::Outcome::Bad:
        return BadFlags(err, command, cli.Error(), usage);
    case CommandLine::Outcome::Help:
    case CommandLine::Outcome::Version:
        // Asking for the version leads to the same usage text and exit code 0 as asking for help.
        break;
    }
    out << usage;
    return 0;
}

// Pads to 16 digits, so 255 becomes 00000000000000ff. Written as a JSON string, the hash keeps all
// 64 bits even in readers that hold numbers as doubles.
std::string Hex(std::uint64_t v) {
    return fmt::format("{:016x}", v);
}

/// FNV-1a over each match's grid hash, result and frame count, in the order played: one value
/// that moves whenever any match of a batch plays differently.
class BatchHash {
public:
    void Add(const MatchResult& r) {
        Int(r.gridHash);
        Int(static_cast<std::uint64_t>(r.outcome));
        Int(static_cast<std::uint64_t>(r.frames));
    }
    // Starts at the 64-bit FNV offset basis, which is also the hash of a batch with no match
    // added.
    std::uint64_t value = 0xcbf29ce484222325ull;

private:
    void Int(std::uint64_t v) {
        // Feeds the low byte first by shifting, so the result does not depend on the machine's
        // byte order: 0x0102 goes in as 02, 01 and six zero bytes. The product wraps modulo 2^64,
        // as unsigned arithmetic defines.
        for (int i = 0; i < 8; ++i) {
            value ^= (v >> (8 * i)) & 0xffu;
            value *= 0x100000001b3ull;
        }
    }
};

} // namespace

std::string SimCommands::MatchJson(const MatchOptions& options, const MatchResult& r) {
    // ordered_json keeps the keys in the order written here, so lines from different matches can
    // be compared as text.
    ordered_json j = {{"seed", options.seed},
                      {"mode", MatchOptions::ModeName(r.directMode)},
                      {"result", MatchResult::OutcomeName(r.outcome)},
                      {"seconds", r.seconds},
                      {"captures", {{"human", r.humanCaptures}, {"ai", r.aiCaptures}}},
                      {"share", r.share},
                      {"gridHash", Hex(r.gridHash)},
                      {"frames", r.frames}};
    if (r.outcome == MatchOutcome::Failed) j["failure"] = r.failure;
    if (options.timing) {
        j["medianFrameMicros"] = r.medianFrameMicros;
        j["slowestFrameMicros"] = r.slowestFrameMicros;
    }
    return j.dump();
}

int SimCommands::Match(const Args& args, std::ostream& out, std::ostream& err) {
    MatchOptions options;
    CommandLine cli;
    MatchFlags::AddMatch(cli, options);
    if (auto done = ReadFlags(cli, args, "match", MatchFlags::MatchUsage(), out, err)) return *done;

    // Declared before the runner, which is given its address, so the recording is destroyed after
    // the runner.
    MatchRecording recording;
    MatchRunner runner(options, MatchRunner::InputFor(options));
    if (!options.recordPath.empty()) runner.RecordInto(&recording);
    const MatchResult result = runner.Run();
    out << MatchJson(options, result) << "\n";
    if (result.outcome == MatchOutcome::Failed) err << "discturf-sim match: " << result.failure << "\n";
    std::string error;
    // The save does not look at the outcome, so a failed match is recorded too. An empty path
    // stops the test before Save is called, and a failed save gives exit code 1 even after a good
    // match.
    if (!options.recordPath.empty() && !MatchRecorder::Save(recording, options.recordPath, error)) {
        err << "discturf-sim match: " << error << "\n";
        return 1;
    }
    return result.outcome == MatchOutcome::Failed ? 1 : 0;
}

int SimCommands::Batch(const Args& args, std::ostream& out, std::ostream& err) {
    BatchOptions batch;
    CommandLine cli;
    MatchFlags::AddBatch(cli, batch);
    if (auto done = ReadFlags(cli, args, "batch", MatchFlags::BatchUsage(), out, err)) return *done;

    int wins = 0, losses = 0, timeouts = 0;
    double totalSeconds = 0, longest = 0, slowestFrame = 0;
    // Stands for the longest match until one lasts more than 0 seconds. The comparison below is
    // strict, so of equally long matches the earliest seed is kept.
    std::uint64_t longestSeed = batch.match.seed;
    ordered_json failures = ordered_json::array();
    BatchHash hash;
    for (int i = 0; i < batch.matches; ++i) {
        MatchOptions options = batch.match;
        // Matches differ by seed alone: a first seed of 10 and three matches give 10, 11 and 12.
        // The options are copied afresh each time, so batch.match keeps the first seed for the
        // summary.
        options.seed = batch.match.seed + static_cast<std::uint64_t>(i);
        const MatchResult r = MatchRunner(options, MatchRunner::InputFor(options)).Run();
        hash.Add(r);
        // Each comparison adds 0 or 1. A failed match raises none of these three counts, but its
        // seconds still enter the total and therefore the mean.
        wins += r.outcome == MatchOutcome::Won;
        losses += r.outcome == MatchOutcome::Lost;
        timeouts += r.outcome == MatchOutcome::Timeout;
        if (r.outcome == MatchOutcome::Failed)
            failures.push_back({{"seed", options.seed}, {"failure", r.failure}});
        totalSeconds += r.seconds;
        slowestFrame = std::max(slowestFrame, r.slowestFrameMicros);
        if (r.seconds > longest) {
            longest = r.seconds;
            longestSeed = options.seed;
        }
    }
    ordered_json j = {{"matches", batch.matches},
                      {"firstSeed", batch.match.seed},
                      {"mode", MatchOptions::ModeName(batch.match.directMode)},
                      {"wins", wins},
                      {"losses", losses},
                      {"timeouts", timeouts},
                      {"meanSeconds", totalSeconds / batch.matches},
                      {"longestSeconds", longest},
                      {"longestSeed", longestSeed},
                      {"invariantFailures", failures.size()},
                      {"failures", failures},
                      {"batchHash", Hex(hash.value)}};
    if (batch.match.timing) j["slowestFrameMicros"] = slowestFrame;
    out << j.dump() << "\n";
    // The summary holds its own copy of the array, so it can still be read here. The types asked
    // for must match those stored in the loop above.
    for (const auto& f : failures)
        err << "discturf-sim batch: seed " << f["seed"].get<std::uint64_t>() << ": "
            << f["failure"].get<std::string>() << "\n";
    return failures.empty() ? 0 : 1;
}

int SimCommands::Replay(const Args& args, std::ostream& out, std::ostream& err) {
    std::string path;
    CommandLine cli;
    cli.Positional("recording", path, true);
    if (auto done = ReadFlags(cli, args, "replay", MatchFlags::ReplayUsage(), out, err)) return *done;
    std::string error;
    const auto recording = MatchRecorder::Load(path, error);
    if (!recording) {
        err << "discturf-sim replay: " << error << "\n";
        return 2;
    }
    // The runner's callback refers to this object, so it is declared first and outlives the
    // runner.
    ReplayCheck check(*recording);
    // The match runs with the recorded options and with the recording as its input, in place of
    // the input that InputFor would choose.
    MatchRunner runner(recording->options, std::make_unique<ReplayInput>(*recording));
    runner.CheckFrames([&check](long frame, std::uint64_t hash) { return check.Frame(frame, hash); });
    const MatchResult result = runner.Run();
    std::string mismatch = result.failure;
    // A failure reported by the run comes first. Without one, End compares how the match finished,
    // which catches a replay whose frames raised no complaint but whose result differs. An empty
    // string from here on means the replay agreed.
    if (mismatch.empty()) mismatch = check.End(MatchResult::OutcomeName(result.outcome)).value_or("");
    out << MatchJson(recording->options, result) << "\n";
    if (!mismatch.empty()) {
        err << "discturf-sim replay: " << mismatch << "\n";
        return 1;
    }
    return 0;
}

} // namespace discturf
