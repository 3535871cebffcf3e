// The built discturf-sim reaches the match commands: exit codes, JSON on standard output and
// messages on standard error, as a shell script would see them.
#include "SimProcess.h"
#include "framework/remoteconfig/ConfigServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using simtest::CliRun;
using simtest::Sim;

// The help text must hold each command name with two spaces on both sides, as in a command list,
// so a mention of the word inside a sentence does not count.
TEST(MatchCliTest, TheProgramListsAndRunsTheMatchCommands) {
    const CliRun help = Sim("--help");
    for (const char* command : {"match", "batch", "replay"})
        EXPECT_NE(help.out.find(std::string("  ") + command + "  "), std::string::npos) << help.out;

    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's recording.
    const std::string recording =
        testing::TempDir() + "match_cli_recording_" + std::to_string(getpid()) + ".json";
    // The status is asserted, not merely expected, because the parse below throws when the output
    // is not JSON.
    const CliRun match = Sim("match --seed 4 --max-seconds 10 --record " + recording);
    ASSERT_EQ(match.exitCode, 0) << match.err;
    const auto j = nlohmann::json::parse(match.out);
    EXPECT_EQ(j["seed"], 4);
    EXPECT_EQ(j["mode"], "regular");

    // The replay has to print the match's JSON byte for byte, so nothing that differs between two
    // runs, such as a time of day, can go into that output.
    const CliRun replay = Sim("replay " + recording);
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, match.out);
    std::remove(recording.c_str());

    const CliRun batch = Sim("batch --matches 2 --seed 4 --max-seconds 10");
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(nlohmann::json::parse(batch.out)["matches"], 2);
}

// A configuration server that stays silent must not fail the match: the status is still 0 and the
// trouble shows only on standard error. The server object lives until the end of the test, so its
// address stays valid while the program runs.
TEST(MatchCliTest, AConfigurationServerThatNeverAnswersIsNamedInTheLog) {
    configtest::ConfigServer silent;
    const CliRun run = Sim("match --seed 3 --max-seconds 2 --config-url " + silent.Url());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Completed by Timeout!"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Remote configuration from " + silent.Url() + " did not answer within 8 s"),
              std::string::npos)
        << run.err;
}

TEST(MatchCliTest, BadFlagsExitWithStatusTwoBeforeAnyMatchIsPlayed) {
    const std::string missingDir = testing::TempDir() + "match_cli_missing_" + std::to_string(getpid());
    // Several values lie just past a limit: 18446744073709551616 is 2 to the power 64, one more
    // than a 64-bit unsigned seed can hold, and level 1000001 is one above the highest level.
    const struct {
        std::string args;
        // Compared as a prefix of standard error, so a case may leave out the end of the message,
        // as the one that gives a directory as the recording does.
        std::string firstLine;
    } cases[] = {
        {"match --mode sideways", "discturf-sim match: --mode: expected regular or direct, not 'sideways'"},
        {"match --seed=18446744073709551616",
         "discturf-sim match: --seed: 18446744073709551616 is out of range (0 to 18446744073709551615)"},
        {"match --level 1000001", "discturf-sim match: --level: 1000001 is out of range (1 to 1000000)"},
        {"match --max-seconds=-3",
         "discturf-sim match: --max-seconds: -3 is out of range (above 0, at most 1000000)"},
        {"match --record " + missingDir + "/m.json", "discturf-sim match: --record: cannot write '" +
                                                         missingDir + "/m.json': the directory '" +
                                                         missingDir + "' does not exist"},
        {"match --record " + testing::TempDir(), "discturf-sim match: --record: cannot write"},
        {"batch --matches", "discturf-sim batch: --matches needs a value (a whole number from 1 to 1000000)"},
        {"batch --matches 2147483648",
         "discturf-sim batch: --matches: 2147483648 is out of range (1 to 1000000)"},
        {"replay", "discturf-sim replay: no recording given"},
        {"sideways", "discturf-sim: unknown command 'sideways'"},
    };
    for (const auto& c : cases) {
        const CliRun run = Sim(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
        // substr stops at the end of a shorter text, so a message that is cut off or absent fails
        // the comparison and does not throw.
        EXPECT_EQ(run.err.substr(0, c.firstLine.size()), c.firstLine) << run.err;
        EXPECT_NE(run.err.find("usage: discturf-sim"), std::string::npos) << run.err;
    }
}

TEST(MatchCliTest, VersionIsTheProjectVersion) {
    const CliRun run = Sim("--version");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "discturf-sim " + tools_test::ProjectVersion() + "\n");
}

} // namespace
