// Glyph metrics of a TrueType font, read with stb_truetype. Sizes are em sizes in the caller's
// units (a font size of 40 maps the em square to 40 units); results use y up with the origin on
// the baseline. A Font only reads its bytes, which must outlive it; it is safe to share between
// threads.
#pragma once

#include "engine/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct stbtt_fontinfo;

namespace engine::ui {

struct FontVerticalMetrics {
    float ascent = 0;  // above the baseline, positive
    float descent = 0; // below the baseline, negative
    float lineGap = 0;
    float LineHeight() const { return ascent - descent + lineGap; }
};

class Font {
public:
    /// Reads a font from memory; nothing (and the reason in error) when the bytes are not a font.
    static std::optional<Font> FromBytes(const unsigned char* data, std::size_t size, std::string& error);
    /// The embedded UI font.
    static const Font& Default();

    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    FontVerticalMetrics VerticalMetrics(float fontSize) const;
    /// Horizontal advance of a character.
    float Advance(std::uint32_t codepoint, float fontSize) const;
    /// Extra advance between two neighbouring characters (usually negative or zero).
    float Kerning(std::uint32_t left, std::uint32_t right, float fontSize) const;
    /// Ink box of a character relative to its origin (empty for blanks).
    Rect GlyphBox(std::uint32_t codepoint, float fontSize) const;
    bool HasGlyph(std::uint32_t codepoint) const;
    /// Font units to size units for an em size.
    float Scale(float fontSize) const;

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    Font() = default;
    int GlyphIndex(std::uint32_t codepoint) const;

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<stbtt_fontinfo> info_;
    float unitsPerEm_ = 1;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::array<int, 256> latinGlyphs_{}; // glyph index of codepoints below 256, looked up once
};

} // namespace engine::ui
