/*
 * Checks the metrics of the default font, the refusal of bytes that are no font, and the layout of
 * text into lines, glyphs and sprite boxes. Each layout test fills a TextSettings, calls
 * LayoutText and compares the result with positions worked out from the same font's advances,
 * kerning and vertical metrics, so few font measurements are written down as fixed numbers. The y
 * axis points up: descent is negative, and each further line has a smaller baseline.
 */
#include "engine/ui/TextLayout.h"
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

const Font& F() {
    return Font::Default();
}

// The rectangle starts at 0, 0 and the alignment keeps its default, so tests can write expected x
// positions as plain sums of advances.
TextSettings Box(float width, float height, float size = 40) {
    TextSettings s;
    s.fontSize = size;
    s.rect = {0, 0, width, height};
    return s;
}

// Works for ASCII only, because the cast cuts a codepoint down to one char. Sprites leave no mark
// in the result, and an empty line gives an empty string.
std::string LineText(const TextLayout& t, int line) {
    std::string out;
    for (const LaidGlyph& g : t.glyphs)
        if (g.line == line) out += static_cast<char>(g.codepoint);
    return out;
}

TEST(FontTest, TheEmbeddedFontHasRealMetrics) {
    const FontVerticalMetrics vm = F().VerticalMetrics(100);
    EXPECT_GT(vm.ascent, 50);
    EXPECT_LT(vm.descent, 0);
    EXPECT_GT(F().Advance('W', 100), F().Advance('i', 100));
    // Advances grow in proportion to the font size: twice the advance at 50 equals the advance at
    // 100.
    EXPECT_NEAR(F().Advance('W', 50) * 2, F().Advance('W', 100), 1e-3f);
    const Rect o = F().GlyphBox('o', 100);
    EXPECT_GT(o.width, 0);
    EXPECT_LT(o.yMax(), vm.ascent);
    // A space moves the pen but draws nothing, so its box has no width.
    EXPECT_EQ(F().GlyphBox(' ', 100).width, 0);
    for (char c : std::string("0123456789%+-LEVELBONUSCONTINUEGETPRIZE"))
        EXPECT_TRUE(F().HasGlyph(static_cast<unsigned char>(c))) << c;
}

TEST(FontTest, BytesThatAreNoFontGiveAReason) {
    const std::vector<unsigned char> empty, shortBytes{0, 1, 0, 0, 0}, garbage(64, 0xAB);
    // A header promising one table that lies far past the end.
    const std::vector<unsigned char> pastEnd{0,   1,   0, 0, 0, 1, 0, 16, 0,    0, 0, 0, 'h',  'e',
                                             'a', 'd', 0, 0, 0, 0, 0, 0,  0x10, 0, 0, 0, 0x10, 0};
    for (const std::vector<unsigned char>* bytes : {&empty, &shortBytes, &garbage, &pastEnd}) {
        // A fresh string for each input, so that a reason left by an earlier one cannot satisfy
        // the check below.
        std::string error;
        EXPECT_FALSE(Font::FromBytes(bytes->data(), bytes->size(), error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(TextLayoutTest, SpriteTagsBecomeGlyphSizedBoxesInTheLine) {
    const float size = 40;
    // The tag becomes one sprite and the rest four glyphs, with the space at index 0. That is why
    // the '+' is looked up at index 1.
    const TextLayout t = LayoutText(F(), "<sprite=0> +25", Box(1000, 100, size));
    ASSERT_EQ(t.sprites.size(), 1u);
    const LaidSprite& icon = t.sprites[0];
    EXPECT_EQ(icon.index, 0);
    EXPECT_FLOAT_EQ(icon.box.x, 0);
    EXPECT_FLOAT_EQ(icon.box.width, size);
    EXPECT_FLOAT_EQ(icon.box.height, size);
    // The icon sits on the glyph band of the line: centred between ascent and descent.
    const FontVerticalMetrics vm = F().VerticalMetrics(size);
    const float baseline = t.lines[0].baseline;
    EXPECT_NEAR(icon.box.center().y, baseline + (vm.ascent + vm.descent) / 2, 1e-3f);

    // The characters follow the icon: a space, then "+25" with the font's advances and kerning.
    ASSERT_EQ(t.glyphs.size(), 4u);
    EXPECT_EQ(t.glyphs[1].codepoint, '+');
    // The icon moves the pen by its full width of 40, then the space adds its own advance. The
    // expected value has no kerning before the '+', unlike the pair '+' and '2' below.
    EXPECT_NEAR(t.glyphs[1].origin.x, size + F().Advance(' ', size), 1e-3f);
    EXPECT_NEAR(t.glyphs[2].origin.x,
                t.glyphs[1].origin.x + F().Advance('+', size) + F().Kerning('+', '2', size), 1e-3f);
    // The line starts at x 0, so the right end of the last advance is its width, icon included.
    EXPECT_NEAR(t.lines[0].width, t.glyphs[3].origin.x + F().Advance('5', size), 1e-3f);
    EXPECT_FLOAT_EQ(t.preferredWidth, t.lines[0].width);
}

TEST(TextLayoutTest, OnlyWellFormedSpriteTagsAreIcons) {
    struct Case {
        const char* text;
        std::vector<int> sprites;
        // A refused tag stays visible, so each of its characters counts: "<sprite=>" gives 9. In
        // "a<<sprite=0>" the 'a' and the first '<' remain, which gives 2.
        std::size_t characters; // shown as written
    } cases[] = {
        {"<sprite=1>", {1}, 0}, {"<SPRITE=0>x<sprite=12>", {0, 12}, 1},
        {"<sprite=>", {}, 9},   {"<sprite=a>", {}, 10},
        {"<sprite=3", {}, 9},   {"<sprite=1234567>", {}, 16}, // too many digits
        {"<b>", {}, 3},         {"a<<sprite=0>", {0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout t = LayoutText(F(), c.text, Box(2000, 100));
        std::vector<int> indices;
        for (const LaidSprite& s : t.sprites)
            indices.push_back(s.index);
        EXPECT_EQ(indices, c.sprites);
        EXPECT_EQ(t.glyphs.size(), c.characters);
    }
}

TEST(TextLayoutTest, LinesWrapAtSpacesAndSplitWordsLongerThanALine) {
    const float size = 40;
    // Measures LEVEL as a single line although the rectangle is 0 wide. The cases add 1 to it,
    // which leaves room for rounding but not for another letter.
    const float level = LayoutText(F(), "LEVEL", Box(0, 0, size)).preferredWidth;
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"LEVEL 12", level + 1, true, {"LEVEL", "12"}},
        {"LEVEL 12", level + 1, false, {"LEVEL 12"}},
        {"LEVEL 12", 2000, true, {"LEVEL 12"}},
        {"LEVEL\n12", 2000, true, {"LEVEL", "12"}},
        {"LEVELLEVEL", level + 1, true, {"LEVEL", "LEVEL"}},
        {"A\n\nB", 2000, true, {"A", "", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings s = Box(c.width, 500, size);
        s.wordWrap = c.wrap;
        const TextLayout t = LayoutText(F(), c.text, s);
        ASSERT_EQ(t.lines.size(), c.lines.size());
        const float lineHeight = F().VerticalMetrics(size).LineHeight();
        for (std::size_t l = 0; l < c.lines.size(); ++l) {
            std::string shown = LineText(t, static_cast<int>(l));
            // A line broken at a space may still hold that space as a glyph. Dropping it lets
            // "LEVEL " match the expected "LEVEL".
            while (!shown.empty() && shown.back() == ' ')
                shown.pop_back();
            EXPECT_EQ(shown, c.lines[l]);
            // Line l lies l line heights below the first. In "A\n\nB" the B is two heights down,
            // so the empty line takes up full height.
            EXPECT_NEAR(t.lines[l].baseline, t.lines[0].baseline - static_cast<float>(l) * lineHeight, 1e-3f);
        }
    }
}

TEST(TextLayoutTest, AlignmentPlacesTheLinesInTheRectangle) {
    const float size = 40;
    const FontVerticalMetrics vm = F().VerticalMetrics(size);
    // Descent is negative, so subtracting it gives the full height from the lowest to the highest
    // point of the line.
    const float band = vm.ascent - vm.descent;
    const Rect rect{100, 200, 600, 300};
    // Lines start at the left edge, in the middle or at the right edge of the free width.
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float freeShare, baseline;
    };
    // The rectangle spans y 200 to 500 with its centre at 350. Top hangs the ascent from 500,
    // Middle centres the band on 350, and Bottom lifts the baseline above 200 by the size of the
    // descent.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0, rect.yMax() - vm.ascent},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 0.5f,
         rect.center().y + band / 2 - vm.ascent},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1, rect.y - vm.descent},
    };
    for (const Case& c : cases) {
        TextSettings s;
        s.fontSize = size;
        s.rect = rect;
        s.horizontal = c.h;
        s.vertical = c.v;
        const TextLayout t = LayoutText(F(), "50%", s);
        ASSERT_EQ(t.lines.size(), 1u);
        // If the text were 100 wide, 500 would be free: it would start at x 100, 350 or 600.
        EXPECT_NEAR(t.glyphs[0].origin.x, rect.x + (rect.width - t.lines[0].width) * c.freeShare, 1e-3f);
        EXPECT_NEAR(t.lines[0].baseline, c.baseline, 1e-3f);
    }
}

TEST(TextLayoutTest, BrokenUtf8ShowsReplacementCharacters) {
    // 0xC3 opens a two-byte sequence that '(' cannot continue, so it alone is replaced and the '('
    // is kept. 0xFF is not valid anywhere in UTF-8.
    const TextLayout t = LayoutText(F(), "a\xC3(b\xFF", Box(2000, 100));
    std::vector<std::uint32_t> codepoints;
    for (const LaidGlyph& g : t.glyphs)
        codepoints.push_back(g.codepoint);
    EXPECT_EQ(codepoints, (std::vector<std::uint32_t>{'a', 0xFFFD, '(', 'b', 0xFFFD}));
}

} // namespace
