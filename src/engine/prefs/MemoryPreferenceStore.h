// Preference store kept in memory only: the backend of tests and simulations.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <variant>

namespace engine {

// Each key holds one value along with its kind, and setting it as another kind replaces the old
// value. Kinds are not converted: after SetInt("volume", 5), GetFloat("volume", 1) gives 1
// although HasKey("volume") is true.
class MemoryPreferenceStore : public PreferenceStore {
public:
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return Read(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
        return Read(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return Read(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    // The stored kind answers directly here, so the base class's way of comparing reads with two
    // different defaults is not needed.
    std::optional<int> FindInt(const std::string& key) const override { return Find<int>(key); }
    std::optional<float> FindFloat(const std::string& key) const override { return Find<float>(key); }
    std::optional<std::string> FindString(const std::string& key) const override {
        return Find<std::string>(key);
    }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

private:
    // A missing key and a value of another kind both come back as nothing; HasKey tells them
    // apart.
    template <class T> std::optional<T> Find(const std::string& key) const {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        const T* v = std::get_if<T>(&it->second);
        return v ? std::optional<T>(*v) : std::nullopt;
    }
    template <class T> T Read(const std::string& key, const T& fallback) const {
        return Find<T>(key).value_or(fallback);
    }
    // A key first reached by a setter starts as int 0, the first alternative, until the assignment
    // gives it its real value and kind.
    std::map<std::string, std::variant<int, float, std::string>> values_;
};

} // namespace engine
