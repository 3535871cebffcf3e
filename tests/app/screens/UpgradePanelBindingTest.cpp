// The upgrade panels' binder on a menu tree built by hand: each panel sells its own upgrade with
// the parts found below it, both the panel body and its buy button buy, and a missing panel is
// named in the log while the others are still bound.
#include "app/screens/UpgradePanelBinding.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/UserDataManager.h"
#include "ui/economy/UpgradePanelHandler.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Upgrades = UpgradeManager::Upgrades;
using VeskGames::CurrencySetType;
using VeskGames::UserDataManager;

// Fixture with a fresh runtime, a captured log and an empty menu for each test, which then builds
// its own panels below the menu before calling the binder.
class UpgradePanelBindingTest : public ::testing::Test {
protected:
    // Declared first, so C++ constructs the runtime before the log capture and the menu's objects,
    // and destroys it after the log capture.
    engine::RuntimeScope rt;
    engine::LogCapture log;
    GameObject* menu = nullptr;

    void SetUp() override {
        GameObject* canvas = GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
        // The name matters: the second test expects the binder's warnings to start their paths
        // with "MainMenu/".
        menu = engine::ui::CreateNode("MainMenu", canvas);
        UpgradeManager::Initialize();
        // Enough for both purchases of the first test: 1000 less two prices of 100 leaves 800.
        UserDataManager::SetCurrency(1000, CurrencySetType::Instant);
    }

    /// A panel as the menu's layout makes it: the price inside the buy button.
    GameObject* PanelTree(const char* name, GameObject* parent) {
        GameObject* panel = engine::ui::CreateNode(name, parent);
        panel->AddComponent<engine::ui::Image>();
        // The panel has a button of its own besides the "UpgradeButton" child made below, so a
        // click on either can be tested separately.
        panel->AddComponent<engine::ui::Button>();
        for (const char* text : {"NameText", "LevelText", "ProgressText", "DetailText"})
            engine::ui::CreateNode(text, panel)->AddComponent<engine::ui::Text>();
        engine::ui::CreateNode("Icon", panel)->AddComponent<engine::ui::Image>();
        GameObject* button = engine::ui::CreateNode("UpgradeButton", panel);
        // The binding test expects the greyed sprite to be this name with "_grey" added:
        // "buy_button" gives "buy_button_grey".
        button->AddComponent<engine::ui::Image>()->sprite = "buy_button";
        button->AddComponent<engine::ui::Button>();
        // A colour other than plain white or black, so the check of the handler's active colour
        // shows that it was taken from this text.
        engine::ui::CreateNode("CostText", button)->AddComponent<engine::ui::Text>()->color = {1, 0.78f,
                                                                                               0.24f, 1};
        return panel;
    }
};

TEST_F(UpgradePanelBindingTest, EachPanelSellsItsUpgradeAndBothItsButtonsBuy) {
    // The panels sit one level below the menu here and directly under it in the other test, so the
    // binder has to find them at both depths.
    GameObject* row = engine::ui::CreateNode("UpgradePanels", menu);
    GameObject* speed = PanelTree("UpgradePanelDiscSpeed", row);
    GameObject* size = PanelTree("UpgradePanelSize", row);
    GameObject* gain = PanelTree("UpgradePanelCurrencyGain", row);
    discturf::BindUpgradePanels(*menu);
    // One frame runs before the checks, because the name and price texts are read from the
    // handlers after they have had a frame to start.
    rt->Step();

    // The name shown on a panel can differ from both its object and its upgrade:
    // "UpgradePanelCurrencyGain" sells CurrencyGain and reads "Income".
    const struct {
        GameObject* panel;
        Upgrades type;
        const char* name;
    } cases[] = {{speed, Upgrades::DiscSpeed, "Disc Speed"},
                 {size, Upgrades::CharacterSize, "Size"},
                 {gain, Upgrades::CurrencyGain, "Income"}};
    for (const auto& c : cases) {
        auto* handler = c.panel->GetComponent<UpgradePanelHandler>();
        // Fatal, because the lines after it dereference the handler.
        ASSERT_NE(handler, nullptr) << c.name;
        EXPECT_EQ(handler->upgradeType, c.type);
        EXPECT_EQ(handler->upgradeNameText->text, c.name);
        EXPECT_EQ(handler->upgradeCostText->text, "<sprite=0> 100");
        EXPECT_EQ(handler->upgradeButtonInactiveSprite, "buy_button_grey");
        EXPECT_EQ(handler->upgradeButtonActiveColor, (engine::Color{1, 0.78f, 0.24f, 1}));
    }

    // Disc speed is bought through the inner buy button and size through the panel body, so each
    // route is proved by a different upgrade's level.
    speed->transform()
        .Find("UpgradeButton")
        ->gameObject()
        .GetComponent<engine::ui::Button>()
        ->onClick.Invoke();
    size->GetComponent<engine::ui::Button>()->onClick.Invoke();
    // An upgrade that has not been bought is at level -1, as the untouched currency gain shows, so
    // 0 means exactly one purchase.
    EXPECT_EQ(UpgradeManager::DiscSpeed().CurrentLevel(), 0);
    EXPECT_EQ(UpgradeManager::CharacterSize().CurrentLevel(), 0);
    EXPECT_EQ(UpgradeManager::CurrencyGain().CurrentLevel(), -1);
    // Also catches a click that pays twice: two purchases at 100 each leave 800, a third would
    // leave less.
    EXPECT_EQ(UserDataManager::Currency(), 800);
}

TEST_F(UpgradePanelBindingTest, AMissingPanelIsNamedAndTheOthersAreBound) {
    // Two of the three panels are left out, and each must get its own warning with its full path.
    GameObject* speed = PanelTree("UpgradePanelDiscSpeed", menu);
    discturf::BindUpgradePanels(*menu);
    EXPECT_NE(speed->GetComponent<UpgradePanelHandler>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "MainMenu/UpgradePanelSize"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "MainMenu/UpgradePanelCurrencyGain"));
}

} // namespace
