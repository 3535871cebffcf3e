// The built game program's command line as a shell sees it: a bad flag exits with status 2, its
// reason and the usage before any window opens; --help and --version exit with status 0.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct GameRun {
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

std::string TempPath(const std::string& name) {
    return testing::TempDir() + "game_cli_" + std::to_string(getpid()) + "_" + name;
}

// No display: a run that got past its flags would stop at once, saying so, with status 1.
GameRun Game(const std::string& args) {
    static int runs = 0;
    const std::string base = TempPath(std::to_string(++runs));
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(DISCTURF_BINARY_DIR) +
                                "/tools/discturf/discturf " + args + " > " + base + ".out 2> " + base +
                                ".err";
    const int status = std::system(command.c_str());
    GameRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(base + ".out"), Slurp(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

std::string ProjectVersion() {
    const std::string text = Slurp(std::string(DISCTURF_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string key = "project(discturf VERSION ";
    const auto start = text.find(key);
    if (start == std::string::npos) return "(no project version)";
    const auto from = start + key.size();
    return text.substr(from, text.find_first_of(" )", from) - from);
}

TEST(GameCliTest, BadFlagsExitWithStatusTwoAndTheReason) {
    const std::string missingDir = TempPath("missing");
    const std::string existing = TempPath("kept.json");
    std::ofstream(existing) << "kept";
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
        const GameRun run = Game(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
        EXPECT_EQ(run.err.substr(0, c.firstLine.size()), c.firstLine) << run.err;
        EXPECT_NE(run.err.find("\nusage: discturf [options]\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Slurp(existing), "kept");
    std::remove(existing.c_str());
}

TEST(GameCliTest, GoodFlagsGetAsFarAsTheDisplay) {
    const std::string shot = TempPath("shot.png");
    const GameRun run = Game("--window=720x1280 --seed=3 --screenshot=" + shot + " --frames 5");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(GameCliTest, HelpAndVersionExitWithStatusZero) {
    const GameRun help = Game("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: discturf [options]\n", 0), 0u) << help.out;
    const GameRun version = Game("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "discturf " + ProjectVersion() + "\n");
}

} // namespace
