// Signed-distance glyphs of the UI font packed into one single-channel picture, baked with
// stb_truetype the first time each character is asked for. Distance fields stay sharp at any
// size: the renderer draws the edge where the value crosses one half. Knows nothing of the GPU;
// the renderer uploads the pixels while dirty() is set.
#pragma once

#include "engine/ui/Font.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace discturf::render {

class GlyphAtlas {
public:
    static constexpr int Size = 1024;     // width and height in texels
    static constexpr float BakeSize = 48; // em size of the baked glyphs, texels
    static constexpr int Padding = 10; // distance-field margin around each glyph (room for outlines), texels

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;           // texture coordinates, v0 at the top edge
        float left = 0, bottom = 0, right = 0, top = 0; // quad around the origin, texels at BakeSize, y up
    };

    explicit GlyphAtlas(const engine::ui::Font& font);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph of a character, baked now if needed; null for blanks or once the atlas is full.
    /// Characters the font lacks share its one "missing" glyph.
    const Glyph* Find(std::uint32_t codepoint);
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    void MarkUploaded() { dirty_ = false; }

private:
    const Glyph* Bake(int glyphIndex);

    std::unique_ptr<stbtt_fontinfo> info_;
    float scale_ = 1;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<int, std::unique_ptr<Glyph>> glyphs_; // by glyph index; null: nothing to draw
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool dirty_ = true;
    bool full_ = false;
};

} // namespace discturf::render
