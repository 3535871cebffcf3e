// The built game program's command line as a shell sees it: a bad flag exits with status 2, its
// reason and the usage before any window opens; --help and --version exit with status 0.
#include "tools/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using tools_test::ProgramRun;
using tools_test::ReadText;
using tools_test::TempPath;

// No display: a run that got past its flags stops at once, saying so, with status 1.
ProgramRun Game(const std::string& args) {
    // The arguments are pasted in unquoted, so the shell splits them at spaces; a path with a
    // space in it would arrive as two arguments.
    return tools_test::RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(DISCTURF_BINARY_DIR) +
                                  "/tools/discturf/discturf " + args);
}

TEST(GameCliTest, BadFlagsExitWithStatusTwoAndTheReason) {
    // Only a name: the directory is not created, which is what the --screenshot case needs.
    const std::string missingDir = TempPath("missing");
    const std::string existing = TempPath("kept.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program runs.
    std::ofstream(existing) << "kept";
    // The first two cases sit one past the largest value: 2147483647 is the top of a 32-bit int
    // and 18446744073709551615 that of an unsigned 64-bit number. With both window sides too
    // large, the width is the one reported.
    const struct {
        std::string args;
        std::string firstLine;
    } cases[] = {
        {"--frames 2147483648", "discturf: --frames: 2147483648 is out of range (1 to 2147483647)"},
        {"--seed 18446744073709551616",
         "discturf: --seed: 18446744073709551616 is out of range (0 to 18446744073709551615)"},
        {"--window 100000x100000", "discturf: --window: width 100000 is out of range (64 to 8192)"},
        {"--window=720x1", "discturf: --window: height 1 is out of range (64 to 8192)"},
        {"--screenshot " + missingDir + "/s.png", "discturf: --screenshot: cannot write '" + missingDir +
                                                      "/s.png': the directory '" + missingDir +
                                                      "' does not exist"},
        {"--record " + testing::TempDir(), "discturf: --record: cannot write"},
        {"--replay " + existing + " --seed 4",
         "discturf: --seed cannot be used with --replay: the recording holds the seed it was played with"},
        {"--replay=" + existing + " --record=" + TempPath("r.json"),
         "discturf: --record cannot be used with --replay"},
        {"--fullscreen=no", "discturf: --fullscreen takes no value, not '--fullscreen=no'"},
        {"--sideways", "discturf: unknown option '--sideways'"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Game(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
        // Compares only as much as the case gives, so the --record case can stop before the part
        // that depends on the temporary directory.
        EXPECT_EQ(run.err.substr(0, c.firstLine.size()), c.firstLine) << run.err;
        // The leading newline demands that the usage starts on a line of its own, after the
        // reason.
        EXPECT_NE(run.err.find("\nusage: discturf [options]\n"), std::string::npos) << run.err;
    }
    // The file was named in two refused --replay runs, and neither may have changed it.
    EXPECT_EQ(ReadText(existing), "kept");
    std::remove(existing.c_str());
}

TEST(GameCliTest, GoodFlagsGetAsFarAsTheDisplay) {
    const std::string shot = TempPath("shot.png");
    const ProgramRun run = Game("--window=720x1280 --seed=3 --screenshot=" + shot + " --frames 5");
    // Status 1 and not 2 tells that the flags were accepted, in both the "--flag=value" and the
    // "--flag value" form.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(GameCliTest, HelpAndVersionExitWithStatusZero) {
    const ProgramRun help = Game("--help");
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 can match only at the start, so the usage must be the first thing
    // printed.
    EXPECT_EQ(help.out.rfind("usage: discturf [options]\n", 0), 0u) << help.out;
    const ProgramRun version = Game("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, so nothing else may be printed with the version.
    EXPECT_EQ(version.out, "discturf " + tools_test::ProjectVersion() + "\n");
}

} // namespace
