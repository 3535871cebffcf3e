// Draws the UI of the current runtime over whatever is in the framebuffer: the draw list of the
// root canvases as screen-space quads in one blended pass, split only where the texture changes.
// Plain images are flat quads; named sprites show their pictures from the assets' sprites folder,
// or stand-ins while a picture is missing (rounded rectangles, and discs for inline icons, cut
// with smooth edges from a distance function); characters come from a distance-field glyph atlas
// of the embedded font. Needs a current GL 3.3 core (or GLES 3) context for its whole life.
#pragma once

#include "engine/ui/UiDrawList.h"
#include "render/GlHeaders.h"
#include "render/GlProgram.h"
#include "render/GlVertexBuffer.h"
#include "render/GlyphAtlas.h"
#include "render/SpriteTextures.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace render {

/// One corner of a UI quad as the shader reads it.
struct UiVertex {
    float position[2]; // screen pixels
    float color[4];
    float uv[2];       // glyph atlas
    float local[2];    // shapes: position relative to the whole shape's centre, local units
    float halfSize[2]; // shapes: half the whole shape's size
    float radius;      // shapes: corner radius
    float mode;        // 0 flat, 1 rounded shape, 2 glyph, 3 picture
};

class UiRenderer {
public:
    /// Pictures come from spriteFolder (the assets' sprites folder by default).
    explicit UiRenderer(std::string spriteFolder = DefaultSpriteFolder());
    static std::string DefaultSpriteFolder();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Compiles the shader and makes the buffers and the atlas texture; false with the reason.
    bool Init(std::string& error);
    /// Gathers and draws the UI into the current framebuffer of width x height pixels.
    void Render(int width, int height);
    /// Draws a line of text in the middle of the framebuffer, over whatever it shows.
    void RenderNotice(std::string_view text, int width, int height);
    const engine::ui::UiDrawList& drawList() const { return drawList_; }

private:
    struct Batch {
        GLuint texture = 0;
        std::size_t first = 0, count = 0;
    };
    void Tessellate(const engine::ui::UiDrawList& list);
    void Draw(int width, int height);
    void AddShape(const engine::ui::UiQuad& q);
    void AddPicture(const engine::ui::UiQuad& q, GLuint texture);
    void AddGlyph(const engine::ui::UiQuad& q);
    void AddQuad(const std::array<UiVertex, 4>& corners, GLuint texture);
    void UploadAtlas();

    GlProgram program_;
    GlVertexBuffer buffer_;
    GLuint atlasTexture_ = 0;
    GLint screen_ = -1, atlasSampler_ = -1;
    GlyphAtlas atlas_;
    SpriteTextures sprites_;
    engine::ui::UiDrawList drawList_;
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
};

} // namespace render
