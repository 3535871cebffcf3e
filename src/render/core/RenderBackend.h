// What the renderer asks of the graphics device, and no more: whether a named picture can be
// drawn, one pass of scene triangles under a camera, and one pass of UI triangles over it. The
// GL backend draws them; the null backend only records them, so everything above it runs and is
// tested without a GPU.
#pragma once

#include "engine/Math.h"
#include "render/core/DrawList.h"
#include "render/core/GlyphAtlas.h"
#include "render/core/Mat4.h"
#include "render/core/UiGeometry.h"

#include <string>
#include <vector>

namespace discturf::render {

/// The scene's triangles in world space, cleared to the background first, into a framebuffer of
/// width x height pixels.
struct ScenePass {
    int width = 0, height = 0;
    engine::Color background;
    Mat4 viewProjection;
    const std::vector<DrawBatch>& batches;
    /// The field's paint and where it lies (splats' rims show where they differ from it).
    FloorView floor;
};

/// The UI's triangles in screen pixels, blended over the scene. The atlas goes up to the device
/// while it is dirty (new glyphs were baked).
struct UiPass {
    int width = 0, height = 0; // the drawable, in pixels
    /// The size of the screen the UI's pixels refer to; it is stretched over the drawable.
    float uiWidth = 0, uiHeight = 0;
    const std::vector<UiVertex>& vertices;
    const std::vector<UiBatch>& batches;
    GlyphAtlas& atlas;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Whether the picture of that name can be drawn; asked once a frame for each picture shown.
    virtual bool HasPicture(const std::string& name) = 0;
    virtual void DrawScene(const ScenePass& pass) = 0;
    virtual void DrawUi(const UiPass& pass) = 0;
};

} // namespace discturf::render
