/*
 * Checks the two ways a camera is fitted to screens narrower than 9:16: one shrinks the viewport
 * and centres it, the other enlarges the orthographic size. Both run side by side for each screen
 * size in a fresh runtime, and each must leave the other's value alone.
 */
#include "ui/RatioFitter.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(RatioFitterTest, ScreensNarrowerThanNineToSixteenGetBarsOrAWiderCamera) {
    struct Case {
        Vector2 screen;
        Rect viewport;
        float size;
    } cases[] = {
        {{1080, 1920}, {0, 0, 1, 1}, 5.12f},      // exactly 9:16
        {{1440, 1920}, {0, 0, 1, 1}, 5.12f},      // wider
        {{1080, 2400}, {0, 0.1f, 1, 0.8f}, 6.4f}, // aspect 0.45
        {{900, 3200}, {0, 0.25f, 1, 0.5f}, 10.24f},
        {{0, 0}, {0, 0, 1, 1}, 5.12f}, // no screen yet: the full view
    };
    // At 1080x2400 the aspect is 0.45, and 0.45 / 0.5625 = 0.8: the viewport height is 0.8 with
    // bars of 0.1, or the size grows to 5.12 / 0.8 = 6.4. At 900x3200 the factor is 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        RuntimeScope rt;
        LogCapture log;
        Input::SetScreenSize(c.screen);
        GameObject* camera = GameObject::Create("Camera");
        auto* byRect = camera->AddComponent<RatioFitter>();
        byRect->viewport = {0.3f, 0.3f, 0.2f, 0.2f}; // replaced by the whole screen first
        byRect->orthographicSize = 7;
        auto* byScale = GameObject::Create("Camera2")->AddComponent<RatioFitter>();
        byScale->Method = AdjustMethod::Scale;
        rt->Step();

        EXPECT_NEAR(byRect->viewport.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(byRect->viewport.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(byRect->viewport.width, c.viewport.width, 1e-5f);
        EXPECT_NEAR(byRect->viewport.height, c.viewport.height, 1e-5f);
        EXPECT_EQ(byRect->orthographicSize, 7); // the size is the other method's business
        EXPECT_NEAR(byScale->orthographicSize, c.size, 1e-4f);
        EXPECT_EQ(byScale->viewport.height, 1);
        EXPECT_EQ(log.Contains(LogType::Warning, "no size"), c.screen.x == 0);
    }
}

} // namespace
