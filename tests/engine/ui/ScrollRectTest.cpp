// Scroll view positions and touch drags.
#include "UiTestSupport.h"

#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;
using uitest::Placement;

namespace {

// A 400 x 300 viewport in the middle of the screen with a 1000 x 900 content pinned at its top
// left: 600 units of the content are hidden on each axis.
class ScrollRectTest : public uitest::UiTest {
protected:
    void Build(Vector2 contentSize = {1000, 900}) {
        viewport = Node("viewport", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {}});
        scroll = viewport->AddComponent<ScrollRect>();
        content = &RectOf(*Node("content", viewport, {{0, 1}, {0, 1}, {0, 1}, contentSize, {}}));
        scroll->content = content;
        canvas->UpdateLayout();
    }
    void Drag(Vector2 from, Vector2 to) {
        Input::Feed().FingerDown(0, from);
        rt->Step();
        Input::Feed().FingerMove(0, to);
        rt->Step();
        Input::Feed().FingerUp(0, to);
        rt->Step();
        rt->Step();
    }

    GameObject* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionsRunFromTheLowEdgesToTheHighEdgesOfTheContent) {
    Build();
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    struct Case {
        Vector2 position;
        Vector2 anchored; // of the content afterwards
    } cases[] = {
        {{0.5f, 0.5f}, {-300, 300}},
        {{1, 0}, {-600, 600}},
        {{0, 1}, {0, 0}},
        {{1.5f, -0.5f}, {-900, 900}}, // set beyond the ends as asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
        scroll->SetHorizontalNormalizedPosition(c.position.x);
        scroll->SetVerticalNormalizedPosition(c.position.y);
        rt->Step(); // the canvas lays out again; the content keeps its place
        EXPECT_NEAR(content->anchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(content->anchoredPosition().y, c.anchored.y, 1e-3f);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.position.x, 1e-5f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position.y, 1e-5f);
    }
}

TEST_F(ScrollRectTest, ContentThatFitsTheViewportStaysPut) {
    Build({300, 200});
    EXPECT_LE(scroll->HiddenLength(ScrollRect::Horizontal), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    Drag({540, 960}, {400, 1100});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
}

// On a 540 x 960 screen the canvas is scaled by 0.5: a drag of 50 pixels moves 100 units.
TEST_F(ScrollRectTest, ADragOverTheViewportMovesTheContentAlongEnabledAxesWithinTheEnds) {
    Input::SetScreenSize({540, 960});
    Build();
    const Vector2 centre{270, 480};
    Drag(centre, centre + Vector2{-50, 25});
    EXPECT_NEAR(content->anchoredPosition().x, -100, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 50, 1e-3f);

    Drag(centre, centre + Vector2{-1000, -1000}); // past both ends: held at them
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);

    scroll->horizontal = false;
    Drag(centre, centre + Vector2{50, 50});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);

    const Vector2 before = content->anchoredPosition();
    Drag({10, 10}, {60, 60}); // begins outside the viewport
    EXPECT_EQ(content->anchoredPosition(), before);
}

} // namespace
