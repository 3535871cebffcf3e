/*
 * Resolves the settings on every call: the scene manager's own copy when there is one, otherwise a
 * fallback kept in the Runtime. A manager that appears later therefore takes over at the next
 * call.
 */
#include "game/flow/SettingsManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {
// The fallback is an object of its own, so assigning to its fields through the returned reference
// does not assign to the asset's fields. The flag limits the error to one per Runtime.
struct MissingSettingsManager {
    GameSettings fallback = GameSettings::Asset();
    bool reported = false;
};
} // namespace

GameSettings& SettingsManager::Settings() {
    if (SettingsManager* instance = Instance()) return instance->settings;
    auto& missing = engine::Runtime::Current().Get<MissingSettingsManager>();
    if (!missing.reported) {
        missing.reported = true;
        engine::Log::Error("SettingsManager: no SettingsManager in the scene; using the settings asset");
    }
    return missing.fallback;
}
