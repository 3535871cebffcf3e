/*
 * Checks which element a touch reaches and whether it turns into a click. Two overlapping buttons
 * count their clicks through subscriptions, while fingers are fed to the virtual input and take
 * effect when the runtime steps. Tests alter the upper button, its panel or the canvas, then
 * compare the raycast result, the touch's overUI flag and the two counters. Press and release are
 * fed in separate frames, since a click depends on both.
 */
#include "UiTestSupport.h"

#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"

#include <functional>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// Two full-screen buttons: "under", then a panel holding "over" on top of it.
class HitTestTest : public uitest::UiTest {
protected:
    GameObject* under = nullptr;
    GameObject* panel = nullptr;
    GameObject* over = nullptr;
    int underClicks = 0, overClicks = 0;
    Subscription underSub, overSub;

    // The base class has to run first: Build hangs its nodes on the canvasObject made there.
    void SetUp() override {
        UiTest::SetUp();
        Build();
    }
    // Starts again with a new canvas, so that groups, scales and switched-off parts from one case
    // cannot leak into the next. The node pointers and subscriptions are replaced by Build, and
    // the counters are cleared last.
    void Rebuild() {
        Object::DestroyImmediate(canvasObject);
        MakeCanvas({1080, 1920});
        Build();
        underClicks = overClicks = 0;
    }
    // Creation order matters: the panel comes after "under" among the canvas's children, so "over"
    // lies on top. The panel itself has no graphic and cannot be hit, which lets touches beside
    // "over" fall through to "under".
    void Build() {
        under = Fill("under", canvasObject);
        AddImage(under);
        underSub = under->AddComponent<Button>()->onClick.Subscribe([this] { ++underClicks; });
        panel = Fill("panel", canvasObject);
        over = Fill("over", panel);
        AddImage(over);
        overSub = over->AddComponent<Button>()->onClick.Subscribe([this] { ++overClicks; });
    }

    std::string HitName(Vector2 at) {
        Graphic* hit = UiInput::Raycast(at);
        return hit ? hit->gameObject().name() : "nothing";
    }
};

// Being hit and being clickable are separate: a non-interactable group or button still catches the
// touch, so neither counter moves, whereas an alpha of 0 or blocksRaycasts = false hands the touch
// to "under".
TEST_F(HitTestTest, CanvasGroupsDecideWhatATouchReaches) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* hit;
        bool overUi;
        int overClicks, underClicks;
    };
    const auto group = [](GameObject* on) { return on->AddComponent<CanvasGroup>(); };
    const Case cases[] = {
        {"plain group", [&] { group(panel); }, "over", true, 1, 0},
        {"transparent group lets touches through", [&] { group(panel)->alpha = 0; }, "under", true, 0, 1},
        {"faint group still catches", [&] { group(panel)->alpha = 0.05f; }, "over", true, 1, 0},
        {"non-interactable group blocks without clicking", [&] { group(panel)->interactable = false; },
         "over", true, 0, 0},
        {"group that does not block raycasts", [&] { group(panel)->blocksRaycasts = false; }, "under", true,
         0, 1},
        {"inner group ignoring a non-interactable outer one",
         [&] {
             group(panel)->interactable = false;
             // The inner group cuts "over" off from the panel's setting, and its own interactable
             // flag is left at the default, so the click goes through.
             group(over)->ignoreParentGroups = true;
         },
         "over", true, 1, 0},
        {"disabled group has no effect",
         [&] {
             CanvasGroup* g = group(panel);
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         "over", true, 1, 0},
        {"canvas-wide group that does not block", [&] { group(canvasObject)->blocksRaycasts = false; },
         "nothing", false, 0, 0},
        {"image that is no raycast target", [&] { over->GetComponent<Image>()->raycastTarget = false; },
         "under", true, 0, 1},
        {"element shrunk to nothing",
         [&] {
             // With a scale of 0 on x and y, the panel's child covers no area that a point could
             // fall in.
             panel->transform().SetLocalScale({0, 0, 1});
         },
         "under", true, 0, 1},
        {"inactive panel", [&] { panel->SetActive(false); }, "under", true, 0, 1},
        {"non-interactable button", [&] { over->GetComponent<Button>()->interactable = false; }, "over", true,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        c.arrange();

        // The raycast is asked before any finger is fed, so it shows the effect of the arrangement
        // alone.
        EXPECT_EQ(HitName({540, 960}), c.hit);
        Input::Feed().FingerDown(0, {540, 960});
        rt->Step();
        // GetTouch(0) below needs a touch to exist, so the test stops here if there is none.
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).overUI, c.overUi);
        Input::Feed().FingerUp(0, {540, 960});
        rt->Step();
        EXPECT_EQ(overClicks, c.overClicks);
        EXPECT_EQ(underClicks, c.underClicks);
    }
}

TEST_F(HitTestTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    // Split the screen: "over" keeps the left half, "under" shows on the right.
    RectTransform& left = RectOf(*over);
    // On the 1080 wide screen "over" now ends at x = 540: presses at 200 and 400 land on it, a
    // press at 800 on "under".
    left.SetAnchors({0, 0}, {0.5f, 1});
    struct Case {
        const char* name;
        Vector2 down, up;
        int overClicks, underClicks;
    } cases[] = {
        {"tap on the left", {200, 900}, {200, 900}, 1, 0},
        {"drag within the control", {200, 900}, {400, 300}, 1, 0},
        {"pressed left, released right", {200, 900}, {800, 900}, 0, 0},
        {"pressed right, released left", {800, 900}, {200, 900}, 0, 0},
        {"tap on the right", {800, 900}, {800, 900}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons are shared by all cases here, so the counts have to start from zero each
        // time.
        overClicks = underClicks = 0;
        Tap(c.down, c.up);
        EXPECT_EQ(overClicks, c.overClicks);
        EXPECT_EQ(underClicks, c.underClicks);
    }
}

TEST_F(HitTestTest, APressedButtonShrinksUntilReleasedAndACancelDoesNotClick) {
    Button* button = over->GetComponent<Button>();
    // Finger id 3 rather than 0: the cancel below has to name the same finger to end the press.
    Input::Feed().FingerDown(3, {540, 960});
    rt->Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_FLOAT_EQ(over->transform().localScale().x, button->pressedScale);
    Input::Feed().FingerCancel(3);
    rt->Step();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(over->transform().localScale(), Vector3::One());
    EXPECT_EQ(overClicks, 0);
}

TEST_F(HitTestTest, AButtonDestroyedWhilePressedIsForgotten) {
    Input::Feed().FingerDown(0, {540, 960});
    rt->Step();
    // The pressed button goes with its panel. The release then lands on "under", which gets no
    // click because the press did not begin there.
    Object::DestroyImmediate(panel);
    Input::Feed().FingerUp(0, {540, 960});
    rt->Step();
    EXPECT_EQ(overClicks, 0);
    EXPECT_EQ(underClicks, 0);
}

TEST_F(HitTestTest, ATapOnATextInsideAControlReachesTheControl) {
    GameObject* label = Fill("label", over);
    AddImage(label); // any graphic on a child object
    // The label lies over the button and is the graphic that is hit, but it has no control of its
    // own, so the click goes to the button on its parent.
    Tap({540, 960});
    EXPECT_EQ(HitName({540, 960}), "label");
    EXPECT_EQ(overClicks, 1);
}

TEST_F(HitTestTest, ToggleFlipsOnTapAndReportsOnlyChanges) {
    // The button is removed first so that the toggle is the only control on "over" to answer the
    // tap.
    Object::DestroyImmediate(over->GetComponent<Button>());
    Toggle* toggle = over->AddComponent<Toggle>();
    GameObject* check = Fill("check", over);
    toggle->graphic = AddImage(check);
    std::vector<bool> changes;
    Subscription sub = toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    rt->Step();
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());

    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->GetComponent<Image>()->enabled());
    toggle->SetIsOn(true); // no change, no report
    // Turns the toggle off silently, so the second tap switches it on again. The reports are
    // therefore true, true; without this line the second would be false.
    toggle->SetIsOnWithoutNotify(false);
    Tap({540, 960});
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

} // namespace
