// The player profile on disk, through whichever file backend the program was built with. The
// program's main chooses the backend once (ProfileStore::SetOpener); the engine itself knows no
// file format. Without a backend every profile is kept in memory, and Open says so.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// What opening a profile did.
struct PreferenceOpenReport {
    /// True when the returned store saves to the requested file; false when it is a memory store
    /// (nothing will be saved this session).
    bool persistent = false;
    /// Where an unreadable file found at the path was moved, when one was.
    std::optional<std::filesystem::path> setAsidePath;
    /// Why the file found at the path was set aside, or why the store fell back to memory.
    std::string problem;
};

class ProfileStore {
public:
    using Opener =
        std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&, PreferenceOpenReport*)>;

    ProfileStore() = delete;

    /// Sets how this process opens profile files; an empty opener keeps every profile in memory.
    static void SetOpener(Opener opener);
    static bool HasOpener();
    /// The store on the profile at path. Never fails: without an opener it is a memory store, with
    /// an error line and report->persistent false.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& path,
                                                 PreferenceOpenReport* report = nullptr);
};

} // namespace engine
