// Runs a built program as a shell script would and keeps what it printed, for the tests of the
// programs' command lines.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tools_test {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A path in the test's temporary folder that no other test process uses.
inline std::string TempPath(const std::string& name) {
    return testing::TempDir() + "program_run_" + std::to_string(getpid()) + "_" + name;
}

/// Runs `command` (a program and its arguments, through the shell).
inline ProgramRun RunProgram(const std::string& command) {
    static int runs = 0;
    const std::string base = TempPath(std::to_string(++runs));
    const int status = std::system((command + " > " + base + ".out 2> " + base + ".err").c_str());
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(base + ".out"),
                   ReadText(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

/// The version in the top CMakeLists.txt's project() line.
inline std::string ProjectVersion() {
    const std::string text = ReadText(std::string(DISCTURF_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string key = "project(discturf VERSION ";
    const auto start = text.find(key);
    if (start == std::string::npos) return "(no project version)";
    const auto from = start + key.size();
    return text.substr(from, text.find_first_of(" )", from) - from);
}

} // namespace tools_test
