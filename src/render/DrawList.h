// What one frame shows, gathered from the scene without touching the GPU: triangles in world
// space grouped into batches by texture and blending. Opaque meshes of active objects come first
// (the floor with the field's paint texture, walls, disc, props, and the characters as posed
// low-poly figures in place of their body boxes), then the sprites in sorting order (splats,
// indicator circle and aim arrow, halo, shadows), then particle bursts, all blended.
#pragma once

#include "engine/Math.h"
#include "render/ParticleBursts.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class MeshRenderer;
class SpriteRenderer;
class Texture2D;
class Transform;
} // namespace engine

class CharacterHandler;

namespace render {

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

struct GatherOptions {
    /// Camera axes in world space, for particles that face the camera.
    engine::Vector3 cameraRight{1, 0, 0};
    engine::Vector3 cameraUp{0, 1, 0};
    /// Real seconds since the last gather (particles age by it).
    float deltaTime = 0.0f;
    /// Whether a named picture can be drawn; sprites without one get a drawn stand-in.
    std::function<bool(const std::string&)> hasPicture;
};

class DrawList {
public:
    /// Rebuilds the list from the scene of the current runtime. Only reads the scene.
    void Gather(const GatherOptions& options = {});
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t triangleCount() const;

private:
    DrawBatch& OpaqueBatch(const engine::Texture2D* texture);
    /// Blended batches keep the drawing order: a new one starts whenever the picture changes.
    DrawBatch& BlendedBatch(const engine::Texture2D* texture, const std::string& picture);
    void CollectReplacedRenderers();
    void GatherFloor();
    void GatherWater();
    void GatherMeshes();
    void GatherCharacters();
    void GatherCharacter(const CharacterHandler& character);
    void GatherSprites(const GatherOptions& options);
    void GatherSprite(const engine::SpriteRenderer& sprite, const GatherOptions& options);
    void GatherParticles(const GatherOptions& options);

    std::vector<DrawBatch> batches_;
    std::size_t opaqueCount_ = 0;
    /// Mesh renderers drawn in another way this frame (the floor quad, the body boxes).
    std::unordered_set<const engine::MeshRenderer*> replaced_;
    ParticleBursts particles_;
};

} // namespace render
