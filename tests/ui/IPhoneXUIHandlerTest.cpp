/*
 * Checks, for one screen size at a time, whether the screen counts as tall and how far a stretched
 * rectangle is pulled in at its bottom and top. Each size gets its own runtime.
 */
#include "ui/IPhoneXUIHandler.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

TEST(IPhoneXUIHandlerTest, PullsAFullScreenRectangleFromTheEdgesOfScreensOverTwiceAsTallAsWide) {
    struct Case {
        Vector2 screen;
        bool tall;
        Vector2 offsetMin, offsetMax;
    } cases[] = {
        {{1080, 1920}, false, {0, 0}, {0, 0}},
        {{1080, 2160}, false, {0, 0}, {0, 0}}, // exactly twice as tall
        {{1080, 2400}, true, {0, 50}, {0, -70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        RuntimeScope rt;
        Input::SetScreenSize(c.screen);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* safeArea = CreateNode("SafeArea", canvas);
        RectTransform& r = RectOf(*safeArea);
        r.SetAnchors({0, 0}, {1, 1});
        // Zero size over full-stretch anchors makes both offsets zero, so whatever is read after
        // the frame was put there by the handler. For 1080x2400 that is 50 at the bottom and 70 at
        // the top.
        r.SetSizeDelta({0, 0});
        safeArea->AddComponent<IPhoneXUIHandler>();
        rt->Step();
        EXPECT_EQ(IPhoneXUIHandler::IsIPhoneX(), c.tall);
        EXPECT_EQ(r.offsetMin(), c.offsetMin);
        EXPECT_EQ(r.offsetMax(), c.offsetMax);
    }
}

} // namespace
