// Everything the renderer reads of one frame, as plain data filled by the app: the camera, the
// water around the arena, the floor's paint texture, the meshes to draw, the characters as posed
// figures, the sprites, the contact shadows and highlight rims of things, the particle effects
// and the UI's quads. Pointers (meshes, textures) point
// into the scene and stay valid until the scene's next frame; the renderer never looks past the
// view into the scene itself.
#pragma once

#include "engine/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/visual/Gradient.h"
#include "render/core/CharacterFigure.h"
#include "render/core/ContactShadow.h"
#include "render/core/SceneCamera.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class Texture2D;
} // namespace engine

namespace discturf::render {

/// Where an object sits in the world: its world position, rotation and scale, applied to a local
/// point exactly as the engine's transforms do.
struct WorldPlacement {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity();
    engine::Vector3 scale = engine::Vector3::One();

    engine::Vector3 Apply(engine::Vector3 local) const {
        return position + rotation * engine::Vector3::Scale(scale, local);
    }
};

/// The field's paint, one texel per cell, spread over the field's rectangle on the ground.
struct FloorView {
    const engine::Texture2D* texture = nullptr; // null: no floor yet
    engine::Vector3 bottomLeft, topRight;
    /// The walls stand on the floor's edges; their inner faces are this far inside them.
    float wallInset = 0;
};

struct MeshView {
    const engine::Mesh* mesh = nullptr;
    WorldPlacement placement;
    engine::Color color = engine::Color::White(); // the material's; alpha below 1 blends
    const engine::Texture2D* texture = nullptr;   // the material's main texture, or null
};

struct FigureView {
    FigurePose pose;
    engine::Color color = engine::Color::White();
    WorldPlacement placement;
};

/// A unit quad in the x-y plane of its placement, showing a named picture.
struct SpriteView {
    std::string picture;
    engine::Color color = engine::Color::White();
    int sortingOrder = 0; // higher on top
    bool flipX = false;
    WorldPlacement placement;
};

/// A particle effect as the game counts it: the renderer sends out drops for each new play or
/// burst it sees, so an effect keeps the same id from frame to frame.
struct EffectView {
    const void* id = nullptr;
    engine::Vector3 position;
    int plays = 0;
    int emits = 0;
    bool looping = false;
    bool playing = false;
    engine::Color startColor = engine::Color::White();
    engine::Gradient startColors; // when not empty, drops take colours drawn from it
};

/// A bright rim with a soft glow round a flat round thing lying level (the disc), so it stands out
/// on any floor: drawn on a level plane just under the thing, wider than it by its rim.
struct HighlightView {
    engine::Vector3 centre; // the bottom face's centre
    float radius = 0.25f;   // the thing's own radius
    engine::Color color = engine::Color::White();
};

struct SceneView {
    CameraView camera;
    std::optional<engine::Color> water; // none: no water drawn
    FloorView floor;
    std::vector<MeshView> meshes;
    std::vector<FigureView> figures;
    std::vector<SpriteView> sprites;
    std::vector<ShadowView> shadows;
    std::vector<HighlightView> highlights;
    std::vector<EffectView> effects;
    engine::ui::UiDrawList ui;
    /// The screen the UI's pixels refer to (the game's screen); none: the drawable itself.
    engine::Vector2 uiScreen;
    /// Real seconds since the last frame (the drops age by it).
    float deltaTime = 0.0f;
};

} // namespace discturf::render
