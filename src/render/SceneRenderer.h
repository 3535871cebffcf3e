// Draws the scene of the current runtime with OpenGL: the draw list of the frame under an
// orthographic camera looking down at the arena at a slant. Needs a current GL 3.3 core (or
// GLES 3) context for its whole life.
#pragma once

#include "engine/Math.h"
#include "render/DrawList.h"
#include "render/GlHeaders.h"
#include "render/GlProgram.h"

#include <cstdint>
#include <map>
#include <string>

namespace render {

struct CameraView {
    engine::Vector3 eye{0.0f, 14.0f, -2.5f};
    engine::Vector3 target{0.0f, 0.0f, 6.0f};
    /// Half the visible world height at the target; the width follows the window's aspect.
    float halfHeight = 8.5f;
    /// At least this much world width stays visible on narrow windows.
    float minHalfWidth = 4.2f;
    engine::Color background{0.16f, 0.18f, 0.24f, 1.0f};
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and makes the buffers; false with the reason in error.
    bool Init(std::string& error);
    /// Gathers and draws one frame into the current framebuffer of width x height pixels.
    void Render(const CameraView& camera, int width, int height);
    const DrawList& drawList() const { return drawList_; }

private:
    struct UploadedTexture {
        GLuint id = 0;
        std::uint64_t version = ~std::uint64_t{0};
    };
    GLuint Bind(const engine::Texture2D* texture);
    void DrawBatch(const render::DrawBatch& batch);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    GLint viewProjection_ = -1, texture_ = -1;
    std::map<const engine::Texture2D*, UploadedTexture> textures_;
    DrawList drawList_;
};

} // namespace render
