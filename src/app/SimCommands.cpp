#include "app/SimCommands.h"

#include "app/MatchRecorder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

using nlohmann::ordered_json;

namespace {

bool WantsHelp(const SimCommands::Args& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

int BadFlags(std::ostream& err, const char* command, const std::string& message, const std::string& usage) {
    err << "discturf-sim " << command << ": " << message << "\n" << usage;
    return 2;
}

/// Reads a command's flags into options. Returns the exit code when the command is already done:
/// 0 after printing the usage for --help, 2 after a bad flag; none when options hold the flags.
template <class Options, class Parse>
std::optional<int> ReadFlags(const SimCommands::Args& args, Parse parse, const char* command,
                             const std::string& usage, std::ostream& out, std::ostream& err,
                             std::optional<Options>& options) {
    if (WantsHelp(args)) {
        out << usage;
        return 0;
    }
    std::string error;
    options = parse(args, error);
    if (!options) return BadFlags(err, command, error, usage);
    return std::nullopt;
}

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
    std::uint64_t value = 0xcbf29ce484222325ull;

private:
    void Int(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            value ^= (v >> (8 * i)) & 0xffu;
            value *= 0x100000001b3ull;
        }
    }
};

} // namespace

std::string SimCommands::MatchJson(const MatchOptions& options, const MatchResult& r) {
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
    std::optional<MatchOptions> options;
    if (auto done =
            ReadFlags(args, MatchFlags::ParseMatch, "match", MatchFlags::MatchUsage(), out, err, options))
        return *done;

    MatchRecording recording;
    MatchRunner runner(*options, MatchRunner::InputFor(*options));
    if (!options->recordPath.empty()) runner.RecordInto(&recording);
    const MatchResult result = runner.Run();
    out << MatchJson(*options, result) << "\n";
    if (result.outcome == MatchOutcome::Failed) err << "discturf-sim match: " << result.failure << "\n";
    std::string error;
    if (!options->recordPath.empty() && !MatchRecorder::Save(recording, options->recordPath, error)) {
        err << "discturf-sim match: " << error << "\n";
        return 1;
    }
    return result.outcome == MatchOutcome::Failed ? 1 : 0;
}

int SimCommands::Batch(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<BatchOptions> batch;
    if (auto done =
            ReadFlags(args, MatchFlags::ParseBatch, "batch", MatchFlags::BatchUsage(), out, err, batch))
        return *done;

    int wins = 0, losses = 0, timeouts = 0;
    double totalSeconds = 0, longest = 0, slowestFrame = 0;
    std::uint64_t longestSeed = batch->match.seed;
    ordered_json failures = ordered_json::array();
    BatchHash hash;
    for (int i = 0; i < batch->matches; ++i) {
        MatchOptions options = batch->match;
        options.seed = batch->match.seed + static_cast<std::uint64_t>(i);
        const MatchResult r = MatchRunner(options, MatchRunner::InputFor(options)).Run();
        hash.Add(r);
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
    ordered_json j = {{"matches", batch->matches},
                      {"firstSeed", batch->match.seed},
                      {"mode", MatchOptions::ModeName(batch->match.directMode)},
                      {"wins", wins},
                      {"losses", losses},
                      {"timeouts", timeouts},
                      {"meanSeconds", totalSeconds / batch->matches},
                      {"longestSeconds", longest},
                      {"longestSeed", longestSeed},
                      {"invariantFailures", failures.size()},
                      {"failures", failures},
                      {"batchHash", Hex(hash.value)}};
    if (batch->match.timing) j["slowestFrameMicros"] = slowestFrame;
    out << j.dump() << "\n";
    for (const auto& f : failures)
        err << "discturf-sim batch: seed " << f["seed"].get<std::uint64_t>() << ": "
            << f["failure"].get<std::string>() << "\n";
    return failures.empty() ? 0 : 1;
}

int SimCommands::Replay(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << MatchFlags::ReplayUsage();
        return 0;
    }
    if (args.size() != 1 || args[0].starts_with("-"))
        return BadFlags(err, "replay", args.empty() ? "no recording given" : "expected one recording file",
                        MatchFlags::ReplayUsage());
    std::string error;
    const auto recording = MatchRecorder::Load(args[0], error);
    if (!recording) {
        err << "discturf-sim replay: " << error << "\n";
        return 2;
    }
    const auto& frames = recording->frames;
    MatchRunner runner(recording->options, std::make_unique<ReplayInput>(*recording));
    std::size_t checked = 0;
    runner.CheckFrames([&frames, &checked](long frame, std::uint64_t hash) -> std::optional<std::string> {
        const auto i = static_cast<std::size_t>(frame);
        checked = i + 1;
        if (i >= frames.size())
            return fmt::format("frame {}: the replay runs on after the recording's {} frames", frame,
                               frames.size());
        if (frames[i].hash != hash)
            return fmt::format("frame {}: the state {} differs from the recorded {}", frame, Hex(hash),
                               Hex(frames[i].hash));
        return std::nullopt;
    });
    const MatchResult result = runner.Run();
    std::string mismatch = result.failure;
    if (mismatch.empty() && checked != frames.size())
        mismatch =
            fmt::format("the replay ended after {} frames, the recording has {}", checked, frames.size());
    if (mismatch.empty() && MatchResult::OutcomeName(result.outcome) != recording->result)
        mismatch = fmt::format("the replay ended {} but the recording {}",
                               MatchResult::OutcomeName(result.outcome), recording->result);
    out << MatchJson(recording->options, result) << "\n";
    if (!mismatch.empty()) {
        err << "discturf-sim replay: " << mismatch << "\n";
        return 1;
    }
    return 0;
}
