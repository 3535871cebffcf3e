// Draws the scene of the current runtime with OpenGL: the draw list of the frame under the
// scene's orthographic camera (SceneCamera), then the UI over it. Run-time textures (the floor's
// paint) go up whole whenever their version changes; named pictures come from the assets'
// sprites folder. Needs a current GL 3.3 core (or GLES 3) context for its whole life.
#pragma once

#include "engine/Math.h"
#include "render/DrawList.h"
#include "render/GlHeaders.h"
#include "render/GlProgram.h"
#include "render/GlVertexBuffer.h"
#include "render/SceneCamera.h"
#include "render/SpriteTextures.h"
#include "render/UiRenderer.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace render {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and makes the buffers; false with the reason in error.
    bool Init(std::string& error);
    /// Gathers and draws one frame, scene and UI, into the current framebuffer of width x height
    /// pixels; deltaTime is the real time since the last frame (particles age by it).
    void Render(int width, int height, float deltaTime);
    /// A line of text in the middle of the frame, over what is drawn (the loading notice).
    void RenderNotice(std::string_view text, int width, int height) { ui_.RenderNotice(text, width, height); }
    /// The scene alone from the given camera.
    void RenderScene(const CameraView& camera, int width, int height, float deltaTime);
    const DrawList& drawList() const { return drawList_; }

private:
    struct UploadedTexture {
        GLuint id = 0;
        std::uint64_t version = ~std::uint64_t{0};
    };
    GLuint Bind(const engine::Texture2D* texture);
    GLuint TextureOf(const DrawBatch& batch);
    void DrawBatch(const render::DrawBatch& batch);

    GlProgram program_;
    GlVertexBuffer buffer_;
    GLuint white_ = 0;
    GLint viewProjection_ = -1, texture_ = -1;
    std::map<const engine::Texture2D*, UploadedTexture> textures_;
    SpriteTextures pictures_;
    UiRenderer ui_;
    DrawList drawList_;
};

} // namespace render
