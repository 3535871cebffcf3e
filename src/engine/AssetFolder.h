// Where the game's data files are: the folder holding arena.json, the other data files and
// sprites/. Looked for, in order, in the folder the DISCTURF_ASSETS environment variable names,
// in assets/ next to the executable, in ../share/discturf/assets from the executable's folder
// (an installed copy), and in assets/ of the executable's folder's parents (a build tree inside
// the source tree); where the executable's path is unknown (the browser), in assets/ of the
// working folder. Found once per process; nothing is compiled in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class AssetFolder {
public:
    /// Name of the environment variable that overrides the search.
    static constexpr const char* Variable = "DISCTURF_ASSETS";

    /// The folder of this process; empty when there is none (see Missing()).
    static const std::string& Root();
    /// A file or folder under it, such as Path("sprites").
    static std::string Path(const std::string& relative);
    /// Whether no folder was found, and what to tell the user then.
    static bool Missing() { return Root().empty(); }
    static std::string MissingMessage();

    /// The search for an executable at that path with the override (null: none); the
    /// executable's path may be empty when it is unknown.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& executable,
                                                     const char* override);
    /// Whether a folder holds the game's data.
    static bool HoldsAssets(const std::filesystem::path& folder);
};

} // namespace engine
