// Checks that a program can write a file before it spends a whole run on what it would write.
#pragma once

#include <string>

namespace discturf {

class OutputFile {
public:
    /// Why path cannot be written ("the directory 'out' does not exist", "it is a directory",
    /// "permission denied"), or nothing when it can. An existing file is opened for appending and
    /// keeps its content; a file made only for the check is removed again.
    static std::string Problem(const std::string& path);
};

} // namespace discturf
