// The simulator's match, batch and replay commands, driven in-process with string streams.
#include "app/MatchRecorder.h"
#include "app/SimCommands.h"
#include "framework/remoteconfig/ConfigServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using discturf::FingerEvent;
using discturf::MatchRecorder;
using discturf::SimCommands;

namespace {

// The exit code and both streams of one command call, kept apart so that a test can parse the JSON
// report from out and look for messages in err.
struct Output {
    int code = 0;
    std::string out, err;
};

using Command = int (*)(const SimCommands::Args&, std::ostream&, std::ostream&);

// Each call gets new string streams, so nothing of an earlier run can show up in a later one and
// two outputs can be compared as whole texts.
Output Invoke(Command command, const SimCommands::Args& args) {
    std::ostringstream out, err;
    Output o;
    o.code = command(args, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

/// A file of this test process (several may run at once).
std::string TempPath(const std::string& name) {
    // The process id leads the file name, as in 4711-match-recording.json. Within one process the
    // same name gives the same path again, so a second write replaces the first.
    return (std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + name)).string();
}

// Long enough for the bot and the AI to finish most levels, short enough for a debug build.
const SimCommands::Args ShortMatch{"--seed", "3", "--max-seconds", "120"};

TEST(MatchCommandTest, AMatchRunsToItsEndWithoutBreakingAnInvariantAndReportsIt) {
    const Output o = Invoke(SimCommands::Match, ShortMatch);
    // Must hold before the parse: a failed command leaves no report, and the parser would throw on
    // empty text and hide the message in err.
    ASSERT_EQ(o.code, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["mode"], "regular");
    // Which of the three ends this seed leads to is left open, so a change to the bot or the AI
    // does not break the test. The share is checked against whichever result came out.
    EXPECT_TRUE(j["result"] == "won" || j["result"] == "lost" || j["result"] == "timeout") << o.out;
    EXPECT_GT(j["frames"].get<long>(), 0);
    // The seconds are simulated time, counted in frames at 60 a second: a match cut off at its 120
    // seconds has 7200 frames, however long the run really took.
    EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), j["frames"].get<double>() / 60.0);
    EXPECT_GE(j["share"].get<float>(), 0.0f);
    EXPECT_LE(j["share"].get<float>(), 1.0f);
    EXPECT_EQ(j["gridHash"].get<std::string>().size(), 16u);
    EXPECT_TRUE(j["captures"].contains("human") && j["captures"].contains("ai"));
    EXPECT_FALSE(j.contains("medianFrameMicros")) << "no wall-clock figure without --timing";
    // The share is the human's part of the field, so a win needs more than 0.85 and a loss less
    // than 0.15. A timeout can end at any share and gets no further check.
    if (j["result"] == "won") {
        EXPECT_GT(j["share"].get<float>(), 0.85f);
    } else if (j["result"] == "lost") {
        EXPECT_LT(j["share"].get<float>(), 0.15f);
    }
}

TEST(MatchCommandTest, TheSameSeedAndFlagsGiveTheSameOutputInBothModes) {
    for (const char* mode : {"regular", "direct"}) {
        SimCommands::Args args{"--seed", "11", "--max-seconds", "20", "--mode", mode};
        const Output first = Invoke(SimCommands::Match, args);
        const Output second = Invoke(SimCommands::Match, args);
        ASSERT_EQ(first.code, 0) << first.err;
        // The whole texts are compared, so any field that changes from run to run would fail here.
        // This is why frame costs stay out of the report unless --timing is given.
        EXPECT_EQ(first.out, second.out) << mode;
        EXPECT_EQ(nlohmann::json::parse(first.out)["mode"], mode);
    }
}

TEST(MatchCommandTest, TimingAddsFrameCostsOnlyWhenAskedFor) {
    const Output o = Invoke(SimCommands::Match, {"--seed", "5", "--max-seconds", "5", "--timing"});
    ASSERT_EQ(o.code, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_GT(j["slowestFrameMicros"].get<double>(), 0.0);
    // A median can't exceed the maximum, so this holds on a machine of any speed, where a limit in
    // microseconds would not.
    EXPECT_LE(j["medianFrameMicros"].get<double>(), j["slowestFrameMicros"].get<double>());
}

TEST(MatchCommandTest, AnIdleHumanNeverThrowsSoTheMatchTimesOut) {
    const Output o = Invoke(SimCommands::Match, {"--seed", "2", "--human", "idle", "--max-seconds", "20"});
    ASSERT_EQ(o.code, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["result"], "timeout");
    // The limit is hit exactly: 20 seconds at 60 frames make 1200, with no extra frame after the
    // time is up.
    EXPECT_EQ(j["frames"], 20 * 60);
    EXPECT_EQ(j["captures"]["human"], 0);
}

TEST(MatchCommandTest, ARecordedMatchReplaysIdenticallyAndATamperedOneFails) {
    const std::string path = TempPath("match-recording.json");
    // A copy, because the recording flag must not reach the other users of ShortMatch.
    SimCommands::Args args = ShortMatch;
    args.insert(args.end(), {"--record", path});
    const Output played = Invoke(SimCommands::Match, args);
    ASSERT_EQ(played.code, 0) << played.err;

    // Replay gets the path alone. Seed, mode and limits come out of the recording, which is what
    // makes equal output a proof that the file holds all of them.
    const Output replayed = Invoke(SimCommands::Replay, {path});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out) << "the replay ends in the same match";

    std::string error;
    auto recording = MatchRecorder::Load(path, error);
    ASSERT_TRUE(recording) << error;
    // Move the finger somewhere else in the first frame that has a drag.
    auto moved = recording->frames.end();
    // Only the first event of a frame is looked at, since that is the one shifted below. Frames
    // without events, or opening with another kind, are passed over.
    for (auto it = recording->frames.begin(); it != recording->frames.end(); ++it)
        if (!it->events.empty() && it->events.front().kind == FingerEvent::Kind::Move) {
            moved = it;
            break;
        }
    // Without a drag the iterator is still end(), and the next line must not dereference that.
    ASSERT_NE(moved, recording->frames.end());
    // The recorded hashes stay as they were while the input changes, so the simulation drifts away
    // from them and the replay has to notice.
    moved->events.front().x += 200.0f;
    const std::string tampered = TempPath("match-recording-tampered.json");
    ASSERT_TRUE(MatchRecorder::Save(*recording, tampered, error)) << error;
    const Output failed = Invoke(SimCommands::Replay, {tampered});
    // Code 1 means the recording was readable but the match came out differently. Unusable files
    // and bad flags give 2, as the tests below show.
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("differs from the recorded"), std::string::npos) << failed.err;

    // Loaded again from the untouched file, so the shifted finger is gone and the missing last
    // frame is the only difference left.
    recording = MatchRecorder::Load(path, error);
    // Every remaining frame still matches, but the match has not ended when the recording does, so
    // the replay reports this case with a message of its own.
    recording->frames.pop_back();
    ASSERT_TRUE(MatchRecorder::Save(*recording, tampered, error)) << error;
    const Output shortened = Invoke(SimCommands::Replay, {tampered});
    EXPECT_EQ(shortened.code, 1);
    EXPECT_NE(shortened.err.find("runs on after the recording"), std::string::npos) << shortened.err;
}

TEST(MatchCommandTest, AMalformedRecordingIsReportedWithTheFileAndTheProblem) {
    const std::string path = TempPath("not-a-recording.json");
    // Each text gets a little further than the one before: broken JSON, a header without its seed,
    // a full header with a bad mode, and a good header whose only frame lacks its hash.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{\"format\": 3", "not a JSON object"},
        {"{\"format\": \"discturf-match-recording\", \"version\": 1}", "\"seed\" is missing"},
        {R"({"format":"discturf-match-recording","version":1,"seed":1,"mode":"sideways","level":1,
             "human":"bot","maxSeconds":10,"tutorial":false,"result":"won","frames":[]})",
         "unknown mode"},
        {R"({"format":"discturf-match-recording","version":1,"seed":1,"mode":"regular","level":1,
             "human":"bot","maxSeconds":10,"tutorial":false,"result":"won","frames":[["12"]]})",
         "no frame hash"},
    };
    for (const auto& [text, fragment] : cases) {
        // The temporary stream truncates the file and closes it at the end of the statement, so
        // the text is on disk before Replay opens it.
        std::ofstream(path) << text;
        const Output o = Invoke(SimCommands::Replay, {path});
        EXPECT_EQ(o.code, 2) << text;
        EXPECT_NE(o.err.find(path), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(fragment), std::string::npos) << o.err;
    }
    const Output missing = Invoke(SimCommands::Replay, {TempPath("no-such-recording.json")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST(MatchCommandTest, BadFlagsGiveAClearErrorAndTheUsage) {
    struct Case {
        Command command;
        SimCommands::Args args;
        // Only a part of the message, because err also carries the usage text.
        std::string fragment;
    };
    // The upper limit for seeds is 2^64 - 1, the largest unsigned 64-bit value. "nan" needs its
    // own case because a NaN compares false with both bounds and would slip through a plain range
    // check. Flags that belong to another command, such as --record for a batch or --seed for a
    // replay, count as unknown.
    const std::vector<Case> cases{
        {SimCommands::Match,
         {"--seed"},
         "--seed needs a value (a whole number from 0 to 18446744073709551615)"},
        {SimCommands::Match, {"--seed", "-4"}, "--seed: -4 is out of range (0 to 18446744073709551615)"},
        {SimCommands::Match, {"--mode", "sideways"}, "--mode: expected regular or direct, not 'sideways'"},
        {SimCommands::Match, {"--level", "0"}, "--level: 0 is out of range (1 to 1000000)"},
        {SimCommands::Match, {"--difficulty", "1.5"}, "--difficulty: 1.5 is out of range (0 to 1)"},
        {SimCommands::Match,
         {"--difficulty", "nan"},
         "--difficulty: expected a number from 0 to 1, not 'nan'"},
        {SimCommands::Match, {"--human", "robot"}, "--human: expected bot or idle, not 'robot'"},
        {SimCommands::Match,
         {"--max-seconds", "0"},
         "--max-seconds: 0 is out of range (above 0, at most 1000000)"},
        {SimCommands::Match, {"--matches", "3"}, "unknown option '--matches'"},
        {SimCommands::Match, {"--timing=yes"}, "--timing takes no value, not '--timing=yes'"},
        {SimCommands::Match, {"--record", TempPath("no-such-dir/m.json")}, "--record: cannot write"},
        {SimCommands::Batch, {"--record", "x.json"}, "unknown option '--record'"},
        {SimCommands::Batch, {"--matches", "0"}, "--matches: 0 is out of range (1 to 1000000)"},
        {SimCommands::Replay, {}, "no recording given"},
        {SimCommands::Replay, {"a.json", "b.json"}, "unexpected argument 'b.json'"},
        {SimCommands::Replay, {"--seed", "3", "a.json"}, "unknown option '--seed'"},
    };
    for (const Case& c : cases) {
        const Output o = Invoke(c.command, c.args);
        EXPECT_EQ(o.code, 2) << c.fragment;
        // Nothing may reach out on an error, so whoever reads the report never gets half of one.
        EXPECT_TRUE(o.out.empty());
        EXPECT_NE(o.err.find(c.fragment), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("usage: discturf-sim"), std::string::npos) << o.err;
    }
}

TEST(MatchCommandTest, ABatchSummarisesItsMatchesWithConsecutiveSeeds) {
    // Three matches from seed 7 use the seeds 7, 8 and 9, which gives the bounds for longestSeed
    // below.
    const Output o = Invoke(SimCommands::Batch, {"--matches", "3", "--seed", "7", "--max-seconds", "30"});
    ASSERT_EQ(o.code, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["matches"], 3);
    EXPECT_EQ(j["wins"].get<int>() + j["losses"].get<int>() + j["timeouts"].get<int>(), 3);
    EXPECT_EQ(j["invariantFailures"], 0);
    EXPECT_LE(j["meanSeconds"].get<double>(), j["longestSeconds"].get<double>());
    // The longest match is one of the batch's, and replays as the match command shows it.
    const auto seed = j["longestSeed"].get<std::uint64_t>();
    EXPECT_GE(seed, 7u);
    EXPECT_LE(seed, 9u);
    // The time limit must equal the batch's. With a longer one, a match the batch cut off at 30
    // seconds would run on and show another length.
    const Output longest =
        Invoke(SimCommands::Match, {"--seed", std::to_string(seed), "--max-seconds", "30"});
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(longest.out)["seconds"].get<double>(),
                     j["longestSeconds"].get<double>());
}

TEST(MatchCommandTest, ABatchHashRepeatsForTheSameMatchesAndMovesWithAnyOfThem) {
    auto hashOf = [](std::initializer_list<std::string> flags) {
        SimCommands::Args args{"--max-seconds", "20"};
        args.insert(args.end(), flags);
        const Output o = Invoke(SimCommands::Batch, args);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // can't be used in a lambda that returns a string.
        EXPECT_EQ(o.code, 0) << o.err;
        return nlohmann::json::parse(o.out)["batchHash"].get<std::string>();
    };
    const std::string hash = hashOf({"--matches", "3", "--seed", "7"});
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(hashOf({"--matches", "3", "--seed", "7"}), hash);
    // Each variant changes one thing: the first seed, the number of matches, the mode or the
    // human. Two matches from seed 7 are the first two of the three hashed above, so the hash must
    // also cover the last one.
    for (const auto& other :
         {hashOf({"--matches", "3", "--seed", "8"}), hashOf({"--matches", "2", "--seed", "7"}),
          hashOf({"--matches", "3", "--seed", "7", "--mode", "direct"}),
          hashOf({"--matches", "3", "--seed", "7", "--human", "idle"})})
        EXPECT_NE(other, hash);
}

} // namespace

namespace {

TEST(MatchCommandTest, AFetchedConfigurationChoosesTheGameplayMode) {
    configtest::ConfigServer server(R"({"gameplayType": "1"})");
    // Released before the match starts, so the server does not hold back its answer.
    server.Release();
    const Output o =
        Invoke(SimCommands::Match, {"--seed", "3", "--max-seconds", "2", "--config-url", server.Url()});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(nlohmann::json::parse(o.out)["mode"], "direct");
    EXPECT_EQ(server.Requests(), 1);
}

TEST(MatchCommandTest, AServerThatNeverAnswersDelaysNeitherTheStartNorTheEndOfTheMatch) {
    configtest::ConfigServer silent;
    // Answers by itself well within the fetch's read time-out: a match that waited would see it.
    silent.HoldAtMost(std::chrono::seconds(5));
    const Output o =
        Invoke(SimCommands::Match, {"--seed", "3", "--max-seconds", "2", "--config-url", silent.Url()});
    // Read straight after the command returns. The server answers by itself after at most five
    // seconds, so a later check could count an answer the match never waited for.
    EXPECT_EQ(silent.Answers(), 0) << "the match waited for the server after its end";
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(nlohmann::json::parse(o.out)["mode"], "regular");
    // The request did go out, so the regular mode comes from not waiting and not from skipping the
    // fetch.
    EXPECT_EQ(silent.Requests(), 1);
}

TEST(MatchCommandTest, AnUnreachableConfigurationStartsWithTheDefaultsAfterTheTimeOut) {
    const Output o = Invoke(SimCommands::Match,
                            {"--seed", "3", "--max-seconds", "2", "--config-url", configtest::RefusingUrl()});
    // A failed fetch is no error of the command: the match is played and reported, in the regular
    // mode.
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(nlohmann::json::parse(o.out)["mode"], "regular");
}

} // namespace
