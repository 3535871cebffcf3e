// The renderer of the window: a scene's view drawn by the scene renderer through the GL backend,
// with pictures from the assets' sprites folder. Needs a current GL 3.3 core (or GLES 3) context
// for its whole life.
#pragma once

#include "render/core/SceneRenderer.h"
#include "render/core/SceneView.h"
#include "render/gl/GlBackend.h"

#include <string>

namespace discturf::render {

class GlRenderer {
public:
    GlRenderer();

    /// Compiles the shaders and makes the buffers; false with the reason in error.
    bool Init(std::string& error);
    /// Draws the view into the current framebuffer of width x height pixels.
    void Render(const SceneView& view, int width, int height) { scene_.Render(view, width, height); }
    const SceneRenderer& scene() const { return scene_; }
    SceneRenderer& scene() { return scene_; }

private:
    GlBackend backend_;
    SceneRenderer scene_;
};

} // namespace discturf::render
