/*
 * Computes parameter ids from names and reads values through one shared lookup, so reading an
 * unset id adds no entry.
 */
#include "engine/visual/Animator.h"

#include <cstdint>

namespace engine {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The unsigned cast gives the same id whether char is signed or not.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetTrigger(int id) {
    triggers_[id] = true;
    // Counts even when the trigger is already set.
    ++triggerCounts_[id];
}

float Animator::GetFloat(int id) const {
    return Read(floats_, id);
}
int Animator::GetInteger(int id) const {
    return Read(ints_, id);
}
bool Animator::GetBool(int id) const {
    return Read(bools_, id);
}
bool Animator::GetTrigger(int id) const {
    return Read(triggers_, id);
}
int Animator::TriggerCount(int id) const {
    return Read(triggerCounts_, id);
}

} // namespace engine
