// Runs the built discturf-sim as a shell script would: its exit code, standard output and
// standard error.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace simtest {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// discturf-sim with the arguments, run to its end.
inline CliRun Sim(const std::string& args) {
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

} // namespace simtest
