// UI element rectangles, camera visibility, centring in a scroll view and UI colour tweaks.
#include "framework/utils/UiExtensions.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/utils/VeskExtensionMethods.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using VeskGames::CameraProjection;
using VeskGames::UiExtensions;

namespace {

// Channels are compared within 1e-5 because the tweaks work in floating point, where values such
// as 0.1 have no exact form. A failure is reported from inside this helper, so callers set a
// SCOPED_TRACE to tell which case it came from.
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

// SetUp gives the tests a 1080 x 1920 canvas, on which one canvas unit covers one pixel. Tests
// hang nodes on it, call UpdateLayout and only then read rectangles, since the measured places
// depend on the layout.
class UiExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { MakeCanvas({1080, 1920}); }
    // The screen size is set before the Canvas is added, so the canvas starts out with the size
    // the test asked for.
    void MakeCanvas(Vector2 screen) {
        Input::SetScreenSize(screen);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    // Both anchors are the same point, so the size delta is the node's plain size and the position
    // runs from that point to the pivot. With anchor and pivot {0, 1}, position {600, -500} puts
    // the node's top left corner 600 right of and 500 below the parent's.
    GameObject* Node(const char* name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 size,
                     Vector2 position) {
        GameObject* node = CreateNode(name, parent);
        RectTransform& r = RectOf(*node);
        r.SetAnchors(anchor, anchor);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return node;
    }
    GameObject* Centred(const char* name, Vector2 size, Vector2 position) {
        return Node(name, &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    }

    RuntimeScope rt;
    Canvas* canvas = nullptr;
};

// On a 540 x 960 screen the canvas is scaled by 0.5, so a 200 x 100 element covers 100 x 50 pixels.
TEST_F(UiExtensionsTest, SimpleRectIsCentredOnTheElementInScreenPixelsAndFeedsCollisionTests) {
    // SetUp has already built the canvas for a larger screen, so the layout has to be updated
    // after this change and before a rectangle is read.
    Input::SetScreenSize({540, 960});
    GameObject* a = Centred("a", {200, 100}, {0, 0});
    canvas->UpdateLayout();
    const Rect ra = UiExtensions::SimpleRect(a->transform());
    // x and y are the middle of the rectangle: half of 540 and half of 960. Its lower left corner
    // would be at 220, 455.
    EXPECT_NEAR(ra.x, 270, 1e-3f);
    EXPECT_NEAR(ra.y, 480, 1e-3f);
    EXPECT_NEAR(ra.width, 100, 1e-3f);
    EXPECT_NEAR(ra.height, 50, 1e-3f);

    // At scale 0.5 both boxes are 100 x 50 pixels, so their centres may be 100 pixels apart
    // sideways and still touch, which counts as a collision. 200 units give exactly 100 pixels,
    // 201 give 100.5; upwards, 101 units give 50.5 against a limit of 50.
    struct Case {
        const char* name;
        Vector2 position; // canvas units from the centre
        bool collides;
    } cases[] = {
        {"overlapping", {150, 0}, true},
        {"edges touching", {200, 0}, true},
        {"apart sideways", {201, 0}, false},
        {"apart upwards", {0, 101}, false},
    };
    GameObject* b = Centred("b", {200, 100}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectOf(*b).SetAnchoredPosition(c.position);
        canvas->UpdateLayout();
        EXPECT_EQ(VeskGames::VeskExtensionMethods::CollidesWith(ra, UiExtensions::SimpleRect(b->transform())),
                  c.collides);
    }
    // A transform without a RectTransform yields its own position with no size, and its z is
    // dropped.
    GameObject* plain = GameObject::Create("plain");
    plain->transform().SetPosition({3, 4, 5});
    const Rect rp = UiExtensions::SimpleRect(plain->transform());
    EXPECT_EQ(rp.x, 3);
    EXPECT_EQ(rp.y, 4);
    EXPECT_EQ(rp.width, 0);
    EXPECT_EQ(rp.height, 0);
}

// A camera at the origin looking along +z, 5 units half height on a 1:2 screen (2.5 half width),
// and the same size of camera hanging 10 units above the floor looking down.
TEST_F(UiExtensionsTest, APointIsVisibleInFrontOfTheCameraAndInsideItsViewport) {
    GameObject* ahead = GameObject::Create("ahead");
    const CameraProjection straight =
        CameraProjection::Orthographic(GameObject::Create("cam")->transform(), 5, {1000, 2000});
    GameObject* overhead = GameObject::Create("overhead");
    overhead->transform().SetPosition({0, 10, 0});
    // Forward points down and up points along +z, so the top edge of this view lies at z = 5 on
    // the floor. That is why z = 4 is seen and z = 5.5 is not.
    overhead->transform().SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    const CameraProjection down = CameraProjection::Orthographic(overhead->transform(), 5, {1000, 2000});
    // The two limits differ: a point on the viewport's edge is visible, but a point at depth zero
    // is not, so depth must be greater than zero.
    struct Case {
        const char* name;
        const CameraProjection* camera;
        Vector3 point;
        bool visible;
    } cases[] = {
        {"straight ahead", &straight, {0, 0, 1}, true},
        {"behind", &straight, {0, 0, -1}, false},
        {"on the camera plane", &straight, {0, 0, 0}, false},
        {"near the top right corner", &straight, {2.4f, 4.9f, 3}, true},
        {"on the corner", &straight, {2.5f, 5, 3}, true},
        {"past the right edge", &straight, {2.6f, 0, 3}, false},
        {"below the bottom edge", &straight, {0, -5.1f, 3}, false},
        {"floor under the overhead camera", &down, {1, 0, 4}, true},
        {"floor beyond its top edge", &down, {0, 0, 5.5f}, false},
        {"above the overhead camera", &down, {0, 12, 0}, false},
        {"no camera", nullptr, {0, 0, 1}, false},
    };
    // The point and Transform forms, each with the camera first or second, must give the same
    // answer for a case. A null camera sees nothing in all four.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiExtensions::IsVisibleToCamera(c.point, c.camera), c.visible);
        EXPECT_EQ(UiExtensions::CanSee(c.camera, c.point), c.visible);
        ahead->transform().SetPosition(c.point);
        EXPECT_EQ(UiExtensions::IsVisibleToCamera(&ahead->transform(), c.camera), c.visible);
        EXPECT_EQ(UiExtensions::CanSee(c.camera, &ahead->transform()), c.visible);
    }
    // The cast selects the Transform overload; a missing transform counts as not visible.
    EXPECT_FALSE(UiExtensions::IsVisibleToCamera(static_cast<const Transform*>(nullptr), &straight));
    CameraProjection flat = straight;
    // A view of zero height has nothing to scale by, so even the point straight ahead, visible in
    // the table, is reported as hidden.
    flat.orthographicSize = 0;
    EXPECT_FALSE(UiExtensions::IsVisibleToCamera({0, 0, 1}, &flat));

    const Vector3 corner = straight.ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(corner.x, 2.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 5, 1e-5f);
    // The z of a viewport point is its distance from the camera. Depth 3 under a camera at height
    // 10 is world height 7, and 0.7 up a view 10 units high is z = 2; the way back must restore
    // all three numbers.
    const Vector3 back = down.WorldToViewportPoint(down.ViewportToWorldPoint({0.2f, 0.7f, 3}));
    EXPECT_NEAR(back.x, 0.2f, 1e-5f);
    EXPECT_NEAR(back.y, 0.7f, 1e-5f);
    EXPECT_NEAR(back.z, 3, 1e-5f);
}

// A 400 x 300 viewport in the middle of the screen, a 1000 x 900 content pinned at its top left
// (both positions start at 0 across and 1 up), and a 100 x 100 item on the content.
TEST_F(UiExtensionsTest, ScrollToCenterPutsTheItemInTheMiddleOfTheViewportAsFarAsTheContentAllows) {
    // The content can travel 1000 - 400 = 600 across and 900 - 300 = 600 down. The inside item has
    // its centre at 650, -550, so the view starts at 650 - 200 = 450 across, 450 / 600 = 0.75, and
    // 550 - 150 = 400 down, 1 - 400 / 600 = 1/3. The corner items would need to go past the ends,
    // so they stay off centre.
    struct Case {
        const char* name;
        Vector2 item;         // the item's top-left corner from the content's top left
        Vector2 position;     // normalized positions afterwards
        Vector2 centreInView; // the item's centre in viewport units afterwards
    } cases[] = {
        {"inside", {600, -500}, {0.75f, 1.0f / 3}, {0, 0}},
        {"top left corner: clamped", {0, 0}, {0, 1}, {-150, 100}},
        {"bottom right corner: clamped", {900, -800}, {1, 0}, {150, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* viewport = Centred("viewport", {400, 300}, {});
        auto* scroll = viewport->AddComponent<ScrollRect>();
        GameObject* content = Node("content", viewport, {0, 1}, {0, 1}, {1000, 900}, {});
        GameObject* item = Node("item", content, {0, 1}, {0, 1}, {100, 100}, c.item);
        scroll->content = &RectOf(*content);
        // The rectangles are measured after this layout pass, once the content is attached.
        canvas->UpdateLayout();

        const Vector2 wanted = UiExtensions::GetScrollToCenter(*scroll, RectOf(*item));
        EXPECT_NEAR(wanted.x, c.position.x, 1e-4f);
        EXPECT_NEAR(wanted.y, c.position.y, 1e-4f);
        UiExtensions::ScrollToCenter(*scroll, RectOf(*item));
        rt->Step();
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.position.x, 1e-4f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position.y, 1e-4f);
        // This measures where the item really ended up, so the test does not rest on the
        // normalized positions alone.
        const Vector2 centre = UiExtensions::TransformBoundsTo(RectOf(*item), RectOf(*viewport)).center();
        EXPECT_NEAR(centre.x, c.centreInView.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.centreInView.y, 1e-3f);
        // Content and item are children of the viewport and go with it, so the next case starts
        // with a fresh set.
        Object::DestroyImmediate(viewport);
    }
}

// The range is 400 - 400 = 0 across and 200 - 300, below zero, down. Neither can be divided by, so
// a distance normalizes to exactly 0. The item's centre is 125 units right of the viewport's, yet
// the content must stay put.
TEST_F(UiExtensionsTest, ContentThatFitsTheViewportDoesNotScrollToCenter) {
    GameObject* viewport = Centred("viewport", {400, 300}, {});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    GameObject* content = Node("content", viewport, {0, 1}, {0, 1}, {400, 200}, {});
    GameObject* item = Node("item", content, {0, 1}, {0, 1}, {50, 50}, {300, -100});
    scroll->content = &RectOf(*content);
    canvas->UpdateLayout();
    EXPECT_EQ(UiExtensions::NormalizeScrollDistance(*scroll, ScrollRect::Horizontal, 120), 0);
    EXPECT_EQ(UiExtensions::NormalizeScrollDistance(*scroll, ScrollRect::Vertical, 120), 0);
    UiExtensions::ScrollToCenter(*scroll, RectOf(*item));
    EXPECT_EQ(RectOf(*content).anchoredPosition(), Vector2(0, 0));
}

// The starting colour has value 0.8 and saturation 1 - 0.2 / 0.8 = 0.75. Halving the value halves
// all three channels; saturation 0 lifts green and blue to 0.8, and saturation 1 drops them to 0.
// Alpha stays 0.5 unless it is the thing being set.
TEST_F(UiExtensionsTest, ColourTweaksOfUiGraphicsKeepTheRestOfTheColour) {
    struct Case {
        const char* name;
        void (*tweak)(Graphic&, float);
        float value;
        Color want;
    } cases[] = {
        {"alpha", UiExtensions::SetAlpha, 0.25f, {0.8f, 0.2f, 0.2f, 0.25f}},
        {"value halved", UiExtensions::SetColorV, 0.4f, {0.4f, 0.1f, 0.1f, 0.5f}},
        {"saturation removed", UiExtensions::SetColorS, 0, {0.8f, 0.8f, 0.8f, 0.5f}},
        {"fully saturated", UiExtensions::SetColorS, 1, {0.8f, 0, 0, 0.5f}},
    };
    GameObject* node = Centred("node", {10, 10}, {});
    // Image and Text are both passed as Graphic, so the tweaks are checked through the shared
    // base.
    Graphic* graphics[] = {node->AddComponent<Image>(), Centred("label", {10, 10}, {})->AddComponent<Text>()};
    for (Graphic* g : graphics)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The tweaks change the colour in place, so it is put back before each case.
            g->color = {0.8f, 0.2f, 0.2f, 0.5f};
            c.tweak(*g, c.value);
            ExpectColor(g->color, c.want);
        }
}

} // namespace
