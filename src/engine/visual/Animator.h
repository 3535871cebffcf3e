// Animation parameters by id: floats, ints, bools and triggers. Ids come from StringToHash(name).
// There is no animation playback; the values are scene data for the renderer and for tests.
// A trigger stays set until ResetTrigger or until the renderer consumes it; every SetTrigger is
// counted.
#pragma once

#include "engine/Component.h"

#include <string_view>
#include <unordered_map>

namespace engine {

class Animator final : public Component {
public:
    /// A stable id for a parameter name (32-bit FNV-1a).
    static int StringToHash(std::string_view name);

    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetInteger(int id, int value) { ints_[id] = value; }
    void SetBool(int id, bool value) { bools_[id] = value; }
    void SetTrigger(int id);
    void ResetTrigger(int id) { triggers_[id] = false; }

    /// Unset parameters read as 0 / false.
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    bool GetBool(int id) const;
    /// Whether the trigger is set and not yet reset.
    bool GetTrigger(int id) const;
    /// How many times the trigger was set.
    int TriggerCount(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

    float speed = 1.0f;

private:
    template <class T> static T Read(const std::unordered_map<int, T>& map, int id) {
        auto it = map.find(id);
        return it == map.end() ? T{} : it->second;
    }
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, int> ints_;
    std::unordered_map<int, bool> bools_;
    std::unordered_map<int, bool> triggers_;
    std::unordered_map<int, int> triggerCounts_;
};

} // namespace engine
