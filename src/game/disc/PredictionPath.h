// The disc's prediction, step by step, with everything its steps depend on. A prediction is
// computed only as far as someone reads it, and from the copy of the walls taken when it was
// asked for, so a late read gives what an immediate one would have. A flying disc's next
// prediction starts where the last one's first step ended, and a parked one's often where the
// last one started: under unchanged conditions the steps already computed are kept.
#pragma once

#include "engine/Math.h"
#include "engine/physics/CastTargets.h"
#include "game/disc/DiscMovementDetails.h"

#include <functional>
#include <vector>

class PredictionPath {
public:
    /// What a step depends on besides where it starts and where it heads.
    struct Conditions {
        float speed = 0;
        float radius = 0;
        float stepSeconds = 0;
        engine::CastTargets walls; // what the step's sweeps can touch
        bool operator==(const Conditions& other) const;
    };
    /// One step from position along direction (reflected in place) under the conditions; returns
    /// the new position and sets hit when the step touched a wall.
    using Step = std::function<engine::Vector3(const Conditions& conditions, engine::Vector3 position,
                                               engine::Vector3& direction, bool& hit)>;

    explicit PredictionPath(int steps) : steps_(steps) {}

    /// Starts a prediction from position along direction; at most one step is computed now.
    void Restart(engine::Vector3 position, engine::Vector3 direction, const Conditions& conditions,
                 const Step& step);
    /// Forgets the prediction, keeping the storage: the next Restart starts afresh, as on a new path.
    void Clear() {
        states_.clear();
        waypoints_.clear();
    }
    /// The prediction's first count waypoints (all of them when count is larger), computing what is
    /// missing; empty before the first Restart.
    const std::vector<DiscMovementDetails>& Waypoints(int count, const Step& step);

private:
    struct State {
        engine::Vector3 position;
        engine::Vector3 direction;
        bool hit = false; // the step that ended here touched a wall
    };
    /// Computes states until there are steps of them after the start.
    void Extend(std::size_t steps, const Step& step);
    bool StartsAt(std::size_t index, engine::Vector3 position, engine::Vector3 direction) const;

    int steps_;
    Conditions conditions_;
    std::vector<State> states_;                  // the start, then the state after each computed step
    std::vector<DiscMovementDetails> waypoints_; // one per state after the start, as far as asked
};
