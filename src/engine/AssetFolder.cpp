/*
 * Picks the assets folder once per process and builds asset paths from it. Root() runs Find() on
 * its first call, with the executable's path and the environment variable, and keeps the answer in
 * a static, so a later change of either goes unnoticed. Each candidate has to pass HoldsAssets(),
 * where a file system error counts as a no instead of throwing.
 */
#include "engine/AssetFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads a link that Linux provides; where it can't be read the empty path tells Find() that the
// executable is unknown.
fs::path ExecutablePath() {
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : path;
}

// Turns bin/../share into share and follows links; if the file system reports an error, only the
// text of the path is tidied.
fs::path Normal(const fs::path& folder) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(folder, error);
    return error ? folder.lexically_normal() : canonical;
}

} // namespace

bool AssetFolder::HoldsAssets(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "arena.json", error) && fs::is_directory(folder / "sprites", error);
}

std::optional<fs::path> AssetFolder::Find(const fs::path& executable, const char* override) {
    if (override && *override) {
        if (HoldsAssets(override)) return Normal(override);
        return std::nullopt; // a wrong override is an error, not a reason to look elsewhere
    }
    // Without a path to the executable (the browser), the assets sit in the working folder.
    if (executable.empty()) return HoldsAssets("assets") ? std::optional(Normal("assets")) : std::nullopt;
    const fs::path folder = executable.parent_path();
    for (const fs::path& candidate : {folder / "assets", folder / ".." / "share" / "discturf" / "assets"})
        if (HoldsAssets(candidate)) return Normal(candidate);
    // For /a/b/bin/game this tries /a/b/assets, /a/assets and /assets. The root is its own parent,
    // so without the break the loop would never end.
    for (fs::path up = folder.parent_path(); !up.empty(); up = up.parent_path()) {
        if (HoldsAssets(up / "assets")) return Normal(up / "assets");
        if (up == up.root_path()) break;
    }
    return std::nullopt;
}

const std::string& AssetFolder::Root() {
    static const std::string root = [] {
        const std::optional<fs::path> found = Find(ExecutablePath(), std::getenv(Variable));
        return found ? found->string() : std::string();
    }();
    return root;
}

std::string AssetFolder::Path(const std::string& relative) {
    // With no folder found, "sprites" becomes "/sprites", so Missing() has to be checked first.
    return Root() + "/" + relative;
}

std::string AssetFolder::MissingMessage() {
    const char* override = std::getenv(Variable);
    if (override && *override)
        return std::string("the game's assets are not in ") + override + " (named by " + Variable +
               "): it holds no arena.json and sprites/";
    const fs::path executable = ExecutablePath();
    const std::string where =
        executable.empty() ? "the executable's folder" : executable.parent_path().string();
    return "cannot find the game's assets: looked for assets/ next to the executable and in its parents, and "
           "for ../share/discturf/assets, from " +
           where + ". Set " + Variable + " to the assets folder.";
}

} // namespace engine
