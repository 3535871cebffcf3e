// Every simulator example in the README runs as written, through `./dev sim`, and prints exactly
// what the README shows under it, so the examples cannot drift from the program.
//
// In a ```sh block of README.md, a line that runs `./dev sim` is a command; the lines after it,
// up to the next command or the end of the block, are its standard output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Example {
    std::string command;
    std::string expected;
};

std::vector<Example> ReadmeExamples() {
    std::ifstream in(std::string(DISCTURF_SOURCE_DIR) + "/README.md");
    std::vector<Example> examples;
    bool inShellBlock = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("```", 0) == 0) {
            inShellBlock = !inShellBlock && line == "```sh";
            continue;
        }
        if (!inShellBlock) continue;
        if (line.find("./dev sim ") != std::string::npos)
            examples.push_back({line, ""});
        else if (!examples.empty())
            examples.back().expected += line + "\n";
    }
    return examples;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ShellRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs a README line from the repository's root with the tests' own build of the simulator.
ShellRun RunFromRoot(const std::string& command) {
    const std::string base = testing::TempDir() + "readme_example_" + std::to_string(getpid());
    const std::string shell = "cd '" + std::string(DISCTURF_SOURCE_DIR) +
                              "' && DISCTURF_PRESET=ci bash -c '" + command + "' > " + base + ".out 2> " +
                              base + ".err";
    const int status = std::system(shell.c_str());
    ShellRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(base + ".out"), Slurp(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

TEST(ReadmeExamplesTest, EverySimulatorExamplePrintsWhatTheReadmeShows) {
    const auto examples = ReadmeExamples();
    ASSERT_FALSE(examples.empty()) << "no ./dev sim example found in README.md";
    for (const auto& example : examples) {
        ASSERT_EQ(example.command.find('\''), std::string::npos)
            << "examples are run inside single quotes; use double quotes in: " << example.command;
        const ShellRun run = RunFromRoot(example.command);
        EXPECT_EQ(run.exitCode, 0) << example.command << "\n" << run.err;
        // Only the answer reaches standard output: build progress goes to standard error.
        EXPECT_EQ(run.out, example.expected) << example.command;
    }
}

} // namespace
