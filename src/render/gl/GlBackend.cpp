/*
 * Passes the renderer's calls on to the scene and UI passes, which share one store of pictures.
 */
#include "render/gl/GlBackend.h"

#include <utility>

namespace discturf::render {

GlBackend::GlBackend(std::string spriteFolder) : pictures_(std::move(spriteFolder)) {}

bool GlBackend::Init(std::string& error) {
    // The UI pass is not set up when the scene pass fails, so error keeps the first reason.
    return scene_.Init(error) && ui_.Init(error);
}

bool GlBackend::HasPicture(const std::string& name) {
    return pictures_.Find(name) != 0;
}

void GlBackend::DrawScene(const ScenePass& pass) {
    scene_.Draw(pass, pictures_);
}

void GlBackend::DrawUi(const UiPass& pass) {
    ui_.Draw(pass, pictures_);
}

} // namespace discturf::render
