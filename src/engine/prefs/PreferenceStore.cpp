#include "engine/prefs/PreferenceStore.h"

#include <cmath>

namespace engine {

// A key of another kind reads as whichever default is given; a value of the kind reads the same
// twice (a stored NaN is a float too).
std::optional<int> PreferenceStore::FindInt(const std::string& key) const {
    const int value = GetInt(key, 0);
    if (value != GetInt(key, 1)) return std::nullopt;
    return HasKey(key) ? std::optional<int>(value) : std::nullopt;
}

std::optional<float> PreferenceStore::FindFloat(const std::string& key) const {
    const float value = GetFloat(key, 0.0f);
    if (!(value == GetFloat(key, 1.0f)) && !std::isnan(value)) return std::nullopt;
    return HasKey(key) ? std::optional<float>(value) : std::nullopt;
}

std::optional<std::string> PreferenceStore::FindString(const std::string& key) const {
    std::string value = GetString(key, "a");
    if (value != GetString(key, "b")) return std::nullopt;
    return HasKey(key) ? std::optional<std::string>(std::move(value)) : std::nullopt;
}

} // namespace engine
