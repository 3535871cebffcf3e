// Every simulator example in the README runs as written, through `./dev sim`, and prints exactly
// what the README shows under it, so the examples cannot drift from the program.
//
// In a ```sh block of README.md, a line that runs `./dev sim` is a command; the lines after it,
// up to the next command or the end of the block, are its standard output.
#include "tools/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <fstream>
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

/// Runs a README line from the repository's root with the tests' own build of the simulator.
tools_test::ProgramRun RunFromRoot(const std::string& command) {
    return tools_test::RunProgram("cd '" + std::string(DISCTURF_SOURCE_DIR) +
                                  "' && DISCTURF_PRESET=ci bash -c '" + command + "'");
}

TEST(ReadmeExamplesTest, EverySimulatorExamplePrintsWhatTheReadmeShows) {
    const auto examples = ReadmeExamples();
    ASSERT_FALSE(examples.empty()) << "no ./dev sim example found in README.md";
    for (const auto& example : examples) {
        ASSERT_EQ(example.command.find('\''), std::string::npos)
            << "examples are run inside single quotes; use double quotes in: " << example.command;
        const auto run = RunFromRoot(example.command);
        EXPECT_EQ(run.exitCode, 0) << example.command << "\n" << run.err;
        // Only the answer reaches standard output: build progress goes to standard error.
        EXPECT_EQ(run.out, example.expected) << example.command;
    }
}

} // namespace
