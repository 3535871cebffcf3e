/*
 * Keeps one process-wide opener and sends every profile open through it. When none is set, the
 * caller gets a memory store, and both the report (if given) and the log say why.
 */
#include "engine/prefs/ProfileStore.h"

#include "engine/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

namespace {
// Being a function-local static, the opener is built on first use, so it does not depend on the
// initialisation order of other files.
ProfileStore::Opener& Installed() {
    static ProfileStore::Opener opener;
    return opener;
}
} // namespace

void ProfileStore::SetOpener(Opener opener) {
    Installed() = std::move(opener);
}

bool ProfileStore::HasOpener() {
    return static_cast<bool>(Installed());
}

std::unique_ptr<PreferenceStore> ProfileStore::Open(const std::filesystem::path& path,
                                                    PreferenceOpenReport* report) {
    if (const Opener& opener = Installed()) return opener(path, report);
    const std::string problem = "this program has no profile file backend";
    if (report) *report = {false, std::nullopt, problem};
    Log::Error("Preferences cannot be saved to \"" + path.string() + "\" (" + problem +
               "); they are kept in memory for this session only.");
    return std::make_unique<MemoryPreferenceStore>();
}

} // namespace engine
