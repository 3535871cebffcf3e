// Fills the renderer's view of a frame from the scene of the current runtime: the main camera
// (its pose and its orthographic size times the blended zoom of the virtual cameras) over the
// palette's water colour, the field's paint as the floor in place of the arena's floor quad, the
// characters as posed figures in place of their body boxes (the animator's values give the pose),
// the other enabled meshes, the enabled sprites, the disc's and the chest's shadows and the
// disc's highlight, the particle effects and the UI. Only reads the
// scene: filling a view changes neither the match nor the game's random numbers.
#pragma once

#include "render/core/SceneView.h"

#include <string_view>
#include <unordered_set>

namespace engine {
class MeshRenderer;
}

class CharacterHandler;

namespace discturf {

class SceneViewBuilder {
public:
    /// Refills view (its vectors keep their storage); deltaTime is the real time since the last
    /// frame.
    void Fill(render::SceneView& view, float deltaTime);
    /// The camera alone; a scene without cameras keeps the default slant above the arena.
    static render::CameraView Camera();
    /// Adds a line of white text in the middle of a frame of width x height pixels, over the rest
    /// of the view's UI (the loading notice shown before the game's screens exist).
    static void AddNotice(render::SceneView& view, std::string_view text, int width, int height);

private:
    void CollectReplacedRenderers();
    void FillFloor(render::SceneView& view) const;
    void FillMeshes(render::SceneView& view) const;
    static void FillFigures(render::SceneView& view);
    static void FillSprites(render::SceneView& view);
    static void FillEffects(render::SceneView& view);
    /// The screens' quads over the world texts' glyphs.
    void FillUi(render::SceneView& view);

    /// Mesh renderers drawn in another way (the floor quad, the body boxes).
    std::unordered_set<const engine::MeshRenderer*> replaced_;
    /// The world texts' glyphs, then the screens' quads (swapped with the view's list).
    engine::ui::UiDrawList worldTexts_;
};

} // namespace discturf
