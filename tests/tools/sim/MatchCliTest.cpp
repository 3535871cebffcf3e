// The built discturf-sim reaches the match commands: exit codes, JSON on standard output and
// messages on standard error, as a shell script would see them.
#include "framework/remoteconfig/ConfigServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CliRun Sim(const std::string& args) {
    static int runs = 0;
    // The process id keeps tests that ctest runs side by side apart.
    const std::string base =
        testing::TempDir() + "match_cli_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    const std::string command = std::string(DISCTURF_BINARY_DIR) + "/tools/sim/discturf-sim " + args + " > " +
                                base + ".out 2> " + base + ".err";
    const int status = std::system(command.c_str());
    CliRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(base + ".out"), Slurp(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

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

TEST(MatchCliTest, AConfigurationServerThatNeverAnswersIsNamedInTheLog) {
    configtest::ConfigServer silent;
    const CliRun run = Sim("match --seed 3 --max-seconds 2 --config-url " + silent.Url());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Completed by Timeout!"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Remote configuration from " + silent.Url() + " did not answer within 8 s"),
              std::string::npos)
        << run.err;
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
