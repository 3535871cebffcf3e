// A fresh runtime with a root canvas, and helpers to build UI nodes and tap the screen.
#pragma once

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace uitest {

// The defaults describe a node of 100 by 100 whose centre lies on the centre of its parent. A test
// names just the values that differ.
struct Placement {
    engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    engine::Vector2 sizeDelta{100, 100}, position;
};

inline void ExpectRect(const engine::Rect& got, const engine::Rect& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.width, want.width, tolerance);
    EXPECT_NEAR(got.height, want.height, tolerance);
}

class UiTest : public ::testing::Test {
protected:
    // Declared first, so the runtime exists before SetUp creates the canvas in it.
    engine::RuntimeScope rt;
    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;

    void SetUp() override { MakeCanvas({1080, 1920}); }

    // The screen size is set before the canvas is created. A test that calls this again gets a
    // second canvas, and both pointers then refer to the new one; the first is not destroyed here.
    void MakeCanvas(engine::Vector2 screen) {
        engine::Input::SetScreenSize(screen);
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    }

    static engine::GameObject* Node(const char* name, engine::GameObject* parent, const Placement& p = {}) {
        engine::GameObject* node = engine::ui::CreateNode(name, parent);
        engine::ui::RectTransform& r = engine::ui::RectOf(*node);
        // Anchors and pivot come first because the size delta and the anchored position are
        // measured against them.
        r.SetAnchors(p.anchorMin, p.anchorMax);
        r.SetPivot(p.pivot);
        r.SetSizeDelta(p.sizeDelta);
        r.SetAnchoredPosition(p.position);
        return node;
    }
    /// A node that fills its parent.
    static engine::GameObject* Fill(const char* name, engine::GameObject* parent) {
        // Anchors at opposite corners span the whole parent, and a size delta of 0 adds nothing to
        // that span.
        return Node(name, parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
    }
    static engine::ui::Image* AddImage(engine::GameObject* node) {
        return node->AddComponent<engine::ui::Image>();
    }

    // Press and release are fed in separate frames, so the press is processed before the release
    // arrives. One more frame runs afterwards. Different points for down and up give a release
    // away from the press.
    void Tap(engine::Vector2 down, engine::Vector2 up) {
        engine::Input::Feed().FingerDown(0, down);
        rt->Step();
        engine::Input::Feed().FingerUp(0, up);
        rt->Step();
        rt->Step();
    }
    void Tap(engine::Vector2 at) { Tap(at, at); }
};

} // namespace uitest
