/*
 * Checks the quads that images and texts hand to the renderer, without drawing anything. Tests set
 * up nodes under the canvas, gather a new draw list through Draw and compare the shape, rectangle,
 * colour and order of its quads. Rectangles are in the element's own units and reach screen pixels
 * through the quad's mapping, while alpha already includes the canvas groups above the element.
 */
#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>
#include <limits>
#include <string>

using namespace engine;
using namespace engine::ui;
using uitest::ExpectRect;

namespace {

class ImageTest : public uitest::UiTest {
protected:
    // A 400 x 40 bar whose left edge is at x = 100 on a 540 x 960 screen (scale 0.5).
    Image* MakeBar() {
        // At scale 0.5 the bar's 400 x 40 units at (200, 100) cover x from 100 to 300 and y from
        // 50 to 70 in pixels.
        Input::SetScreenSize({540, 960});
        GameObject* bar = Node("bar", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {400, 40}, {200, 100}});
        return AddImage(bar);
    }
    // Gathers anew on each call, so changes made to an image or group since the last call show up.
    // The quads are returned by value and outlive the local list.
    std::vector<UiQuad> Draw() {
        UiDrawList list;
        list.Gather();
        return list.quads();
    }
};

TEST_F(ImageTest, AHorizontalFillShowsItsShareOfTheWidth) {
    struct Case {
        const char* name;
        float amount;
        FillOrigin origin;
        bool drawn;
        float screenLeft, screenRight; // of the drawn part
    };
    // A quarter of 400 units is 100 units or 50 pixels: 100 to 150 from the left, 250 to 300 from
    // the right. Amounts outside 0 to 1 are held at the ends, and NaN counts as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"quarter from the left", 0.25f, FillOrigin::Left, true, 100, 150},
        {"quarter from the right", 0.25f, FillOrigin::Right, true, 250, 300},
        {"full", 1, FillOrigin::Left, true, 100, 300},
        {"beyond full is full", 1.5f, FillOrigin::Left, true, 100, 300},
        {"empty draws nothing", 0, FillOrigin::Left, false, 0, 0},
        {"negative is empty", -0.5f, FillOrigin::Left, false, 0, 0},
        {"not a number is empty", nan, FillOrigin::Right, false, 0, 0},
    };
    Image* bar = MakeBar();
    bar->type = ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->fillAmount = c.amount;
        bar->fillOrigin = c.origin;
        const std::vector<UiQuad> quads = Draw();
        // An empty fill yields no quad at all rather than one of zero width, so quads[0] may be
        // read only after this check and the skip below.
        ASSERT_EQ(quads.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        const UiQuad& q = quads[0];
        EXPECT_NEAR(q.mapping.ToScreen({q.rect.x, 0}).x, c.screenLeft, 1e-3f);
        EXPECT_NEAR(q.mapping.ToScreen({q.rect.xMax(), 0}).x, c.screenRight, 1e-3f);
        // The part is cut from the whole bar, which keeps its shape.
        ExpectRect(q.shapeRect, {0, 0, 400, 40});
        EXPECT_NEAR(q.mapping.ToScreen({0, q.rect.yMax()}).y, 70, 1e-3f);
    }
}

TEST_F(ImageTest, ASimpleImageIgnoresTheFillAmount) {
    // The type stays at its default here; fillAmount has an effect only once the type is Filled.
    Image* bar = MakeBar();
    bar->fillAmount = 0.25f;
    const std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].rect, {0, 0, 400, 40});
}

TEST_F(ImageTest, QuadsCarryShapeAndTheGroupsAlphaInDrawingOrder) {
    Image* bar = MakeBar();
    bar->color = {1, 0, 0, 0.8f};
    bar->sprite = "panel";
    GameObject* label = Fill("label", &bar->gameObject());
    Text* text = label->AddComponent<Text>();
    text->text = "<sprite=1>5";
    // The group sits on the bar but also covers the label below it: the bar's alpha becomes 0.8 *
    // 0.5 = 0.4, the text's 1 * 0.5 = 0.5.
    bar->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;

    const std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].shape, UiShape::RoundedRect);
    EXPECT_EQ(quads[0].sprite, "panel");
    EXPECT_GT(quads[0].cornerRadius, 0);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.4f);
    // The digit comes before the icon although the text names the icon first: a text's glyphs are
    // drawn ahead of its inline icons.
    EXPECT_EQ(quads[1].shape, UiShape::Glyph);
    EXPECT_EQ(quads[1].codepoint, static_cast<std::uint32_t>('5'));
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);
    EXPECT_EQ(quads[2].shape, UiShape::Circle);
    EXPECT_EQ(quads[2].spriteIndex, 1);

    // At alpha 0 the whole subtree is left out of the list instead of being drawn invisibly.
    bar->gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Draw().empty());
}

TEST_F(ImageTest, InlineIconsTakeTheirPicturesFromTheRuntimesTable) {
    const Color red{1, 0, 0, 1};
    // The table has two entries, so index 2 in the text below lies past its end; it still yields a
    // circle, in white. "coin" also comes out white, its picture not being tinted with the red
    // given here.
    Text::SetInlineSprites({{"", red}, {"coin", red}});
    Text* text = Fill("label", canvasObject)->AddComponent<Text>();
    text->text = "<sprite=0><sprite=1><sprite=2>";
    struct Expect {
        std::string picture;
        Color color;
    } expected[] = {{"", red}, {"coin", Color::White()}, {"", Color::White()}};
    const std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].shape, UiShape::Circle);
        EXPECT_EQ(quads[i].sprite, expected[i].picture);
        EXPECT_EQ(quads[i].color, expected[i].color);
    }
}

} // namespace

namespace {

TEST_F(ImageTest, ACornerRadiusOrASoftEdgeMakesARoundedShapeOfAnyImage) {
    struct Case {
        const char* sprite;
        float cornerRadius, softness;
        UiShape shape;
        float radius; // < 0: the default rounding of sprites (above 0)
    };
    for (const Case c :
         {Case{"", 0, 0, UiShape::Rect, 0}, Case{"", 44, 0, UiShape::RoundedRect, 44},
          Case{"", 0, 20, UiShape::RoundedRect, 0}, Case{"panel", 0, 0, UiShape::RoundedRect, -1},
          Case{"panel", 32, 0, UiShape::RoundedRect, 32},
          Case{"", 0, std::numeric_limits<float>::quiet_NaN(), UiShape::Rect, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.sprite << " r " << c.cornerRadius << " soft " << c.softness);
        // The canvas scale is 0.5, yet a radius of 44 is expected back as 44: radius and softness
        // stay in canvas units in the quad.
        Input::SetScreenSize({540, 960});
        GameObject* node = Node("face", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {600, 170}, {300, 85}});
        Image* face = AddImage(node);
        face->sprite = c.sprite;
        face->cornerRadius = c.cornerRadius;
        face->softness = c.softness;
        const std::vector<UiQuad> quads = Draw();
        ASSERT_FALSE(quads.empty());
        const UiQuad& q = quads.back();
        EXPECT_EQ(q.shape, c.shape);
        if (c.radius < 0)
            EXPECT_GT(q.cornerRadius, 0);
        else
            EXPECT_FLOAT_EQ(q.cornerRadius, c.radius);
        // Comparing NaN with 0 is false, so a NaN softness is expected as 0, like no softness.
        EXPECT_FLOAT_EQ(q.softness, c.softness > 0 ? c.softness : 0.0f);
        Object::DestroyImmediate(node);
    }
}

TEST_F(ImageTest, AnOutlinedTextDrawsItsRimUnderAllItsGlyphsFirst) {
    Text* text = Fill("label", canvasObject)->AddComponent<Text>();
    text->text = "AB";
    text->color = Color::White();
    text->outlineWidth = 7;
    text->outlineColor = {0.1f, 0.1f, 0.2f, 0.8f};
    text->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    const std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 4u);
    // Quads 0 and 1 are the rims of A and B, 2 and 3 their faces. Drawing both rims first keeps
    // B's rim from covering A's face. Rim alpha is 0.8 * 0.5 = 0.4, face alpha 1 * 0.5.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const bool rim = i < 2;
        EXPECT_EQ(quads[i].shape, UiShape::Glyph);
        EXPECT_EQ(quads[i].codepoint, static_cast<std::uint32_t>(i % 2 ? 'B' : 'A'));
        EXPECT_FLOAT_EQ(quads[i].outline, rim ? 7.0f : 0.0f);
        EXPECT_FLOAT_EQ(quads[i].color.r, rim ? 0.1f : 1.0f);
        EXPECT_FLOAT_EQ(quads[i].color.a, rim ? 0.4f : 0.5f) << "both fade with the group";
    }
    // Without a width the rim quads disappear, leaving one quad for each letter.
    text->outlineWidth = 0;
    EXPECT_EQ(Draw().size(), 2u);
}

} // namespace
