// The look of the arena frame: the mesh of the corner pieces and of the straight walls.
#pragma once

#include "engine/visual/Mesh.h"

#include <memory>

struct WallSet {
    std::shared_ptr<engine::Mesh> CornerMesh;
    std::shared_ptr<engine::Mesh> EdgeMesh;
};
