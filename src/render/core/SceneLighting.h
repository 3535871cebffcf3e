// The light of the world: one directional sun high over the viewer's left shoulder and a soft sky
// ambient that is brighter on faces turned up than on faces turned down. Faces are shaded flat,
// one factor per triangle, worked out on the CPU while the draw list is built.
#pragma once

#include "engine/Math.h"

namespace discturf::render {

struct SceneLighting {
    /// Towards the sun.
    engine::Vector3 toLight = engine::Vector3{-0.35f, 0.85f, -0.4f}.Normalized();
    float skyAmbient = 0.62f;    // faces turned straight up
    float groundAmbient = 0.40f; // faces turned straight down
    float diffuse = 0.5f;

    /// Light factor of a face with normal n (either way round): the normal is first turned
    /// towards the viewer looking along viewForward, because a face is only ever seen from that
    /// side and the procedural meshes do not all wind their triangles alike.
    float Shade(engine::Vector3 n, engine::Vector3 viewForward) const;
    /// The same for the triangle a, b, c; a degenerate triangle gets the ambient of a side face.
    float ShadeTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                        engine::Vector3 viewForward) const;
};

} // namespace discturf::render
