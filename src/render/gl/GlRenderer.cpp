/*
 * Joins the GL backend to the scene renderer that draws through it.
 */
#include "render/gl/GlRenderer.h"

#include "engine/AssetFolder.h"

namespace discturf::render {

// backend_ is declared before scene_, so it is built first and destroyed last, as scene_ keeps a
// reference to it.
GlRenderer::GlRenderer() : backend_(engine::AssetFolder::Path("sprites")), scene_(backend_) {}

bool GlRenderer::Init(std::string& error) {
    return backend_.Init(error);
}

} // namespace discturf::render
