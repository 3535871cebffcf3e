// Sits beside a wall collider (on the "Wall" layer) and names the segment it belongs to, so the
// disc can shake the wall it bounced off.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class WallHandler;

class WallColliderHandler : public engine::Component {
public:
    engine::Ref<::WallHandler> WallHandler;
};
