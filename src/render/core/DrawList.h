// What one frame shows, built from the scene's view without touching the GPU: triangles in world
// space grouped into batches by texture and blending. Opaque meshes come first (the water, the
// floor with the field's paint texture, walls, disc, props, and the characters as posed low-poly
// figures), then the sprites in sorting order (splats, indicator circle and aim arrow, halo,
// shadows), then particle bursts, all blended.
#pragma once

#include "engine/Math.h"
#include "render/core/ParticleBursts.h"
#include "render/core/SceneView.h"

#include <functional>
#include <string>
#include <vector>

namespace discturf::render {

/// How the fragment is coloured: vertex colour only, vertex colour times the texture, a disc
/// cut out of the quad, or a ring cut out of it (stand-ins for pictures that are missing).
enum class Fill : int { Plain = 0, Textured = 1, Round = 2, Ring = 3 };

struct DrawVertex {
    float position[3];
    float color[4];
    float uv[2];
    float shade; // light factor of the triangle, 1 for sprites
    float fill;  // a Fill value
};

struct DrawBatch {
    const engine::Texture2D* texture = nullptr; // a run-time texture, or null
    std::string picture;                        // or a named picture (sprites); both empty: plain
    bool blended = false;
    std::vector<DrawVertex> vertices; // three per triangle
};

/// Whether a named picture can be drawn; sprites without one get a drawn stand-in.
using PictureCheck = std::function<bool(const std::string&)>;

class DrawList {
public:
    /// Rebuilds the list from the view; the particle drops age by the view's deltaTime.
    void Build(const SceneView& view, const PictureCheck& hasPicture = {});
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t triangleCount() const;

private:
    DrawBatch& OpaqueBatch(const engine::Texture2D* texture);
    /// Blended batches keep the drawing order: a new one starts whenever the picture changes.
    DrawBatch& BlendedBatch(const engine::Texture2D* texture, const std::string& picture);
    void AddWater(engine::Color water);
    void AddFloor(const FloorView& floor);
    void AddMesh(const MeshView& mesh);
    void AddFigure(const FigureView& figure);
    void AddSprites(const std::vector<SpriteView>& sprites, const PictureCheck& hasPicture);
    void AddSprite(const SpriteView& sprite, const PictureCheck& hasPicture);
    void AddParticles(const CameraView& camera);

    std::vector<DrawBatch> batches_;
    std::size_t opaqueCount_ = 0;
    ParticleBursts particles_;
};

} // namespace discturf::render
