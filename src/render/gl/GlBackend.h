// The graphics backend on OpenGL 3.3 core (GLES 3 in the browser): scene and UI passes drawn with
// their own programs, named pictures read from the sprites folder. Needs a current GL context for
// its whole life.
#pragma once

#include "render/core/RenderBackend.h"
#include "render/gl/GlScenePass.h"
#include "render/gl/GlUiPass.h"
#include "render/gl/SpriteTextures.h"

#include <string>

namespace discturf::render {

class GlBackend final : public RenderBackend {
public:
    /// Pictures come from spriteFolder ("currency" is spriteFolder/currency.png).
    explicit GlBackend(std::string spriteFolder);

    /// Compiles the shaders and makes the buffers; false with the reason in error.
    bool Init(std::string& error);

    bool HasPicture(const std::string& name) override;
    void DrawScene(const ScenePass& pass) override;
    void DrawUi(const UiPass& pass) override;

private:
    SpriteTextures pictures_;
    GlScenePass scene_;
    GlUiPass ui_;
};

} // namespace discturf::render
