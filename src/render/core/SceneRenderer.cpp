/*
 * Turns one view into two backend passes: the draw list is rebuilt and drawn first, then the UI
 * geometry over it. The passes are filled from lists kept in the renderer, so each Build must come
 * before its draw call.
 */
#include "render/core/SceneRenderer.h"

#include "engine/ui/Font.h"

namespace discturf::render {

SceneRenderer::SceneRenderer(RenderBackend& backend)
    : backend_(backend), atlas_(engine::ui::Font::Default()) {}

void SceneRenderer::Render(const SceneView& view, int width, int height) {
    const PictureCheck hasPicture = [this](const std::string& name) { return backend_.HasPicture(name); };
    drawList_.Build(view, hasPicture);
    backend_.DrawScene({width, height, view.camera.background, view.camera.ViewProjection(width, height),
                        drawList_.batches(), drawList_.floor()});
    if (onPassDone) onPassDone(Pass::Scene);
    DrawUi(view, width, height, hasPicture);
    if (onPassDone) onPassDone(Pass::Ui);
}

void SceneRenderer::DrawUi(const SceneView& view, int width, int height, const PictureCheck& hasPicture) {
    ui_.Build(view.ui.quads(), atlas_, hasPicture);
    // Returning here skips only the drawing; Render still reports the UI pass.
    if (ui_.vertices().empty() || width <= 0 || height <= 0) return;
    // Both sides must be positive, or the UI's units are framebuffer pixels.
    const bool scaled = view.uiScreen.x > 0 && view.uiScreen.y > 0;
    backend_.DrawUi({width, height, scaled ? view.uiScreen.x : static_cast<float>(width),
                     scaled ? view.uiScreen.y : static_cast<float>(height), ui_.vertices(), ui_.batches(),
                     atlas_});
}

} // namespace discturf::render
