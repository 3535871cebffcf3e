// Draws one frame of a scene's view through a graphics backend: the view's draw list under its
// camera, then the UI over it. Reads nothing but the view; the backend does the drawing.
#pragma once

#include "render/core/DrawList.h"
#include "render/core/GlyphAtlas.h"
#include "render/core/RenderBackend.h"
#include "render/core/SceneView.h"
#include "render/core/UiGeometry.h"

#include <functional>

namespace discturf::render {

class SceneRenderer {
public:
    enum class Pass { Scene, Ui };
    /// Called once the scene pass and once the UI pass (built, and drawn if it has anything)
    /// are handed to the backend, every frame; a benchmark times the passes here.
    std::function<void(Pass)> onPassDone;

    /// The backend must outlive the renderer.
    explicit SceneRenderer(RenderBackend& backend);

    /// Draws the view into a framebuffer of width x height pixels.
    void Render(const SceneView& view, int width, int height);
    const DrawList& drawList() const { return drawList_; }
    const UiGeometry& ui() const { return ui_; }

private:
    void DrawUi(const SceneView& view, int width, int height, const PictureCheck& hasPicture);

    RenderBackend& backend_;
    GlyphAtlas atlas_;
    DrawList drawList_;
    UiGeometry ui_;
};

} // namespace discturf::render
