// Draws a UI pass with OpenGL over whatever is in the framebuffer: screen-space triangles in one
// blended pass, one draw call per batch. Shapes are cut with smooth edges from a distance function
// in the shader, glyphs from the distance-field atlas, pictures come from the sprite textures.
// Needs a current GL 3.3 core (or GLES 3) context for its whole life.
#pragma once

#include "render/core/RenderBackend.h"
#include "render/gl/GlHeaders.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlVertexBuffer.h"
#include "render/gl/SpriteTextures.h"

#include <string>

namespace discturf::render {

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    /// Compiles the shader and makes the buffers and the atlas texture; false with the reason.
    bool Init(std::string& error);
    void Draw(const UiPass& pass, SpriteTextures& pictures);

private:
    void UploadAtlas(GlyphAtlas& atlas);

    GlProgram program_;
    GlVertexBuffer buffer_;
    GLuint atlasTexture_ = 0;
    GLint screen_ = -1, atlasSampler_ = -1;
};

} // namespace discturf::render
