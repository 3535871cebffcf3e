// Momentum scrolling of a world object over the bounds of its content.
#include "game/stadium/GenericScroller.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/characters/InputManager.h"
#include "game/stadium/CameraManager.h"
#include "game/stadium/CameraSizeHandler.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A 1080 x 1920 screen under a camera of half height 9.6: one pixel is 0.01 world units. The
// content spans x -1..21 and y -4..6: two 2 x 2 sprites around (0, 0) and (20, 5) and a 2-unit
// box at (10, -3); a particle system far away does not count.
class GenericScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale follows from the camera height over the pixel height, 2 * 9.6 / 1920 = 0.01.
        // Half the width is 9.6 * 1080 / 1920 = 5.4.
        Input::SetScreenSize({1080, 1920});
        GameObject::Create("Input")->AddComponent<VeskGames::InputManager>();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<CameraSizeHandler>()->orthographicSize = 9.6f;
        // The scroller gets its camera through the manager, so the link is set by hand before any
        // scroller starts.
        GameObject::Create("Cameras")->AddComponent<CameraManager>()->mainCamera = &camera->transform();
    }

    static void AddSprite(GameObject* parent, Vector3 at) {
        GameObject* go = GameObject::Create("sprite");
        go->transform().SetParent(&parent->transform(), false);
        go->transform().SetLocalPosition(at);
        // The scale of 2 yields the 2 x 2 area, which means that a sprite without an image
        // measures one unit.
        go->transform().SetLocalScale({2, 2, 1});
        go->AddComponent<SpriteRenderer>();
    }
    GameObject* MakeContent() {
        GameObject* content = GameObject::Create("Menu");
        AddSprite(content, {0, 0, 0});
        AddSprite(content, {20, 5, 0});
        GameObject* box = GameObject::Create("box");
        box->transform().SetParent(&content->transform(), false);
        // The box alone sets the lower edge, -3 - 1 = -4, so the bounds come out wrong unless mesh
        // renderers count beside sprites.
        box->transform().SetLocalPosition({10, -3, 0});
        box->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Box({2, 2, 2}));
        box->AddComponent<MeshRenderer>();
        GameObject* sparks = GameObject::Create("sparks");
        sparks->transform().SetParent(&content->transform(), false);
        // Counting this one would stretch the bounds to about 50 on both axes.
        sparks->transform().SetLocalPosition({50, 50, 0});
        sparks->AddComponent<ParticleSystem>();
        return content;
    }
    GenericScroller* MakeScroller(bool x, bool y) {
        auto* s = GameObject::Create("Scroller")->AddComponent<GenericScroller>();
        // Set before the first step, because the content is measured when the scroller starts.
        s->contentParent = &MakeContent()->transform();
        s->scrollX = x;
        s->scrollY = y;
        return s;
    }

    // The finger goes down, then moves by step every frame for the given number of frames.
    Vector2 Drag(Vector2 step, int frames, Vector2 from = {540, 960}) {
        // The touch gets a frame of its own, so that the first move has an earlier position to be
        // measured from. The finger is still down on return, and the caller passes the returned
        // position to Release.
        Input::Feed().FingerDown(0, from);
        rt->Step();
        for (int i = 0; i < frames; ++i) {
            from += step;
            Input::Feed().FingerMove(0, from);
            rt->Step();
        }
        return from;
    }
    void Release(Vector2 at) {
        // Lifted where the last move ended, so the release itself adds no distance.
        Input::Feed().FingerUp(0, at);
        rt->Step();
    }

    RuntimeScope rt;
};

TEST_F(GenericScrollerTest, StartReadsTheCameraScaleAndTheBoundsOfTheContentRenderers) {
    GenericScroller* s = MakeScroller(true, false);
    rt->Step();
    EXPECT_TRUE(s->isInitialized);
    EXPECT_NEAR(s->screenBottomLeft.x, -5.4f, 1e-4f);
    EXPECT_NEAR(s->screenBottomLeft.y, -9.6f, 1e-4f);
    EXPECT_NEAR(s->screenTopRight.x, 5.4f, 1e-4f);
    EXPECT_NEAR(s->screenTopRight.y, 9.6f, 1e-4f);
    EXPECT_NEAR(s->screenToWorldUnit, 0.01f, 1e-6f);
    // The origin is the lower left corner: the width is 21 - (-1) = 22 and the height 6 - (-4) =
    // 10.
    const Rect r = s->Rect();
    EXPECT_NEAR(r.x, -1, 1e-4f);
    EXPECT_NEAR(r.y, -4, 1e-4f);
    EXPECT_NEAR(r.width, 22, 1e-4f);
    EXPECT_NEAR(r.height, 10, 1e-4f);
    EXPECT_NEAR(s->ContentTop(), 6, 1e-4f);
    EXPECT_NEAR(s->ContentRight(), 21, 1e-4f);
}

TEST_F(GenericScrollerTest,
       WithoutAContentParentTheScrollerMeasuresItsOwnChildrenAndWithoutACameraOnePixelIsOneUnit) {
    // Removed before the scroller's first step, which is when it looks for the camera.
    Object::DestroyImmediate(CameraManager::Instance());
    LogCapture log;
    GameObject* go = GameObject::Create("Scroller");
    go->transform().SetPosition({3, 1, 0});
    AddSprite(go, {0, 0, 0});
    auto* s = go->AddComponent<GenericScroller>();
    rt->Step();
    EXPECT_TRUE(log.Contains(LogType::Warning, "no main camera"));
    EXPECT_EQ(s->screenToWorldUnit, 1);
    // The sprite is centred on the scroller at x 3 and is 2 wide, so it begins at 2: the bounds
    // are in world space, not relative to the scroller.
    EXPECT_NEAR(s->ContentLeft(), 2, 1e-4f);
    EXPECT_NEAR(s->ContentWidth(), 2, 1e-4f);
}

// Paddings of 1 on both sides leave a span of 20 units (2000 pixels) from x 0 to x 20.
TEST_F(GenericScrollerTest, TheObjectFollowsTheDragThenAReleasedFlingSlowsDownAndStops) {
    GenericScroller* s = MakeScroller(true, false);
    s->paddingLeft = s->paddingRight = 1;
    // At 60 frames a second one frame takes away 30 / 60, half of the momentum.
    s->momentumDiminishSpeed = 30; // halves the speed every frame
    GameObject& scroller = s->gameObject();
    scroller.transform().SetPosition({0, 7, 2});
    const Vector2 at = Drag({100, 0}, 4);
    // Four moves of 100 pixels are 4 units, and 4 of the 20 units in the span are 0.2.
    EXPECT_NEAR(s->HorizontalT, 0.2f, 1e-5f);
    EXPECT_NEAR(scroller.transform().position().x, 4, 1e-4f);
    EXPECT_EQ(scroller.transform().position().y, 7); // the other axis does not scroll
    EXPECT_EQ(scroller.transform().position().z, 2);

    Release(at); // the fling goes on at the finger's speed
    // The frame of the release already moves another 100 pixels, 1 unit or 0.05 of the span.
    EXPECT_NEAR(s->HorizontalT, 0.25f, 1e-5f);
    EXPECT_EQ(s->horizontalTouchMomentum, 0);
    float last = s->HorizontalT;
    int framesToStop = 0;
    // The limit keeps a fling that does not die out from hanging the test.
    while (framesToStop < 100) {
        rt->Step();
        // Leaves before last is updated, so last keeps the position from before the frame that
        // ended the motion; the final check then shows that this frame moved nothing.
        if (s->horizontalMomentum == 0) break;
        EXPECT_GT(s->HorizontalT, last);
        last = s->HorizontalT;
        ++framesToStop;
    }
    EXPECT_LT(framesToStop, 15);
    // After the release frame come 50 + 25 + 12.5 and so on, nearly 100 pixels or 0.05 of the
    // span.
    EXPECT_NEAR(s->HorizontalT, 0.30f, 1e-3f); // 100 more pixels in halving steps
    rt->Steps(5);
    EXPECT_EQ(s->HorizontalT, last);
}

TEST_F(GenericScrollerTest, ASlowerDragAfterAFastOneIsSmoothedForTheFling) {
    GenericScroller* s = MakeScroller(true, false);
    Input::Feed().FingerDown(0, {100, 960});
    rt->Step();
    Input::Feed().FingerMove(0, {300, 960});
    rt->Step();
    EXPECT_EQ(s->horizontalTouchMomentum, 200);
    Input::Feed().FingerMove(0, {320, 960});
    rt->Step();
    // The direct momentum follows the last move at once, while the touch momentum below lags
    // behind it.
    EXPECT_EQ(s->horizontalMomentum, 20);
    // The smoothing closes 10 / 60 of the gap in a frame: 200 - 180 / 6 = 170. A short slowdown
    // just before the release thus does not kill the fling.
    EXPECT_NEAR(s->horizontalTouchMomentum, 200 + (20 - 200) * 10.0f / 60, 1e-3f);
}

// The vertical range is 10 units (T 0 at the top, y 6; T 1 at the bottom, y -4); 300 pixels of
// overshoot are 0.3 of it. Each drag covers 3000 pixels, three times the range.
TEST_F(GenericScrollerTest, PullingPastAnEndMeetsRisingResistanceUpToTheOvershootAndSpringsBack) {
    struct Case {
        const char* name;
        float dragPerFrame;
        bool reversed;
        // The end that the pull runs into, as a T value and as the y position where the object
        // must come to rest.
        float end, endY;
    } cases[] = {
        {"past the bottom", 10, false, 1, -4},
        {"past the top", -10, false, 0, 6},
        {"reversed, past the top", 10, true, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericScroller* s = MakeScroller(false, true);
        s->reverseY = c.reversed;
        s->momentumDiminishSpeed = 30;
        s->overshootDiminishSpeed = 6;
        const Vector2 at = Drag({0, c.dragPerFrame}, 300);
        // The distance past the end on either side. Without resistance the drag would run far
        // beyond it; the limit is 300 * 0.01 = 3 units, 0.3 of the 10-unit range.
        const float beyond = std::fabs(s->VerticalT - c.end);
        EXPECT_GT(beyond, 0.25f);
        EXPECT_LE(beyond, 0.3f);
        Release(at);
        // Two seconds at 60 frames a second for the spring back to settle.
        rt->Steps(120);
        EXPECT_NEAR(s->VerticalT, c.end, 1e-3f);
        EXPECT_NEAR(s->gameObject().transform().position().y, c.endY, 1e-2f);
        // Otherwise this scroller would still be there to react to the finger of the next case.
        Object::DestroyImmediate(&s->gameObject());
    }
}

TEST_F(GenericScrollerTest, SwitchingScrollingOffStopsTheMotionAndTheDrag) {
    GenericScroller* s = MakeScroller(true, true);
    const Vector2 at = Drag({50, 50}, 2);
    // Makes sure there is motion to stop; without it the zero checks below would pass for nothing.
    ASSERT_NE(s->horizontalMomentum, 0);
    s->SetScrollEnabled(false);
    EXPECT_FALSE(s->ScrollEnabled());
    EXPECT_EQ(s->horizontalMomentum, 0);
    EXPECT_EQ(s->verticalTouchMomentum, 0);
    const float x = s->HorizontalT, y = s->VerticalT;
    // The finger is still down from the drag, so this move would scroll if the old touch were
    // still followed.
    Input::Feed().FingerMove(0, at + Vector2{200, 200});
    rt->Step();
    Release(at);
    rt->Steps(10);
    // Compared exactly, because neither the move, the release nor a leftover fling may shift the
    // position at all.
    EXPECT_EQ(s->HorizontalT, x);
    EXPECT_EQ(s->VerticalT, y);
}

} // namespace
