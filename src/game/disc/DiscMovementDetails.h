// One waypoint of the disc's predicted flight.
#pragma once

#include "engine/Math.h"

struct DiscMovementDetails {
    engine::Vector3 Position; // predicted disc centre
    int BounceCount = 0;      // predicted steps so far that touched a wall
    float SecondsToReach = 0; // i / 60 for the i-th predicted step (counted from 1)
};
