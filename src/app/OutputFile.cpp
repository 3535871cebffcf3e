/*
 * Finds out whether a path can be written by trying it: Problem rejects an empty name, and
 * ProblemOf follows dangling links, looks for a missing directory and finally opens the file. An
 * empty string means success at each level, so the recursive calls can pass their answer straight
 * up.
 */
#include "app/OutputFile.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace discturf {

namespace fs = std::filesystem;

namespace {

std::string SystemReason(int error) {
    std::string reason = std::strerror(error);
    // "Permission denied" becomes "permission denied", to match the other reasons. The cast is
    // needed because tolower is undefined for negative char values.
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

std::string ProblemOf(const fs::path& file, int linksLeft) {
    std::error_code error;
    if (fs::is_directory(file, error)) return "it is a directory";
    const bool existed = fs::exists(file, error);
    if (!existed && fs::is_symlink(fs::symlink_status(file, error))) {
        // A link to a file still to be made: the file is made where the link points.
        const fs::path target = fs::read_symlink(file, error);
        if (error) return SystemReason(error.value());
        // Stops links that point at each other: starting from 8, the ninth link in a chain gives
        // this error.
        if (linksLeft == 0) return SystemReason(ELOOP);
        // A relative target counts from the link's own directory; an absolute one replaces the
        // whole path.
        return ProblemOf(file.parent_path() / target, linksLeft - 1);
    }
    if (!existed) {
        // A bare name such as "log.txt" has no parent and belongs to the current directory.
        const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (!fs::exists(parent, error))
            return fmt::format("the directory '{}' does not exist", parent.string());
        if (!fs::is_directory(parent, error)) return fmt::format("'{}' is not a directory", parent.string());
    }
    // Appending never truncates what is there; "x" fails rather than open a file made meanwhile.
    errno = 0;
    std::FILE* stream = std::fopen(file.c_str(), existed ? "a" : "wx");
    // Something appeared at the path since the test above, so it is judged afresh; using up
    // linksLeft keeps the retries finite.
    if (!stream && !existed && errno == EEXIST && linksLeft > 0) return ProblemOf(file, linksLeft - 1);
    if (!stream) return SystemReason(errno);
    std::fclose(stream);
    if (!existed) fs::remove(file, error);
    return {};
}

} // namespace

std::string OutputFile::Problem(const std::string& path) {
    if (path.empty()) return "no file name given";
    return ProblemOf(path, 8);
}

} // namespace discturf
