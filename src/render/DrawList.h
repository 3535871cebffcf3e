// What one frame shows, gathered from the scene without touching the GPU: triangles in world
// space grouped into batches by texture and blending. Meshes of active objects with a mesh
// renderer come first (opaque), then sprites as flat quads in sorting order (blended).
#pragma once

#include "engine/Math.h"

#include <vector>

namespace engine {
class Texture2D;
}

namespace render {

/// How the fragment is coloured: vertex colour only, vertex colour times the texture, or a
/// vertex-coloured disc cut out of the quad (sprites have no pictures yet).
enum class Fill : int { Plain = 0, Textured = 1, Round = 2 };

struct DrawVertex {
    float position[3];
    float color[4];
    float uv[2];
    float shade; // light factor of the triangle, 1 for sprites
    float fill;  // a Fill value
};

struct DrawBatch {
    const engine::Texture2D* texture = nullptr; // null: plain colour
    bool blended = false;
    std::vector<DrawVertex> vertices; // three per triangle
};

class DrawList {
public:
    /// Rebuilds the list from every active mesh renderer and sprite renderer of the runtime.
    void Gather();
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t triangleCount() const;

private:
    DrawBatch& BatchFor(const engine::Texture2D* texture, bool blended);
    void GatherMeshes();
    void GatherSprites();

    std::vector<DrawBatch> batches_;
};

} // namespace render
