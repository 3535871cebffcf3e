/*
 * Records each pass instead of drawing it, copying the batches and vertices because a pass only
 * refers to them.
 */
#include "render/core/NullBackend.h"

namespace discturf::render {

bool NullBackend::HasPicture(const std::string& name) {
    picturesAsked.insert(name);
    return pictures.contains(name);
}

void NullBackend::DrawScene(const ScenePass& pass) {
    passes.emplace_back("scene");
    scenes.push_back({pass.width, pass.height, pass.background, pass.viewProjection, pass.batches});
}

void NullBackend::DrawUi(const UiPass& pass) {
    passes.emplace_back("ui");
    // Clearing the flag as an upload would makes later passes count only when new glyphs were
    // baked.
    if (pass.atlas.dirty()) {
        ++atlasUploads;
        pass.atlas.MarkUploaded();
    }
    uis.push_back({pass.width, pass.height, pass.vertices, pass.batches});
}

} // namespace discturf::render
