// World texts on the screen: projected with the frame's camera, centred on their point, sized
// like the UI's texts and grown by their object's scale, outlined by copies in the rim colour, and
// drawn under the screens.
#include "app/WorldTextDrawing.h"
#include "app/SceneViewBuilder.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/visual/WorldText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace discturf;

namespace {

using engine::ui::UiQuad;
using engine::ui::UiShape;

// The tests place labels in front of a default camera, let WorldTextDrawing::AddAll append their
// glyphs to a UI draw list, and check the quads' number, order, colour and mapping to the screen.
// The last test goes through SceneViewBuilder instead, to see world texts and UI screens share one
// list. The input's screen size and the size passed to AddAll are the same constant, so both agree
// on what a pixel is.
class WorldTextDrawingTest : public ::testing::Test {
protected:
    static constexpr engine::Vector2 Screen{1080, 1920};
    engine::RuntimeScope rt;
    render::CameraView camera;

    void SetUp() override { engine::Input::SetScreenSize(Screen); }

    /// A world text where the camera looks, 10 units in front of it.
    engine::WorldText* TextAhead(const char* text, float scale = 1) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        // A point on the camera's line of sight projects to the middle of the screen, which is why
        // the first test can expect half of Screen without doing the projection itself.
        go->transform().SetPosition(camera.eye + camera.forward * 10);
        go->transform().SetLocalScale({scale, scale, scale});
        auto* label = go->AddComponent<engine::WorldText>();
        label->text = text;
        return label;
    }
    /// The middle of the glyphs' boxes on the screen.
    static engine::Vector2 Centre(const std::vector<UiQuad>& quads) {
        // The limits start inverted so that the first quad replaces all four. With no quads they
        // cancel out to (0, 0), so check that the list is filled before trusting the result.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const UiQuad& q : quads) {
            // Takes the rectangle's origin as its lower left corner on the screen and the opposite
            // one as its upper right, which holds as long as the mapping neither rotates nor
            // mirrors.
            const engine::Vector2 a = q.mapping.ToScreen({q.rect.x, q.rect.y});
            const engine::Vector2 b = q.mapping.ToScreen({q.rect.x + q.rect.width, q.rect.y + q.rect.height});
            left = std::min(left, a.x), right = std::max(right, b.x);
            bottom = std::min(bottom, a.y), top = std::max(top, b.y);
        }
        return {(left + right) / 2, (bottom + top) / 2};
    }
};

TEST_F(WorldTextDrawingTest, ATextSitsCentredOnItsProjectedPointAndGrowsWithItsScale) {
    engine::WorldText* label = TextAhead("+12%");
    engine::ui::UiDrawList list;
    // The return value counts texts, not glyphs: one label here, though its four characters make
    // four quads.
    ASSERT_EQ(WorldTextDrawing::AddAll(list, camera, Screen), 1);
    ASSERT_EQ(list.quads().size(), 4u);
    for (const UiQuad& q : list.quads()) {
        EXPECT_EQ(q.shape, UiShape::Glyph);
        EXPECT_EQ(q.color, engine::Color::White());
        EXPECT_EQ(q.fontSize, 64);
        EXPECT_EQ(q.mapping.axisX, (engine::Vector2{1, 0})) << "the reference screen: one pixel per unit";
    }
    const engine::Vector2 centre = Centre(list.quads());
    EXPECT_NEAR(centre.x, Screen.x / 2, 2);
    EXPECT_NEAR(centre.y, Screen.y / 2, 20) << "the line's ink is centred on its band, not exactly";

    label->transform().SetLocalScale({2, 2, 2});
    // Without clearing, front() would still be a quad of the previous pass and the new scale would
    // go unchecked.
    list.Clear();
    WorldTextDrawing::AddAll(list, camera, Screen);
    EXPECT_EQ(list.quads().front().mapping.axisX, (engine::Vector2{2, 0}));
    label->transform().SetLocalScale({0, 0, 0});
    list.Clear();
    WorldTextDrawing::AddAll(list, camera, Screen);
    EXPECT_TRUE(list.quads().empty()) << "a text scaled away draws nothing";
}

TEST_F(WorldTextDrawingTest, AnOutlineIsTheTextRepeatedAroundItInTheRimColourUnderTheText) {
    engine::WorldText* label = TextAhead("-7%");
    label->outlineWidth = 6;
    label->color.a = 0.5f;
    engine::ui::UiDrawList list;
    WorldTextDrawing::AddAll(list, camera, Screen);
    // Three glyphs drawn nine times: eight rim copies, quads 0 to 23, then the text itself, quads
    // 24 to 26. Later quads cover earlier ones, so the text has to come last.
    ASSERT_EQ(list.quads().size(), 9u * 3u);
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_NEAR(list.quads()[i].color.a, label->outlineColor.a * 0.5f, 1e-6);
    EXPECT_EQ(list.quads().back().color, label->color);
    // Compares the first glyph of the first copy with the last glyph of the text. That works
    // because the glyphs of one copy share an origin, and their places within the line are in
    // their rectangles. At scale 1 the shift equals the outline width, 6.
    const float shift = list.quads()[0].mapping.origin.x - list.quads().back().mapping.origin.x;
    EXPECT_NEAR(shift, 6, 1e-3);
}

TEST_F(WorldTextDrawingTest, HiddenEmptyAndOutOfRangeTextsAreLeftOut) {
    // Each label has a single reason to be left out: no characters, a disabled component, zero
    // alpha, a place behind the camera, an inactive object. A count above 0 means one of these
    // checks is gone.
    TextAhead("")->SetEnabled(true);
    TextAhead("a")->SetEnabled(false);
    TextAhead("b")->color.a = 0;
    TextAhead("c")->transform().SetPosition(camera.eye - camera.forward * 100);
    TextAhead("d")->gameObject().SetActive(false);
    engine::ui::UiDrawList list;
    EXPECT_EQ(WorldTextDrawing::AddAll(list, camera, Screen), 0);
    EXPECT_TRUE(list.quads().empty());
}

TEST_F(WorldTextDrawingTest, TheSceneViewDrawsTheScreensOverTheWorldTexts) {
    engine::GameObject* canvas = engine::GameObject::Create("UI");
    canvas->AddComponent<engine::ui::Canvas>();
    // The opaque blue panel makes exactly one quad, and its colour identifies it in the list
    // later.
    engine::ui::CreateNode("Panel", canvas)->AddComponent<engine::ui::Image>()->color = {0, 0, 1, 1};
    SceneViewBuilder builder;
    render::SceneView view;
    builder.Fill(view, 1.0f / 60);
    ASSERT_EQ(view.ui.quads().size(), 1u);
    TextAhead("+5%");
    builder.Fill(view, 1.0f / 60);
    // Three glyphs and the panel. The glyphs come first and the panel last, so the panel is
    // painted over them.
    ASSERT_EQ(view.ui.quads().size(), 4u);
    EXPECT_EQ(view.ui.quads().front().shape, UiShape::Glyph);
    EXPECT_EQ(view.ui.quads().back().color, (engine::Color{0, 0, 1, 1}));
    builder.Fill(view, 1.0f / 60);
    EXPECT_EQ(view.ui.quads().size(), 4u) << "refilled, not added to";
}

} // namespace
