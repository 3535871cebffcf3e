// Key/value preference store: int, float and text values by key. Each key holds one value of one
// kind; reading it as another kind gives the default. Every write is durable when the call
// returns (for backends that persist).
#pragma once

#include <optional>
#include <string>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    /// The key's value when it holds a readable value of that kind; nothing when it is missing, of
    /// another kind or outside the kind's range. Backends answer with one look-up; the defaults
    /// here tell the cases apart by reading with two different defaults.
    virtual std::optional<int> FindInt(const std::string& key) const;
    virtual std::optional<float> FindFloat(const std::string& key) const;
    virtual std::optional<std::string> FindString(const std::string& key) const;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

} // namespace engine
