// What one disc step touched: whether it hit a wall, and the contact point and collider of the
// first wall hit in the step.
#pragma once

#include "engine/Math.h"

namespace engine {
class Collider;
}

struct WallHitResults {
    bool IsHitting = false;
    engine::Vector3 HitResult;
    engine::Collider* HitCollider = nullptr;
};
