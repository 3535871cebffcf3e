// The built discturf-sim reaches the match commands: exit codes, JSON on standard output and
// messages on standard error, as a shell script would see them.
#include "SimProcess.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using simtest::CliRun;
using simtest::Sim;

TEST(MatchCliTest, TheProgramListsAndRunsTheMatchCommands) {
    const CliRun help = Sim("--help");
    for (const char* command : {"match", "batch", "replay"})
        EXPECT_NE(help.out.find(std::string("  ") + command + "  "), std::string::npos) << help.out;

    const std::string recording =
        testing::TempDir() + "match_cli_recording_" + std::to_string(getpid()) + ".json";
    const CliRun match = Sim("match --seed 4 --max-seconds 10 --record " + recording);
    ASSERT_EQ(match.exitCode, 0) << match.err;
    const auto j = nlohmann::json::parse(match.out);
    EXPECT_EQ(j["seed"], 4);
    EXPECT_EQ(j["mode"], "regular");

    const CliRun replay = Sim("replay " + recording);
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, match.out);
    std::remove(recording.c_str());

    const CliRun batch = Sim("batch --matches 2 --seed 4 --max-seconds 10");
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(nlohmann::json::parse(batch.out)["matches"], 2);
}

TEST(MatchCliTest, BadFlagsExitWithStatusTwoAndTheUsage) {
    for (const char* args : {"match --mode sideways", "batch --matches", "replay"}) {
        const CliRun run = Sim(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        EXPECT_NE(run.err.find("usage: discturf-sim"), std::string::npos) << run.err;
    }
}

} // namespace
