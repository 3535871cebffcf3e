/*
 * Checks how anchors, pivot, size and canvas scale turn into screen rectangles, and how edits made
 * through the rect or the plain transform stay in step. Tests place nodes under the canvas, change
 * the screen size or a property, and compare worldRect, which is in pixels with y running up. A
 * new screen size is followed by UpdateLayout before rectangles are read, whereas edits to a rect
 * can be read back at once.
 */
#include "UiTestSupport.h"

#include "engine/Transform.h"
#include "engine/tween/Tween.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;
using uitest::ExpectRect;
using uitest::Placement;

namespace {

class RectTransformTest : public uitest::UiTest {};

// The scale is widthRatio^(1 - match) * heightRatio^match. For 1080 x 2400 the ratios are 1 and
// 1.25, so a match of 0.5 gives sqrt(1.25), about 1.118; a plain average would give 1.125 and fail
// the tolerance.
TEST_F(RectTransformTest, ScaleFactorBlendsWidthAndHeightRatiosGeometrically) {
    struct Case {
        Vector2 screen;
        float match, scale;
    } cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2400}, 0, 1},
        {{1080, 2400}, 1, 1.25f},
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{0, 0}, 0.5f, 1}, // no screen yet: unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f);
    }
}

// Each element is laid out on a 1080 x 1920 screen (scale 1) and on a 540 x 1200 screen, where
// matching the width gives scale 0.5 and a canvas of 1080 x 2400 reference units.
TEST_F(RectTransformTest, AnchorsAndPivotsPlaceElementsOnTwoScreens) {
    struct Case {
        const char* name;
        Placement parent; // under the canvas; the element is its child
        Placement element;
        Rect onReference, onTall;
    };
    const Placement fullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}};
    // Tracing the child on its parent's corner: the parent's top left is at (100, 1820), so its
    // bottom right is at (500, 1420), and the offset of 10 gives (510, 1430). On the tall screen
    // the canvas is 2400 high, which moves the child to (510, 1910) units, or (255, 955) pixels.
    const Case cases[] = {
        {"centred box",
         fullScreen,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {}},
         {440, 910, 200, 100},
         {220, 575, 100, 50}},
        {"pinned to the top right",
         fullScreen,
         {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -30}},
         {960, 1840, 100, 50},
         {480, 1160, 50, 25}},
        {"bar stretched along the bottom",
         fullScreen,
         {{0, 0}, {1, 0}, {0.5f, 0}, {-40, 120}, {0, 10}},
         {20, 10, 1040, 120},
         {10, 5, 520, 60}},
        {"off-centre pivot",
         fullScreen,
         {{0, 0}, {0, 0}, {0.25f, 0.75f}, {100, 200}, {300, 400}},
         {275, 250, 100, 200},
         {137.5f, 125, 50, 100}},
        {"child on its parent's bottom right corner",
         {{0, 1}, {0, 1}, {0, 1}, {400, 400}, {100, -100}},
         {{1, 0}, {1, 0}, {0, 0}, {50, 50}, {10, 10}},
         {510, 1430, 50, 50},
         {255, 955, 25, 25}},
        {"stretched inside a half-width parent",
         {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {}},
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {}},
         {10, 10, 520, 1900},
         {5, 5, 260, 1190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = Node("parent", canvasObject, c.parent);
        GameObject* element = Node("element", parent, c.element);
        Input::SetScreenSize({1080, 1920});
        canvas->UpdateLayout();
        ExpectRect(RectOf(*element).worldRect(), c.onReference);
        Input::SetScreenSize({540, 1200});
        canvas->UpdateLayout();
        ExpectRect(RectOf(*element).worldRect(), c.onTall);
        // Takes the element along with its parent, leaving the canvas clear for the next case.
        Object::DestroyImmediate(parent);
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheCornersOfAStretchedRectangle) {
    GameObject* panel = Node("panel", canvasObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
    RectTransform& r = RectOf(*panel);
    // Offsets are measured from the anchored corners, so the height is 1920 - 50 - 70 = 1800. On
    // the tall screen it is (2400 - 120) * 0.5 = 1140 pixels.
    r.SetOffsetMin({0, 50});
    r.SetOffsetMax({0, -70});
    EXPECT_EQ(r.offsetMin(), (Vector2{0, 50}));
    EXPECT_EQ(r.offsetMax(), (Vector2{0, -70}));
    ExpectRect(r.worldRect(), {0, 50, 1080, 1800});
    Input::SetScreenSize({540, 1200});
    canvas->UpdateLayout();
    ExpectRect(r.worldRect(), {0, 25, 540, 1140});
}

TEST_F(RectTransformTest, MovesOfTheTransformBecomeTheAnchoredPosition) {
    Input::SetScreenSize({540, 960}); // scale 0.5
    canvas->UpdateLayout();
    GameObject* marker = Node("marker", canvasObject, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {100, 100}});
    RectTransform& r = RectOf(*marker);
    // The centre is at 100 * 0.5 = 50 pixels and the side is 40 * 0.5 = 20, hence a corner at 40.
    ExpectRect(r.worldRect(), {40, 40, 20, 20});

    // A world position is in screen pixels: 100 pixels to the right is 200 canvas units.
    Transform& t = marker->transform();
    t.SetPosition(t.position() + Vector3{100, 0, 0});
    EXPECT_NEAR(r.anchoredPosition().x, 300, 1e-3f);
    // The position is checked again after a layout, which must neither put the marker back at 100
    // nor add the move a second time.
    canvas->UpdateLayout();
    EXPECT_NEAR(r.anchoredPosition().x, 300, 1e-3f);
    ExpectRect(r.worldRect(), {140, 40, 20, 20});

    // Scale tweens on the transform grow the element around its pivot.
    Tween::Scale(&t, 2.0f, 0.5f);
    // 40 steps of 1/60 s make about 0.67 s, enough to finish the 0.5 s tween. The side doubles to
    // 40 pixels around the centre (150, 50), so the corner moves to (130, 30).
    rt->Steps(40);
    ExpectRect(r.worldRect(), {130, 30, 40, 40});
}

TEST_F(RectTransformTest, AnEditRightAfterAMoveOfTheTransformTakesTheMoveOnce) {
    GameObject* icon = Node("icon", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {}});
    RectTransform& r = RectOf(*icon);
    // The transform is moved and the rect edited with no layout in between. SetSize has to take in
    // the pending move first, or its own placement would overwrite it; the later layout must not
    // apply it again.
    icon->transform().SetLocalPosition({400, 850, 0});
    r.SetSize({96, 96});
    EXPECT_EQ(r.anchoredPosition(), (Vector2{400, 850}));
    EXPECT_EQ(icon->transform().localPosition(), (Vector3{400, 850, 0}));
    canvas->UpdateLayout();
    EXPECT_EQ(r.anchoredPosition(), (Vector2{400, 850}));
}

TEST_F(RectTransformTest, SettingTheSizeKeepsAnchorsAndPivot) {
    GameObject* bar = Node("bar", canvasObject, {{0, 0}, {1, 0}, {0, 0}, {-80, 50}, {40, 0}});
    RectTransform& r = RectOf(*bar);
    // The anchors span the canvas width of 1080, so a width of 500 is stored as 500 - 1080 = -580.
    // Vertically the anchors coincide and the height is stored as it is. With the pivot at the
    // left edge, x stays at 40.
    r.SetSize({500, 60});
    EXPECT_EQ(r.size(), (Vector2{500, 60}));
    EXPECT_EQ(r.sizeDelta(), (Vector2{-580, 60}));
    ExpectRect(r.worldRect(), {40, 0, 500, 60});
}

} // namespace
