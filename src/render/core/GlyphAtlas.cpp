/*
 * Bakes glyphs on demand and packs them in rows, left to right and then on to the next row. Find
 * turns a character into the font's glyph index and looks that up; a miss goes to Bake, which
 * copies the distance field in at the pen, records its quad and sets dirty_. Nothing is evicted,
 * so once a glyph fails to fit, only those already baked are found. The stb font info reads the
 * font's bytes in place, so they must outlive the atlas.
 */
#include "render/core/GlyphAtlas.h"

#include "engine/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace discturf::render {

namespace {
constexpr unsigned char OnEdge = 128;
// 12.8 steps per texel: the value falls from 128 on the outline to 0 ten texels outside it.
constexpr float DistanceScale = 128.0f / GlyphAtlas::Padding; // the margin spans half the range
} // namespace

GlyphAtlas::GlyphAtlas(const engine::ui::Font& font)
    : info_(std::make_unique<stbtt_fontinfo>()), pixels_(static_cast<std::size_t>(Size) * Size, 0) {
    // The font was already read successfully by engine::ui::Font from the same bytes.
    stbtt_InitFont(info_.get(), font.data(), 0);
    scale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), BakeSize);
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares it.
GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph* GlyphAtlas::Find(std::uint32_t codepoint) {
    const int glyphIndex = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
    auto it = glyphs_.find(glyphIndex);
    if (it != glyphs_.end()) return it->second.get();
    return Bake(glyphIndex);
}

const GlyphAtlas::Glyph* GlyphAtlas::Bake(int glyphIndex) {
    if (full_) return nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(info_.get(), scale_, glyphIndex, Padding, OnEdge, DistanceScale,
                                           &w, &h, &xoff, &yoff);
    if (!sdf) { // no ink (a blank): remember that there is nothing to draw
        glyphs_[glyphIndex] = nullptr;
        return nullptr;
    }
    if (penX_ + w > Size) {
        penX_ = 0;
        penY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (penY_ + h > Size || w > Size) {
        stbtt_FreeSDF(sdf, nullptr);
        full_ = true;
        engine::Log::Warning("Glyph atlas is full; glyph " + std::to_string(glyphIndex) +
                             " and later new ones are not drawn");
        return nullptr;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(penY_ + row) * Size + static_cast<std::size_t>(penX_)],
                    sdf + static_cast<std::ptrdiff_t>(row) * w, static_cast<std::size_t>(w));
    stbtt_FreeSDF(sdf, nullptr);

    auto glyph = std::make_unique<Glyph>();
    const float size = static_cast<float>(Size);
    glyph->u0 = static_cast<float>(penX_) / size;
    glyph->v0 = static_cast<float>(penY_) / size;
    glyph->u1 = static_cast<float>(penX_ + w) / size;
    glyph->v1 = static_cast<float>(penY_ + h) / size;
    glyph->left = static_cast<float>(xoff);
    glyph->right = static_cast<float>(xoff + w);
    // stb's yoff runs downwards from the baseline, the quad's y upwards: yoff -40 with h 50 gives
    // top 40 and bottom -10.
    glyph->top = static_cast<float>(-yoff);
    glyph->bottom = static_cast<float>(-yoff - h);
    // The spare texel, here and in the row height, keeps linear filtering from picking up a
    // neighbouring glyph.
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h + 1);
    dirty_ = true;
    // Each glyph has its own heap block, so pointers handed out earlier stay valid as the map
    // grows.
    return (glyphs_[glyphIndex] = std::move(glyph)).get();
}

} // namespace discturf::render
