// What one frame shows, built from the scene's view without touching the GPU: triangles in world
// space grouped into batches by texture and blending. Opaque meshes come first (the water, the
// floor with the field's paint texture, walls, disc, props, and the characters as posed low-poly
// figures), each triangle shaded flat by the scene's light; then, blended: the soft shade the
// arena casts on the water and the walls on the floor, the contact shadows, the sprites in
// sorting order (splats, indicator circle and aim arrow, halo, shadows), the highlight rims and
// the particle bursts.
#pragma once

#include "engine/Math.h"
#include "render/core/ParticleBursts.h"
#include "render/core/SceneLighting.h"
#include "render/core/SceneView.h"

#include <functional>
#include <string>
#include <vector>

namespace discturf::render {

/// How the fragment is coloured: vertex colour only, vertex colour times the texture, a disc
/// cut out of the quad, or a ring cut out of it (stand-ins for pictures that are missing), a
/// soft blob fading from its centre (shadows), a bright rim with a glow fading outwards
/// (highlights), a picture with a darker rim inside its edge (splats), or the field's paint
/// with faint stripes across the floor.
enum class Fill : int {
    Plain = 0,
    Textured = 1,
    Round = 2,
    Ring = 3,
    Soft = 4,
    Glow = 5,
    Rimmed = 6,
    Paint = 7
};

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
    const SceneLighting& lighting() const { return lighting_; }
    /// The floor of the last view (rimmed pictures compare themselves with its paint).
    const FloorView& floor() const { return floor_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t triangleCount() const;

private:
    DrawBatch& OpaqueBatch(const engine::Texture2D* texture);
    /// Blended batches keep the drawing order: a new one starts whenever the picture changes.
    DrawBatch& BlendedBatch(const engine::Texture2D* texture, const std::string& picture);
    void AddWater(engine::Color water);
    void AddFloor(const FloorView& floor);
    void AddArenaShade(const FloorView& floor, bool overWater);
    void AddMesh(const MeshView& mesh, engine::Vector3 viewForward);
    void AddFigure(const FigureView& figure, engine::Vector3 viewForward);
    void AddShadows(const std::vector<ShadowView>& shadows);
    void AddHighlights(const std::vector<HighlightView>& highlights);
    void AddSprites(const std::vector<SpriteView>& sprites, const PictureCheck& hasPicture);
    void AddSprite(const SpriteView& sprite, const PictureCheck& hasPicture);
    void AddParticles(const CameraView& camera);

    std::vector<DrawBatch> batches_;
    std::size_t opaqueCount_ = 0;
    ParticleBursts particles_;
    SceneLighting lighting_;
    FloorView floor_;
};

} // namespace discturf::render
