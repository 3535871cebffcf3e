// The root component of a corner template: the child that marks the corner's centre (modelled in
// the template's own x-y plane) and the corner's wall segment.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class WallHandler;

class StadiumCornerHandler : public engine::Component {
public:
    engine::Ref<engine::Transform> CenterTransform;
    engine::Ref<::WallHandler> WallHandler;
};
