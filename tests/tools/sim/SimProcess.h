// Runs the built discturf-sim as a shell script would: its exit code, standard output and
// standard error.
#pragma once

#include "tools/support/ProgramRun.h"

#include <string>

namespace simtest {

using CliRun = tools_test::ProgramRun;

/// discturf-sim with the arguments, run to its end.
inline CliRun Sim(const std::string& args) {
    return tools_test::RunProgram(std::string(DISCTURF_BINARY_DIR) + "/tools/sim/discturf-sim " + args);
}

} // namespace simtest
