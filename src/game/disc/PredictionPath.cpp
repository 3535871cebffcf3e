/*
 * Caches a flight as a chain of states that Restart keeps, shifts by one or replaces, and that
 * Waypoints extends on demand. Step functions must give equal results for equal input, or kept
 * states would differ from fresh ones.
 */
#include "game/disc/PredictionPath.h"

#include <algorithm>
#include <cstring>

namespace {

// Suits types without padding, whose bytes would be compared too.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

bool PredictionPath::Conditions::operator==(const Conditions& other) const {
    // Bitwise, so that -0 and 0 or two NaNs are told apart exactly as the arithmetic would.
    return SameBits(speed, other.speed) && SameBits(radius, other.radius) &&
           SameBits(stepSeconds, other.stepSeconds) && walls == other.walls;
}

bool PredictionPath::StartsAt(std::size_t index, engine::Vector3 position, engine::Vector3 direction) const {
    return index < states_.size() && SameBits(states_[index].position, position) &&
           SameBits(states_[index].direction, direction);
}

void PredictionPath::Restart(engine::Vector3 position, engine::Vector3 direction,
                             const Conditions& conditions, const Step& step) {
    const bool sameConditions = !states_.empty() && conditions == conditions_;
    if (sameConditions && StartsAt(0, position, direction)) return; // the same prediction
    // A flight that nobody read still continues: one step tells whether this start is its next.
    if (sameConditions && states_.size() == 1 && steps_ > 0) Extend(1, step);
    // Waypoint numbers, times and bounce counts are relative to the start, so a new start
    // invalidates them even when the states survive.
    waypoints_.clear();
    if (sameConditions && StartsAt(1, position, direction)) {
        states_.erase(states_.begin()); // one step further along the same path
        return;
    }
    conditions_ = conditions;
    states_.assign(1, {position, direction, false});
}

void PredictionPath::Extend(std::size_t steps, const Step& step) {
    // Index 0 holds the start, so 120 steps need 121 states.
    while (states_.size() <= steps) {
        State next = states_.back();
        next.hit = false;
        next.position = step(conditions_, next.position, next.direction, next.hit);
        states_.push_back(next);
    }
}

const std::vector<DiscMovementDetails>& PredictionPath::Waypoints(int count, const Step& step) {
    if (states_.empty()) return waypoints_;
    const std::size_t wanted = static_cast<std::size_t>(std::clamp(count, 0, steps_));
    Extend(wanted, step);
    // Resumes the count from the last stored waypoint, so a longer read continues a shorter one.
    int bounces = waypoints_.empty() ? 0 : waypoints_.back().BounceCount;
    for (std::size_t i = waypoints_.size() + 1; i <= wanted; ++i) {
        if (states_[i].hit) ++bounces;
        waypoints_.push_back({states_[i].position, bounces, static_cast<float>(i) / 60.0f});
    }
    return waypoints_;
}
