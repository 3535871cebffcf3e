// The layout reader: the shipped layouts (their widget names, their copies compiled in, how they
// fit on short and tall screens) and what bad layouts give.
#include "app/UiLayout.h"
#include "app/UiPath.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiTestSupport.h"
#include "framework/data/DataReader.h"
#include "ui/fade/UIFadeBackground.h"
#include "ui/fade/UIFadeCanvasGroupFade.h"
#include "ui/fade/UIFadeElementPop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace discturf;
using engine::GameObject;
using engine::LogType;

namespace {

/// Lines of one type in a capture.
int Count(const engine::LogCapture& log, LogType type) {
    // The comparison adds 1 for a match and 0 otherwise.
    int n = 0;
    for (const engine::LogEntry& e : log.Entries())
        n += e.type == type;
    return n;
}

// Joins the messages of all entries, warnings included, one to a line; used as the explanation
// when a check on the log fails.
std::string ErrorsOf(const engine::LogCapture& log) {
    std::string all;
    for (const engine::LogEntry& e : log.Entries())
        all += e.message + "\n";
    return all;
}

// A loose lookup, which may skip levels: "Label" finds the node even though it sits inside Go.
// With several matches the first is taken, and no match gives null. Use Child where every level
// must be named.
GameObject* Below(GameObject* root, const std::string& path) {
    const std::vector<GameObject*> found = UiPath::FindBelow(*root, UiPath::Split(path));
    return found.empty() ? nullptr : found.front();
}

// The widget names the screens' handlers are bound by: each path is looked up child by child.
const std::map<std::string, std::vector<std::string>> RequiredPaths = {
    {"MainMenu",
     {"LevelText",
      "ProgressBar",
      "ProgressBar/FillMin",
      "ProgressBar/FillMax",
      "ProgressBar/Points",
      "ProgressBar/LevelPointTemplate",
      "ProgressBar/BonusPointTemplate",
      "ProgressBar/BonusPointTemplate/Key0",
      "ProgressBar/BonusPointTemplate/Key2",
      "CurrencyPanel",
      "CurrencyPanel/CurrencyIcon",
      "CurrencyPanel/CurrencyText",
      "SettingsButton",
      "SettingsButton/Icon",
      "PlayButton",
      "PlayButton/PlayText",
      "UpgradePanels",
      "UpgradePanels/UpgradePanelDiscSpeed",
      "UpgradePanels/UpgradePanelDiscSpeed/NameText",
      "UpgradePanels/UpgradePanelDiscSpeed/Icon",
      "UpgradePanels/UpgradePanelDiscSpeed/LevelText",
      "UpgradePanels/UpgradePanelDiscSpeed/ProgressText",
      "UpgradePanels/UpgradePanelDiscSpeed/DetailText",
      "UpgradePanels/UpgradePanelDiscSpeed/UpgradeButton",
      "UpgradePanels/UpgradePanelDiscSpeed/UpgradeButton/CostText",
      "UpgradePanels/UpgradePanelSize",
      "UpgradePanels/UpgradePanelSize/NameText",
      "UpgradePanels/UpgradePanelSize/Icon",
      "UpgradePanels/UpgradePanelSize/LevelText",
      "UpgradePanels/UpgradePanelSize/ProgressText",
      "UpgradePanels/UpgradePanelSize/DetailText",
      "UpgradePanels/UpgradePanelSize/UpgradeButton",
      "UpgradePanels/UpgradePanelSize/UpgradeButton/CostText",
      "UpgradePanels/UpgradePanelCurrencyGain",
      "UpgradePanels/UpgradePanelCurrencyGain/NameText",
      "UpgradePanels/UpgradePanelCurrencyGain/Icon",
      "UpgradePanels/UpgradePanelCurrencyGain/LevelText",
      "UpgradePanels/UpgradePanelCurrencyGain/ProgressText",
      "UpgradePanels/UpgradePanelCurrencyGain/DetailText",
      "UpgradePanels/UpgradePanelCurrencyGain/UpgradeButton",
      "UpgradePanels/UpgradePanelCurrencyGain/UpgradeButton/CostText"}},
    {"InGame",
     {"AreaBar", "AreaBar/EnemyBar", "AreaBar/PlayerBar", "AreaBar/LeftEdge", "AreaBar/RightEdge",
      "AreaBar/PlayerSkull", "AreaBar/EnemySkull", "AreaBar/Marker", "AreaBar/Marker/AreaPercentText",
      "CurrencyPanel", "CurrencyPanel/CurrencyIcon", "CurrencyPanel/CurrencyText", "LevelText"}},
    {"LevelCompleted",
     {"Dim",
      "Title",
      "LevelGroup",
      "LevelGroup/LevelText",
      "ProgressBar",
      "ProgressBar/FillMin",
      "ProgressBar/FillMax",
      "ProgressBar/Points",
      "ProgressBar/LevelPointTemplate",
      "ProgressBar/BonusPointTemplate",
      "RewardText",
      "ScoreGroup",
      "ScoreGroup/ScoreText",
      "BestGroup",
      "BestGroup/BestText",
      "CollectedGroup",
      "CollectedGroup/CollectedText",
      "CurrencyPanel",
      "CurrencyPanel/CurrencyIcon",
      "CurrencyPanel/CurrencyText",
      "ContinueButton",
      "ContinueButton/ContinueText"}},
    {"GameOver",
     {"Dim", "Title", "LevelGroup", "LevelGroup/LevelText", "LevelGroup/PercentText", "RetryButton",
      "RetryButton/RetryText", "SkipButton", "SkipButton/SkipText"}},
    {"Loading", {"Background", "Bar", "Bar/Fill", "LoadingText"}},
    {"PopupGiftRoom",
     {"Background",
      "Content",
      "Content/Title",
      "Content/BestReward/Image",
      "Content/BestReward/Shine",
      "Content/BestReward/Tick",
      "Content/ChestGrid",
      "Content/ChestTemplate/Frame",
      "Content/ChestTemplate/Shine",
      "Content/ChestTemplate/Chest",
      "Content/ChestTemplate/Vesk",
      "Content/ChestTemplate/AmountText",
      "Content/HammersGroup/Hammer0",
      "Content/HammersGroup/Hammer1",
      "Content/HammersGroup/Hammer2",
      "Content/MoreHammersButton",
      "Content/ButtonsGroup",
      "Content/ButtonsGroup/ContinueButton",
      "Content/ButtonsGroup/ContinueButton/ContinueText",
      "Content/ButtonsGroup/CloseButton",
      "Content/ButtonsGroup/CloseButton/NoThanksText"}},
    {"PopupSettings",
     {"Background", "Content", "Content/Panel", "Content/Title", "Content/HapticLabel",
      "Content/HapticToggle", "Content/HapticToggle/Background", "Content/HapticToggle/Ball",
      "Content/HapticToggle/OffPosition", "Content/HapticToggle/OnPosition", "Content/HapticToggle/OffText",
      "Content/HapticToggle/OnText", "Content/CloseButton"}},
    {"VeskFlow", {}},
    {"Debug",
     {"Panel", "Panel/Sheet/Difficulty/Value", "Panel/Sheet/Currency/Minus", "Panel/Sheet/Currency/Value",
      "Panel/Sheet/Currency/Plus", "Panel/Sheet/Level/Minus", "Panel/Sheet/Level/Plus",
      "Panel/Sheet/Sensitivity/Value", "Panel/Sheet/WinThreshold/Value", "Panel/Sheet/GameState/Value",
      "Panel/Sheet/ChangeMyColor", "Panel/Sheet/ClearPlayerPrefs", "Panel/Sheet/CloseButton"}},
    {"PopupColorPicker",
     {"Background", "Content", "Content/ColorName", "Content/Picker/Swatch", "Content/Picker/Hue/Minus",
      "Content/Picker/Hue/Bar/Fill", "Content/Picker/Saturation/Plus", "Content/Picker/Value/Bar/Fill",
      "Content/ApplyButton"}},
};

/// The node at a path of direct children, or null.
GameObject* Child(GameObject* root, const std::string& path) {
    // The root itself is not part of the path. Each name must be a direct child of the node before
    // it, and the first one absent ends the walk with null, so a widget moved one level deeper
    // counts as missing.
    engine::Transform* t = &root->transform();
    for (const std::string& name : UiPath::Split(path)) {
        t = t->Find(name);
        if (!t) return nullptr;
    }
    return &t->gameObject();
}

class UiLayoutTest : public uitest::UiTest {
protected:
    // Null when the text does not parse, so callers assert on the result before using it. The tree
    // is placed under the fixture's canvas.
    GameObject* BuildText(const std::string& text) {
        const std::optional<UiLayoutElement> layout = UiLayout::Parse(text, "test.json", "nothing");
        return layout ? UiLayout::Build(*layout, canvasObject, "test.json") : nullptr;
    }

    // The process id keeps test processes running side by side apart, and the counter does the
    // same for several files of one test: the first ends in _1.json, the next in _2.json.
    std::string WriteTemp(const std::string& text) {
        const std::string path = testing::TempDir() + "layout_" + std::to_string(getpid()) + "_" +
                                 std::to_string(++files) + ".json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before the path is handed out.
        std::ofstream(path) << text;
        written.push_back(path);
        return path;
    }

    // Runs even when a failed ASSERT leaves the test body early, so the files are removed in that
    // case too.
    void TearDown() override {
        for (const std::string& path : written)
            std::remove(path.c_str());
    }

    int files = 0;
    // Paths handed out by WriteTemp, kept for TearDown to delete.
    std::vector<std::string> written;
};

TEST_F(UiLayoutTest, ShippedLayoutsReadCleanlyMatchTheirCompiledCopiesAndHoldEveryWidgetName) {
    // With equal counts here and at() throwing below for a name without an entry, a new layout
    // cannot ship until its paths are listed in RequiredPaths. VeskFlow has an empty list but is
    // still read and built.
    ASSERT_EQ(UiLayout::ShippedNames().size(), RequiredPaths.size());
    for (const std::string& name : UiLayout::ShippedNames()) {
        SCOPED_TRACE(name);
        const std::optional<std::string> file =
            VeskGames::DataReader::ReadFile(UiLayout::AssetPath(name), "layout", "-");
        // Ends the test for a file that cannot be read, since the next line dereferences the
        // result.
        ASSERT_TRUE(file);
        // The texts are compared character by character, so even a change of spacing in a layout
        // file needs a rebuild.
        EXPECT_EQ(*file, std::string(UiLayout::EmbeddedText(name))) << "rebuild to compile the new layout in";
        // Capturing starts after the file is read, so the entries are those of building the
        // layout. Any entry fails the test, a warning as much as an error.
        engine::LogCapture log;
        GameObject* root = UiLayout::BuildShipped(name, canvasObject);
        EXPECT_TRUE(log.Entries().empty()) << ErrorsOf(log);
        EXPECT_EQ(root->name(), name);
        for (const std::string& path : RequiredPaths.at(name))
            EXPECT_NE(Child(root, path), nullptr) << path;
    }
}

TEST_F(UiLayoutTest, ElementsGetTheirPlacementComponentsAndFades) {
    // One layout that uses each kind of component and each fade once. The fades refer to elements
    // by name, and those elements come later in the text, so the names can only be resolved once
    // the children are known.
    GameObject* root = BuildText(R"({"name": "Screen", "anchors": [0, 0, 1, 1], "size": [0, 0],
        "fades": [{"kind": "background", "image": "Dim", "fadeTime": 0.3},
                  {"kind": "canvasGroup", "fadeTime": 0.2},
                  {"kind": "pop", "elements": ["Go", "Label"], "popTime": 0.25, "delayStep": 0.1}],
        "children": [
          {"name": "Dim", "anchors": [0, 0, 1, 1], "size": [0, 0], "image": {"color": "#1B244099"}},
          {"name": "Go", "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 100], "size": [600, 170],
           "button": {}, "image": {"color": "#3DDC84", "sprite": "rounded", "cornerRadius": 44},
           "children": [{"name": "Label", "anchors": [0, 0, 1, 1], "size": [0, 0],
                         "text": {"text": "<sprite=0> 25", "fontSize": 80, "align": "right", "outlineWidth": 6}}]},
          {"name": "Bar", "active": false, "size": [200, 20],
           "image": {"sprite": "round", "fill": {"amount": 0.25, "origin": "right"}}},
          {"name": "Switch", "size": [240, 110], "toggle": {"isOn": true, "graphic": "Knob"},
           "children": [{"name": "Knob", "size": [90, 90], "image": {"sprite": "currency", "raycastTarget": true}}]}
        ]})");
    ASSERT_NE(root, nullptr);
    // Rectangles are read only after a step has laid the canvas out.
    rt->Step();
    GameObject* go = Below(root, "Go");
    ASSERT_NE(go, nullptr);
    // Bottom-centre anchor and pivot, raised by 100: x = 1080 / 2 - 600 / 2 = 240 and y = 100.
    uitest::ExpectRect(engine::ui::RectOf(*go).worldRect(), {240, 100, 600, 170});
    auto* face = go->GetComponent<engine::ui::Image>();
    // "rounded" is a shape name, so it must not reach the image as a sprite; the corner radius
    // carries the shape instead.
    EXPECT_EQ(face->sprite, "") << "a drawn shape, not a picture to load";
    EXPECT_FLOAT_EQ(face->cornerRadius, 44);
    EXPECT_TRUE(face->raycastTarget) << "a button's image catches touches";
    ASSERT_NE(go->GetComponent<engine::ui::Button>(), nullptr);
    auto* label = Below(root, "Go/Label")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text, "<sprite=0> 25");
    EXPECT_EQ(label->horizontal, engine::ui::HorizontalAlignment::Right);
    EXPECT_FLOAT_EQ(label->outlineWidth, 6);
    EXPECT_FALSE(label->raycastTarget) << "texts and images of no control let touches through";
    // Dim covers the whole screen, so if it caught touches it could take those meant for the
    // controls.
    EXPECT_FALSE(Below(root, "Dim")->GetComponent<engine::ui::Image>()->raycastTarget);

    GameObject* bar = Below(root, "Bar");
    // An inactive element is still built in full; only its active flag is off, so its components
    // can be checked like the others.
    EXPECT_FALSE(bar->activeSelf());
    auto* fill = bar->GetComponent<engine::ui::Image>();
    // The layout never names an image type: giving "fill" is what makes the image a filled one.
    EXPECT_EQ(fill->type, engine::ui::ImageType::Filled);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_EQ(fill->fillOrigin, engine::ui::FillOrigin::Right);
    // Bar is 200 by 20, so a fully round end needs a radius of at least half the shorter side, 20
    // / 2 = 10.
    EXPECT_GE(fill->cornerRadius, 10) << "a round shape is rounded as far as its shorter side allows";

    auto* toggle = Below(root, "Switch")->GetComponent<engine::ui::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The layout gives the graphic as the name "Knob", and the toggle ends up with the image
    // component of that child.
    EXPECT_EQ(toggle->graphic.get(), Below(root, "Knob")->GetComponent<engine::ui::Image>());

    using namespace VeskGames::UIFadeComponents;
    auto* background = root->GetComponent<UIFadeBackground>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->background.get(), Below(root, "Dim")->GetComponent<engine::ui::Image>());
    // The fade's highest alpha comes from the colour of Dim: the last pair of #1B244099 is 0x99 =
    // 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(background->maxAlpha, 0x99 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(background->fadeTime, 0.3f);
    auto* group = root->GetComponent<UIFadeCanvasGroupFade>();
    ASSERT_NE(group, nullptr);
    // The layout names no canvas group for this fade, yet it must hold one after the build.
    EXPECT_NE(group->cg.get(), nullptr);
    auto* pop = root->GetComponent<UIFadeElementPop>();
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(pop->uiElements.size(), 2u);
    // The elements keep the order of the list, and "Label" is found although it is a child of Go
    // and not of the root.
    EXPECT_EQ(pop->uiElements[1].get(), Below(root, "Label"));
    EXPECT_FLOAT_EQ(pop->delayStep, 0.1f);
}

// A file that cannot be used gives one error line naming the file and what is wrong in which
// element, and the compiled-in copy takes its place.
TEST_F(UiLayoutTest, UnusableFilesFallBackToTheCompiledInCopyWithOneErrorLine) {
    struct Case {
        const char* what;
        std::string text; // empty: no file at all
        // Pieces that must all occur in the one error line, in any order; the rest of the wording
        // is free to change.
        std::vector<std::string> saying;
    };
    // The cases go from no file at all, through text that is not a layout, to a layout with one
    // bad value. A nameless element has to be pointed at by its index, as children[0], while the
    // others are given by their names.
    const std::vector<Case> cases = {
        {"missing", "", {"cannot be read", "built-in copy"}},
        {"not JSON", "{\"name\": \"MainMenu\", ", {"not valid JSON", "built-in copy"}},
        {"not an object", "[1, 2]", {"the root", "must be an object", "built-in copy"}},
        {"a nameless child",
         R"({"name": "MainMenu", "children": [{"size": [1, 2]}]})",
         {"MainMenu/children[0]", "name", "built-in copy"}},
        {"a bad size",
         R"({"name": "MainMenu", "children": [{"name": "PlayButton", "size": "big"}]})",
         {"MainMenu/PlayButton", "\"size\"", "\"big\"", "built-in copy"}},
        {"a bad colour",
         R"({"name": "MainMenu", "children": [{"name": "Go", "image": {"color": "green"}}]})",
         {"MainMenu/Go", "image.color", "#RRGGBB", "built-in copy"}},
        {"a bad fade",
         R"({"name": "MainMenu", "fades": [{"kind": "spin"}]})",
         {"MainMenu", "fades[0].kind", "\"pop\"", "built-in copy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            c.text.empty() ? testing::TempDir() + "no_such_layout.json" : WriteTemp(c.text);
        // A new capture for each case, so the count below covers this load alone.
        engine::LogCapture log;
        // Loading gives back a usable layout whatever is wrong with the file, so there is no
        // failure to test for here, only the log and the contents.
        const UiLayoutElement layout = UiLayout::LoadFile(path, "MainMenu");
        // An ASSERT, because the next line takes the first entry and an empty log has none.
        ASSERT_EQ(Count(log, LogType::Error), 1) << ErrorsOf(log);
        const std::string& line = log.Entries().front().message;
        EXPECT_NE(line.find(path), std::string::npos) << line;
        for (const std::string& words : c.saying)
            EXPECT_NE(line.find(words), std::string::npos) << line << "\nlacks: " << words;
        ASSERT_EQ(layout.name, "MainMenu");
        GameObject* root = UiLayout::Build(layout, canvasObject, path);
        // None of the texts above contains PlayText, not even the one with a PlayButton. Finding
        // it shows that the whole layout was replaced and not merged with what could be read.
        EXPECT_NE(Child(root, "PlayButton/PlayText"), nullptr) << "the built-in copy is used";
    }
}

TEST_F(UiLayoutTest, ALayoutNotShippedThatCannotBeReadGivesAnEmptyScreenOfItsName) {
    engine::LogCapture log;
    // "Nowhere" is not a shipped name, so there is no compiled-in copy to fall back on; the name
    // passed in still becomes the name of the empty root.
    const UiLayoutElement layout = UiLayout::LoadFile(testing::TempDir() + "no_such.json", "Nowhere");
    EXPECT_EQ(Count(log, LogType::Error), 1) << ErrorsOf(log);
    EXPECT_TRUE(log.Contains(LogType::Error, "an empty screen"));
    EXPECT_EQ(layout.name, "Nowhere");
    EXPECT_TRUE(layout.children.empty());
}

// Problems confined to one element are reported once each and the rest of the layout stands.
TEST_F(UiLayoutTest, UnknownSpritesMissingNamesAndUnknownFieldsAreReportedAndTheRestIsBuilt) {
    engine::LogCapture log;
    // Three separate mistakes: the sprite "gearr", the fade element "Nobody" and the field "txet".
    // The first two are errors because something asked for cannot be given; the unknown field is
    // only a warning.
    GameObject* root = BuildText(R"({"name": "Screen",
        "fades": [{"kind": "pop", "elements": ["Icon", "Nobody"]}],
        "children": [
          {"name": "Button", "button": {}, "children": [
            {"name": "Icon", "image": {"sprite": "gearr", "color": "#1B2440", "cornerRadius": 12}}]},
          {"name": "Words", "txet": {"text": "typo"}}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Count(log, LogType::Error), 2) << ErrorsOf(log);
    EXPECT_TRUE(log.Contains(LogType::Error, "element \"Screen/Button/Icon\": sprite \"gearr\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "plain shape"));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"Nobody\" is not an element"));
    EXPECT_EQ(Count(log, LogType::Warning), 1) << ErrorsOf(log);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"Screen/Words\": unknown field \"txet\""));

    auto* icon = Below(root, "Icon")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(icon->sprite, "") << "the plain shape in the image's colour";
    // Only the sprite is dropped; the other values of the same image still apply.
    EXPECT_FLOAT_EQ(icon->cornerRadius, 12);
    auto* pop = root->GetComponent<VeskGames::UIFadeComponents::UIFadeElementPop>();
    // The unknown name is left out of the list and leaves no null entry in it, so only Icon
    // remains.
    ASSERT_EQ(pop->uiElements.size(), 1u);
}

TEST_F(UiLayoutTest, SpriteNamesArePicturesOrShapesAndNeverPathsOutOfTheSpritesFolder) {
    EXPECT_TRUE(UiLayout::IsPicture("currency"));
    EXPECT_TRUE(UiLayout::IsPicture("gear"));
    EXPECT_FALSE(UiLayout::IsPicture("rounded"));
    // A name with a folder in it is no picture, even when its last part is the name of one.
    EXPECT_FALSE(UiLayout::IsPicture("../sprites/currency"));
    EXPECT_FALSE(UiLayout::IsPicture("sub/currency"));
    EXPECT_TRUE(UiLayout::IsShape("rounded"));
    EXPECT_TRUE(UiLayout::IsShape("round"));
    EXPECT_FALSE(UiLayout::IsShape("currency"));
}

// Every screen on phones from 3:4 to 9:21: texts fit their boxes and stay on screen, every
// control is on screen and a tap at its centre reaches it, and no two texts overlap.
class ShippedLayoutFit : public uitest::UiTest, public testing::WithParamInterface<engine::Vector2> {
protected:
    // Replaces the base class's SetUp, so that the canvas gets the screen size of the parameter.
    void SetUp() override { MakeCanvas(GetParam()); }
};

// Edges may pass the outer rectangle by up to half a unit, which absorbs rounding: on a 1080 wide
// screen a right edge at 1080.5 still passes.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

// True only when the rectangles share more than the slack on both axes. With one ending at x =
// 100, a neighbour starting at 99.6 only touches it, while one starting at 99 overlaps if their
// heights meet too.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float slack = 0.5f; // rectangles that only touch
    return a.x < b.xMax() - slack && b.x < a.xMax() - slack && a.y < b.yMax() - slack &&
           b.y < a.yMax() - slack;
}

// Starts at the parent, so a node does not count as below itself.
bool IsBelow(const GameObject& node, const GameObject& ancestor) {
    for (const engine::Transform* t = node.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

TEST_P(ShippedLayoutFit, TextsFitControlsTakeTapsAndNothingLeavesTheScreen) {
    const engine::Vector2 size = GetParam();
    const engine::Rect screen{0, 0, size.x, size.y};
    for (const std::string& name : UiLayout::ShippedNames()) {
        SCOPED_TRACE(name);
        GameObject* root = UiLayout::BuildShipped(name, canvasObject);
        rt->Step(); // starts the safe-area handlers and lays the canvas out
        // The texts already checked on this screen. Each new one is compared with these only, so
        // every pair is looked at once.
        std::vector<engine::ui::Text*> texts;
        for (engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>()) {
            const engine::Rect r = text->rectTransform().worldRect();
            SCOPED_TRACE(UiPath::Of(text->gameObject(), root));
            EXPECT_TRUE(Inside(r, screen));
            // Preferred sizes are in the text's own units, so they are held against the local
            // rectangle; r, in screen units, serves for the screen edges and the overlaps.
            const engine::Rect local = text->rectTransform().rect();
            EXPECT_LE(text->preferredWidth(), local.width + 0.5f) << text->text;
            EXPECT_LE(text->preferredHeight(), local.height + 0.5f) << text->text;
            for (engine::ui::Text* other : texts) {
                // A text nested inside an earlier one shares its area by design and is not an
                // overlap.
                if (IsBelow(text->gameObject(), other->gameObject())) continue;
                EXPECT_FALSE(Overlap(r, other->rectTransform().worldRect()))
                    << "overlaps " << UiPath::Of(other->gameObject(), root);
            }
            texts.push_back(text);
        }
        for (engine::ui::Selectable* control : root->GetComponentsInChildren<engine::ui::Selectable>()) {
            const engine::Rect r = engine::ui::RectOf(control->gameObject()).worldRect();
            SCOPED_TRACE(UiPath::Of(control->gameObject(), root));
            EXPECT_TRUE(Inside(r, screen));
            // PressTarget must give back this very control. Anything lying over the centre, or a
            // neighbour reaching into it, would give a different result. A control of 600 by 170
            // at (240, 200) is pressed at (540, 285).
            EXPECT_EQ(engine::ui::UiInput::PressTarget({r.x + r.width / 2, r.y + r.height / 2}), control);
        }
        // Removed at once, because the next screen is built on the same canvas and would otherwise
        // share it with this one when its controls are pressed.
        engine::Object::DestroyImmediate(root);
    }
}

// 1440x1920 is the widest shape (3:4) and 1080x2520 the tallest (9:21). 720x1280 has the shape of
// 1080x1920 at two thirds of its size, which shows up faults that depend on scale alone.
INSTANTIATE_TEST_SUITE_P(Screens, ShippedLayoutFit,
                         testing::Values(engine::Vector2{1080, 1920}, engine::Vector2{1080, 2520},
                                         engine::Vector2{1440, 1920}, engine::Vector2{1170, 2532},
                                         engine::Vector2{720, 1280}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names. The casts to int remove the decimal point that to_string
                             // would write for a float, giving names like 1080x1920.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

} // namespace
