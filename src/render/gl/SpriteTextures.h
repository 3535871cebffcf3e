// GPU textures of the named pictures in the assets' sprites folder ("currency" is
// sprites/currency.png), read with stb_image the first time each name is asked for. A picture
// that is missing or unreadable is logged once and reported as absent, so the caller can draw a
// stand-in. Needs a current GL context for its whole life.
#pragma once

#include "render/gl/GlHeaders.h"

#include <map>
#include <string>

namespace discturf::render {

class SpriteTextures {
public:
    explicit SpriteTextures(std::string folder);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The texture of a picture, or 0 when there is none by that name.
    GLuint Find(const std::string& name);

private:
    GLuint Load(const std::string& name);

    std::string folder_;
    std::map<std::string, GLuint> textures_; // 0: looked for and not found
};

} // namespace discturf::render
