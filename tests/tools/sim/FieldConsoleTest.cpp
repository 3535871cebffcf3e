// Runs the built discturf-sim with a script on standard input and checks what the field console
// prints, line for line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SimRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// `discturf-sim field <args>` with script as its standard input.
SimRun RunField(const std::string& args, const std::string& script) {
    static int runs = 0;
    // Each test runs in a process of its own, possibly at the same time as the others.
    const std::string base =
        testing::TempDir() + "field_console_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    std::ofstream(base + ".in") << script;
    const std::string command = std::string(DISCTURF_BINARY_DIR) + "/tools/sim/discturf-sim field " + args +
                                " < " + base + ".in > " + base + ".out 2> " + base + ".err";
    const int status = std::system(command.c_str());
    SimRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(base + ".out");
    run.err = ReadFile(base + ".err");
    for (const char* ext : {".in", ".out", ".err"})
        std::remove((base + ext).c_str());
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The 1 x 2 arena is 5 x 10 cells: cell (x, y) lies at world x = -0.5 + x / 4, z = 2y / 9.
const char* const InitialGrid = "11111\n11111\n11111\n11111\n11111\n"
                                "00000\n00000\n00000\n00000\n00000\n"
                                "area 25 25\nshare 0.5\n";

// The human stands at (2, 1), the AI in the far corner (0, 9); the human throws from (1, 4) and
// the disc loops over the AI's cells up x = 1, along y = 7 and down x = 3 to (3, 5): the trail is
// (1,5) (1,6) (1,7) (2,7) (3,7) (3,6) (3,5) around the pocket (2,5) (2,6).
const char* const LoopScript = "init\n"
                               "stand human 0 0.222\n"
                               "stand ai -0.5 2\n"
                               "release human -0.25 0.889\n"
                               "disc -0.25 1.778\n"
                               "disc 0.5 1.556\n";

} // namespace

TEST(FieldConsole, AnswersEveryCommandAndReportsBadLinesWithoutStopping) {
    const SimRun run = RunField("--arena 1 2", "grid\n"
                                               "# a comment, then a blank line\n"
                                               "\n"
                                               "jump 1 2\n"
                                               "init\n"
                                               "grid\n"
                                               "line 0 0 4 2\n"
                                               "line 2 2 3 3\n"
                                               "line 2 2 2 2\n"
                                               "line 0 0 2 2 all\n"
                                               "line 0 0 200000 0\n"
                                               "line 0 0 5000000000 0\n"
                                               "stand nobody 1 1\n"
                                               "stand human 1\n"
                                               "line 1 x 2 2\n"
                                               "grid 3\n"
                                               "disc 0 1 wall 2\n"
                                               "release ai nan 1\n"
                                               "catch\n"
                                               "grid\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string("error: the field is not initialised (run init first)\n"
                                   "error: unknown command 'jump'\n"
                                   "area-change 0.5\n") +
                           InitialGrid +
                           "1,0 2,1 3,2\n" // halves go to the even cell
                           "\n"            // neighbours have nothing between them
                           "2,2\n"
                           "1,1 2,2 3,3 4,4\n" // on to the last cell inside the grid
                           "error: '200000' is out of range (cell coordinates from -100000 to 100000)\n"
                           "error: '5000000000' is not a number\n"
                           "error: unknown side 'nobody' (human or ai)\n"
                           "error: usage: stand human|ai X Z\n"
                           "error: 'x' is not a number\n"
                           "error: usage: grid\n"
                           "error: usage: disc X Z [wall HX HZ]\n"
                           "error: 'nan' is not a finite number\n"
                           "error: usage: catch human|ai\n" +
                           InitialGrid);
}

TEST(FieldConsole, HowALoopIsClosedDecidesWhetherItsPocketIsTaken) {
    // Crossing back closes the trail with the chord (2, 4) only, so the pocket stays joined to the
    // AI's area through the trail cells and keeps its owner. A catch or a wall hit bounds the fill
    // with the whole trail, so the pocket, holding no character, is taken.
    struct Case {
        const char* name;
        const char* closing;
        const char* expected;
    };
    const Case cases[] = {
        {"chord", "disc 0.25 0.667\n",
         "area-change 0.64\n11111\n11111\n10001\n10101\n10101\n00000\n00000\n00000\n00000\n00000\n"
         "area 32 18\nshare 0.64\n"},
        {"catch", "disc 0.25 1.111\nstand human 0.25 0.889\ncatch human\n",
         "area-change 0.68\n11111\n11111\n10001\n10001\n10001\n00000\n00000\n00000\n00000\n00000\n"
         "area 34 16\nshare 0.68\n"},
        // The wall closing also takes the cell (4, 5) between the disc and the hit point.
        {"wall", "disc 0.25 1.111 wall 0.5 1.111\n",
         "area-change 0.7\n11111\n11111\n10001\n10001\n10000\n00000\n00000\n00000\n00000\n00000\n"
         "area 35 15\nshare 0.7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimRun run = RunField("--arena 1 2", std::string(LoopScript) + c.closing + "grid\n");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, std::string("area-change 0.5\n") + c.expected);
    }
}

TEST(FieldConsole, ARivalCatchFadesTheOpenTrailAndChangesNoOwner) {
    const SimRun run =
        RunField("--arena 1 2", std::string(LoopScript) + "catch ai\n"
                                                          "grid\n"
                                                          "stand human -0.25 0.889\n"
                                                          "catch human\n" // nothing left to close
                                                          "grid\n");
    EXPECT_EQ(run.out, std::string("area-change 0.5\n") + InitialGrid + InitialGrid);
}

TEST(FieldConsole, PathsAndPointsOnTheGameArena) {
    // 35 x 60 cells over x -3.5..3.5 and z 0..12: cell (17, y) lies at x = 0, z = 12y / 59.
    const SimRun run = RunField("", "init\n"
                                    "path human 0 2.0339 0 2.8475\n" // (17, 10) up to (17, 14)
                                    "path ai 0.01 2.0339 0 2.0339\n" // one cell: the start point itself
                                    "closest human 0 0\n"            // (17, 0) is too near the wall
                                    "closest human 0.1 1.5\n"        // acceptable: returned unchanged
                                    "random human\n"
                                    "random ai\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_EQ(lines[0], "area-change 0.5");
    EXPECT_EQ(lines[1], "0.0000,0.0000,2.0339 0.0000,0.0000,2.2373 0.0000,0.0000,2.4407 "
                        "0.0000,0.0000,2.6441 0.0000,0.0000,2.8475");
    EXPECT_EQ(lines[2], "0.0100,0.0000,2.0339");
    EXPECT_EQ(lines[3], "0.0000,0.0000,1.0169"); // (17, 5), the first border-valid cell
    EXPECT_EQ(lines[4], "0.1000,0.0000,1.5000");
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(lines[5 + side]);
        float x = 0, y = 0, z = 0;
        ASSERT_EQ(std::sscanf(lines[5 + side].c_str(), "%f,%f,%f", &x, &y, &z), 3);
        EXPECT_TRUE(x >= -3.5f && x <= 3.5f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_TRUE(side == 0 ? z >= 0 && z < 6 : z > 6 && z <= 12); // on that team's half
    }
}

TEST(FieldConsole, DirectModeBrushesAtOnceAndPathsAreSparseLines) {
    // 2 x 2 world units are 20 x 20 cells. The throw from (10, 2) to (10, 4) brushes (10, 3): the
    // radius-10 brush reaches 35 cells of the AI's rows 10 to 12.
    const SimRun run = RunField("--mode=direct --arena=2 2", "init\n"
                                                             "release human 0.0526 0.2105\n"
                                                             "disc 0.0526 0.4211\n"
                                                             "path human -1 0 1 2\n"
                                                             "line 0 0 20 0\n");
    EXPECT_EQ(run.out,
              "area-change 0.5\n"
              "area-change 0.5875\n"
              "-0.8947,0.0000,0.1053 -0.3684,0.0000,0.6316 0.1579,0.0000,1.1579 0.6842,0.0000,1.6842\n"
              "1,0 6,0 11,0 16,0\n");
}

TEST(FieldConsole, BadFlagsExitWithTheUsageAndHelpPrintsIt) {
    struct Case {
        const char* args;
        int exitCode;
        const char* firstErrorLine;
    };
    const Case cases[] = {
        {"--mode bogus", 2, "discturf-sim field: --mode: expected regular or direct, not 'bogus'"},
        {"--mode", 2, "discturf-sim field: --mode needs a value (regular or direct)"},
        {"--arena 0 3", 2, "discturf-sim field: --arena: width 0 is out of range (1 to 1000)"},
        {"--arena=7 1001", 2, "discturf-sim field: --arena: height 1001 is out of range (1 to 1000)"},
        {"--arena 7 x", 2,
         "discturf-sim field: --arena: expected a width and a height, each a whole number from 1 to 1000, "
         "not 'x'"},
        {"--arena 7", 2, "discturf-sim field: --arena needs a width and a height, each from 1 to 1000"},
        {"--arena 1 2 --arena 3", 2,
         "discturf-sim field: --arena needs a width and a height, each from 1 to 1000"},
        {"--fast", 2, "discturf-sim field: unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const SimRun run = RunField(c.args, "init\n");
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.out.empty()) << run.out;
        const std::vector<std::string> err = Lines(run.err);
        ASSERT_GE(err.size(), 2u);
        EXPECT_EQ(err[0], c.firstErrorLine);
        EXPECT_EQ(err[1].rfind("usage: discturf-sim field", 0), 0u);
    }
    const SimRun help = RunField("--help", "");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: discturf-sim field [--mode regular|direct] [--arena W H]\n", 0), 0u);
}
