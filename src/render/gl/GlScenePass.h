// Draws a scene pass with OpenGL: the batches of world-space triangles under the pass's camera,
// with depth, opaque batches first and blended ones in order. Run-time textures (the floor's
// paint) go up whole whenever their version changes; named pictures come from the sprite
// textures. The paint is also bound on its own unit, so pictures can look at the floor under them. Needs a
// current GL 3.3 core (or GLES 3) context for its whole life.
#pragma once

#include "render/core/RenderBackend.h"
#include "render/gl/GlHeaders.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlVertexBuffer.h"
#include "render/gl/SpriteTextures.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Texture2D;
}

namespace discturf::render {

class GlScenePass {
public:
    GlScenePass() = default;
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    /// Compiles the shaders and makes the buffers; false with the reason in error.
    bool Init(std::string& error);
    void Draw(const ScenePass& pass, SpriteTextures& pictures);

private:
    struct UploadedTexture {
        GLuint id = 0;
        std::uint64_t version = ~std::uint64_t{0};
    };
    GLuint Bind(const engine::Texture2D* texture);
    GLuint TextureOf(const DrawBatch& batch, SpriteTextures& pictures);
    void DrawBatch(const render::DrawBatch& batch, SpriteTextures& pictures);

    GlProgram program_;
    GlVertexBuffer buffer_;
    GLuint white_ = 0;
    GLint viewProjection_ = -1, texture_ = -1, paint_ = -1, floorRect_ = -1;
    std::map<const engine::Texture2D*, UploadedTexture> textures_;
};

} // namespace discturf::render
