// The UI driver on small trees built by hand: finding widgets by path, tapping them through the
// input feed, and the reasons a tap is refused.
#include "app/UiDriver.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace discturf;
using engine::GameObject;

namespace {

// A screen "Menu" with a button "Play" (label "PlayText" inside a "Face") in the lower half, a
// "Panel" holding a "Title" text, and a second screen "Other".
class UiDriverTest : public uitest::UiTest {
protected:
    GameObject* menu = nullptr;
    GameObject* play = nullptr;
    GameObject* label = nullptr;
    GameObject* title = nullptr;
    engine::ui::Button* button = nullptr;
    int clicks = 0;
    engine::Subscription clickSub;
    // The lambda reads rt when it is called, not when the driver is made, so it steps whatever
    // runtime the fixture holds at the time of a tap.
    UiDriver driver{[this] { rt->Step(); }};

    // Also called by hand from the refused-taps test, so every member the tests use is assigned
    // anew here and none may keep a pointer into an earlier tree.
    void SetUp() override {
        UiTest::SetUp();
        menu = Fill("Menu", canvasObject);
        // Anchored and pivoted at the bottom centre: on the 1080 wide canvas the left edge is 540
        // - 300 = 240 and the bottom 200, which puts the centre at (540, 285).
        play = Node("Play", menu, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {600, 170}, {0, 200}});
        AddImage(play);
        button = play->AddComponent<engine::ui::Button>();
        clickSub = button->onClick.Subscribe([this] { ++clicks; });
        GameObject* face = Fill("Face", play);
        label = Fill("PlayText", face);
        auto* text = label->AddComponent<engine::ui::Text>();
        text->text = "PLAY";
        // The label fills the whole button, so a label that caught touches would take them in
        // place of the button's own image.
        text->raycastTarget = false;
        GameObject* panel = Node("Panel", menu, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {900, 300}, {0, -100}});
        title = Fill("Title", panel);
        // The sprite tag and the quotes are there to show that Text returns the string raw while a
        // dump line escapes its quotes.
        title->AddComponent<engine::ui::Text>()->text = "<sprite=0> \"25\"";
        Fill("Other", canvasObject);
        rt->Step();
    }
};

TEST_F(UiDriverTest, ATapPressesAndReleasesAtTheCentreAndClicksOnce) {
    EXPECT_EQ(driver.Tap("Menu/Play"), std::nullopt);
    EXPECT_EQ(clicks, 1);
    // Tap has delivered the release as well by the time it returns, so no press is left over for
    // the next tap.
    EXPECT_FALSE(button->isPressed());
    // A path may skip ancestors; a tap on the label works its button.
    EXPECT_EQ(driver.Tap("Menu/PlayText"), std::nullopt);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiDriverTest, PathsMatchTheLastNameWithTheOthersAmongItsAncestorsInOrder) {
    std::string error;
    EXPECT_EQ(UiDriver::Find("Menu/PlayText", error), label);
    EXPECT_EQ(UiDriver::Find("Menu/Play/PlayText", error), label);
    EXPECT_EQ(UiDriver::Find("Menu", error), menu);
    // In turn: names in the wrong order (Face is below Play), the wrong screen, a widget that
    // exists but is named without its screen, an unknown name and an empty path.
    for (const char* missing : {"Menu/Face/Play", "Other/PlayText", "PlayText", "Menu/Nothing", ""}) {
        error.clear();
        EXPECT_EQ(UiDriver::Find(missing, error), nullptr) << missing;
        EXPECT_EQ(error, std::string("not found: ") + missing);
    }
}

TEST_F(UiDriverTest, RefusedTapsSayWhyAndClickNothing) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string path;
        std::string error;
    };
    // The changes capture this rather than the widgets, so each one works on the tree built just
    // before it runs. In the last case Other comes after Menu among the canvas's children, so its
    // sheet lies over the button.
    const std::vector<Case> cases = {
        {"no such widget", [] {}, "Menu/Quit", "not found: Menu/Quit"},
        {"inactive", [this] { play->SetActive(false); }, "Menu/Play", "hidden: Menu/Play"},
        {"scaled to nothing",
         [this] {
             // The widget stays active here; a zero width and height alone must make it count as
             // hidden.
             play->transform().SetLocalScale({0, 0, 1});
         },
         "Menu/Play", "hidden: Menu/Play"},
        {"faded out", [this] { menu->AddComponent<engine::ui::CanvasGroup>()->alpha = 0; }, "Menu/Play",
         "hidden: Menu/Play"},
        {"switched off", [this] { button->interactable = false; }, "Menu/Play",
         "not interactable: Menu/Play"},
        {"a group that takes no taps",
         [this] { menu->AddComponent<engine::ui::CanvasGroup>()->interactable = false; }, "Menu/Play",
         "not interactable: Menu/Play"},
        {"no control", [] {}, "Menu/Title", "not interactable: Menu/Title (no button or toggle)"},
        {"under a sheet",
         [this] { AddImage(Fill("Sheet", &canvasObject->transform().Find("Other")->gameObject())); },
         "Menu/Play", "covered: Menu/Play (a touch at its centre reaches Other/Sheet)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old canvas goes at once, so neither its widgets nor the change of the previous case
        // can affect this one. The first case also replaces the tree that the test framework's own
        // SetUp made.
        engine::Object::DestroyImmediate(canvasObject);
        clicks = 0;
        SetUp();
        c.change();
        rt->Step();
        // A tap that went through returns no error, and "tapped" makes that readable when the
        // comparison fails.
        EXPECT_EQ(driver.Tap(c.path).value_or("tapped"), c.error);
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(UiDriverTest, TextReadsTheShownTextOfAWidgetOrOfTheFirstOneBelowIt) {
    std::string error;
    EXPECT_EQ(UiDriver::Text("Menu/Title", error), "<sprite=0> \"25\"");
    // Play has no text of its own; the search goes down through Face to PlayText.
    EXPECT_EQ(UiDriver::Text("Menu/Play", error), "PLAY");
    EXPECT_EQ(UiDriver::Text("Other", error), std::nullopt);
    EXPECT_EQ(error, "no text: Other");
    title->SetActive(false);
    EXPECT_EQ(UiDriver::Text("Menu/Title", error), std::nullopt);
    EXPECT_EQ(error, "hidden: Menu/Title");
}

TEST_F(UiDriverTest, DumpListsEveryVisibleWidgetWithItsKindRectangleAndText) {
    // Switching Face off hides PlayText with it, so neither may appear in the lines below.
    play->transform().Find("Face")->gameObject().SetActive(false);
    rt->Step();
    std::vector<std::string> lines;
    for (const UiDriver::Widget& w : UiDriver::Dump())
        lines.push_back(UiDriver::Line(w));
    // Rectangles are x, y, width and height, with y counted from the bottom. Panel hangs 100 below
    // the top: 1920 - 100 - 300 = 1520, and its left edge is 540 - 450 = 90.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Menu node 0 0 1080 1920 -",
                         "Menu/Play button 240 200 600 170 interactable",
                         "Menu/Panel node 90 1520 900 300 -",
                         "Menu/Panel/Title text 90 1520 900 300 - \"<sprite=0> \\\"25\\\"\"",
                         "Other node 0 0 1080 1920 -",
                     }));
}

} // namespace
