/*
 * Validates font bytes, sets up stb_truetype over them and turns its integer font units into
 * caller units. FromBytes checks the table directory, initialises the parser, then caches the em
 * size, the vertical metrics and the low glyph indices. The measuring methods resolve codepoints
 * through GlyphIndex, ask stb_truetype for font units and multiply by Scale. The bytes are kept by
 * pointer and not copied.
 */
#include "engine/ui/Font.h"

#include "engine/ui/EmbeddedFont.h"

#include <stb_truetype.h>

#include <cstdio>
#include <cstdlib>

namespace engine::ui {

namespace {

// TrueType numbers are big-endian, so the value is put together byte by byte, whatever the byte
// order of the machine.
std::uint32_t ReadU32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

/// stb_truetype trusts the table directory; check that every table lies inside the bytes first.
bool TablesInside(const unsigned char* data, std::size_t size, std::string& error) {
    // The header is 12 bytes long; this must hold before the tag and the table count are read.
    if (!data || size < 12) {
        error = "too short for a font header";
        return false;
    }
    const std::uint32_t tag = ReadU32(data);
    if (tag != 0x00010000u && tag != 0x74727565u /* 'true' */) {
        error = "not a TrueType font (no sfnt header)";
        return false;
    }
    const std::size_t tables = (std::size_t{data[4]} << 8) | data[5];
    // Each directory entry takes 16 bytes after the header, so 10 tables need 12 + 160 = 172
    // bytes.
    if (12 + tables * 16 > size) {
        error = "table directory runs past the end";
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* entry = data + 12 + i * 16;
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap round to a small number
        // and pass the check.
        const std::uint64_t offset = ReadU32(entry + 8), length = ReadU32(entry + 12);
        if (offset + length > size) {
            error = "a table runs past the end";
            return false;
        }
    }
    return true;
}

} // namespace

// Defined here because deleting the unique_ptr's target needs the complete stbtt_fontinfo, which
// the header only declares.
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

std::optional<Font> Font::FromBytes(const unsigned char* data, std::size_t size, std::string& error) {
    if (!TablesInside(data, size, error)) return std::nullopt;
    Font font;
    font.info_ = std::make_unique<stbtt_fontinfo>();
    if (!stbtt_InitFont(font.info_.get(), data, 0)) {
        error = "stb_truetype could not read the font tables";
        return std::nullopt;
    }
    font.data_ = data;
    font.size_ = size;
    // The scale for an em of one pixel is 1 / unitsPerEm, so its inverse gives the units back:
    // 1/2048 becomes 2048, and Scale(40) is then 40/2048.
    font.unitsPerEm_ = 1.0f / stbtt_ScaleForMappingEmToPixels(font.info_.get(), 1.0f);
    stbtt_GetFontVMetrics(font.info_.get(), &font.ascent_, &font.descent_, &font.lineGap_);
    for (int c = 0; c < 256; ++c)
        font.latinGlyphs_[static_cast<std::size_t>(c)] = stbtt_FindGlyphIndex(font.info_.get(), c);
    return font;
}

const Font& Font::Default() {
    // A function-local static is initialised once, even when several threads arrive together.
    static const Font font = [] {
        std::string error;
        std::optional<Font> f = FromBytes(embedded::uiFont, embedded::uiFontSize, error);
        if (!f) {
            std::fprintf(stderr, "The embedded UI font is unreadable: %s\n", error.c_str());
            std::abort(); // built into the program: a broken build, not bad input
        }
        // Font cannot be copied, so it has to be moved out of the optional.
        return std::move(*f);
    }();
    return font;
}

float Font::Scale(float fontSize) const {
    return fontSize / unitsPerEm_;
}

int Font::GlyphIndex(std::uint32_t codepoint) const {
    if (codepoint < 256) return latinGlyphs_[codepoint];
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

bool Font::HasGlyph(std::uint32_t codepoint) const {
    // Glyph 0 is the font's "missing character" glyph, which is what the lookup gives for an
    // unmapped codepoint.
    return GlyphIndex(codepoint) != 0;
}

FontVerticalMetrics Font::VerticalMetrics(float fontSize) const {
    const float s = Scale(fontSize);
    return {static_cast<float>(ascent_) * s, static_cast<float>(descent_) * s,
            static_cast<float>(lineGap_) * s};
}

float Font::Advance(std::uint32_t codepoint, float fontSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), GlyphIndex(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(fontSize);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float fontSize) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), GlyphIndex(left), GlyphIndex(right))) *
           Scale(fontSize);
}

Rect Font::GlyphBox(std::uint32_t codepoint, float fontSize) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A glyph without an outline, such as a space, gives the empty rectangle.
    if (!stbtt_GetGlyphBox(info_.get(), GlyphIndex(codepoint), &x0, &y0, &x1, &y1)) return {};
    const float s = Scale(fontSize);
    return {static_cast<float>(x0) * s, static_cast<float>(y0) * s, static_cast<float>(x1 - x0) * s,
            static_cast<float>(y1 - y0) * s};
}

} // namespace engine::ui
