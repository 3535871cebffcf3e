// PlayerPrefs: the game's preferences through the store of the current runtime
// (Runtime::Current().Prefs(): a memory store until the game installs a file-backed one with
// Runtime::SetPrefs(ProfileStore::Open(path))). Reading a missing key, or a key holding
// another kind of value, gives the default.
#pragma once

#include <optional>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    /// The key's value when it holds a readable value of that kind, else nothing.
    static std::optional<int> FindInt(const std::string& key);
    static std::optional<float> FindFloat(const std::string& key);
    static std::optional<std::string> FindString(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

} // namespace engine
