/*
 * Turns picture names into GL textures through a map that owns them until the destructor deletes
 * them. Find answers from the map and calls Load only for a new name; Load checks the name,
 * decodes the PNG and uploads it with mipmaps. Failures are stored as 0 too, so a missing picture
 * costs one attempt and one warning, and a file added later is not noticed by the same object.
 */
#include "render/gl/SpriteTextures.h"

#include "engine/Log.h"

#include <stb_image.h>

#include <cctype>
#include <utility>

namespace discturf::render {

namespace {

/// Only plain names: no folders, so a sprite name cannot reach files outside the folder.
bool IsPlainName(const std::string& name) {
    // Dots are refused as well, so callers pass "currency" and not "currency.png".
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

} // namespace

SpriteTextures::SpriteTextures(std::string folder) : folder_(std::move(folder)) {}

SpriteTextures::~SpriteTextures() {
    for (auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
}

GLuint SpriteTextures::Find(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    return textures_[name] = Load(name);
}

GLuint SpriteTextures::Load(const std::string& name) {
    if (!IsPlainName(name)) {
        engine::Log::Warning("Sprite \"" + name + "\": not a plain picture name; drawn as a stand-in");
        return 0;
    }
    const std::string path = folder_ + "/" + name + ".png";
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA pixels whatever the file holds, matching the upload format below.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        engine::Log::Warning("Sprite \"" + name + "\": cannot read " + path + " (" + stbi_failure_reason() +
                             "); drawn as a stand-in");
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    stbi_image_free(pixels);
    // The minifying filter set below reads these levels; they must be built after level 0 is
    // uploaded.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

} // namespace discturf::render
