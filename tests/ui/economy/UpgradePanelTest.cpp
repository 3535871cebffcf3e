// The upgrade panels: what they show at each level and amount of currency, when they refresh, and
// a purchase with exactly the price.
#include "ui/economy/UpgradePanelHandler.h"

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/UserDataManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Upgrades = UpgradeManager::Upgrades;
using VeskGames::CurrencySetType;
using VeskGames::UserDataManager;

// Checks panels that sell upgrades against state held elsewhere: the currency in UserDataManager
// and the levels UpgradeManager takes from PlayerPrefs. A test sets up that state first, then
// starts a panel and reads its texts, sprites and buttons. From there a currency change refreshes
// panels of any type, whereas an upgrade refreshes only the panel that sells it. Levels are
// counted in two ways: the stored one starts at -1, the shown one at 1.
class UpgradePanelTest : public ::testing::Test {
protected:
    engine::RuntimeScope rt;
    GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    static engine::ui::Text* TextNode(const char* name, GameObject* parent) {
        return engine::ui::CreateNode(name, parent)->AddComponent<engine::ui::Text>();
    }

    /// A panel selling one upgrade, started.
    UpgradePanelHandler* Panel(Upgrades type) {
        GameObject* panel = engine::ui::CreateNode("Panel", canvas);
        panel->AddComponent<engine::ui::Image>();
        // Holds back the handler's waking until this function returns, when its type, buttons,
        // texts and sprites are all assigned.
        engine::WakeBatch fieldsFirst;
        auto* handler = panel->AddComponent<UpgradePanelHandler>();
        handler->upgradeType = type;
        handler->innerPanelButton = panel->AddComponent<engine::ui::Button>();
        GameObject* button = engine::ui::CreateNode("UpgradeButton", panel);
        button->AddComponent<engine::ui::Image>();
        handler->upgradeButton = button->AddComponent<engine::ui::Button>();
        handler->upgradeNameText = TextNode("NameText", panel);
        handler->upgradeLevelText = TextNode("LevelText", panel);
        handler->upgradeProgressText = TextNode("ProgressText", panel);
        handler->upgradeCostText = TextNode("CostText", button);
        handler->upgradeDetailText = TextNode("DetailText", panel);
        handler->upgradeImage = engine::ui::CreateNode("Icon", panel)->AddComponent<engine::ui::Image>();
        handler->upgradeButtonActiveSprite = "buy_button";
        handler->upgradeButtonInactiveSprite = "buy_button_grey";
        handler->upgradeButtonFlashingColor = {0.8f, 0.9f, 0.8f, 1};
        return handler;
    }
    // Steps one frame so that the panel has started and filled its texts; tests that compare those
    // texts go through here and not through Panel().
    UpgradePanelHandler* Started(Upgrades type) {
        UpgradePanelHandler* panel = Panel(type);
        rt->Step();
        return panel;
    }
    static void Currency(double amount) { UserDataManager::SetCurrency(amount, CurrencySetType::Instant); }
    static std::string Cost(const UpgradePanelHandler* p) { return p->upgradeCostText->text; }
    // True only if both the buy button and the button on the panel itself can be pressed; false
    // already when one of them can't.
    static bool Buyable(const UpgradePanelHandler* p) {
        return p->upgradeButton->interactable && p->innerPanelButton->interactable;
    }
};

// The shipped setups cap at 20 and price the first level at 100, the second at 111.
TEST_F(UpgradePanelTest, ShowsLevelProgressBonusAndPriceAtEachStoredLevel) {
    // The shown level is the stored one plus two, so 9 gives Level 11, and the bonus adds 5% for
    // each level after the first: 100 + 10 x 5 = 150%. Exactly the price is enough and one less is
    // not, which also switches the cost's sprite from 0 to 1. Stored 18 is level 20, the cap,
    // where MAX replaces the price and no currency makes the panel buyable. Stored 25 lies past
    // the cap and shows as 27/20, not clamped.
    struct Case {
        int storedLevel;
        double currency;
        const char *level, *progress, *bonus, *cost;
        bool buyable;
    };
    const Case cases[] = {
        {-1, 100, "Level 1", "1/20", "100%", "<sprite=0> 100", true},
        {-1, 99, "Level 1", "1/20", "100%", "<sprite=1> 100", false},
        {0, 5000, "Level 2", "2/20", "105%", "<sprite=0> 111", true},
        {9, 0, "Level 11", "11/20", "150%", "<sprite=1> 260", false},
        {18, 1e9, "Level 20", "20/20", "195%", "MAX", false},
        {25, 1e9, "Level 27", "27/20", "230%", "MAX", false},
    };
    for (const Case& c : cases) {
        // The order matters: Initialize() picks up the stored level, and the panel started
        // afterwards shows what it finds. Each row starts a new panel, and those of earlier rows
        // stay on the canvas.
        PlayerPrefs::SetInt("UpgradeCharacterSizeLevel", c.storedLevel);
        UpgradeManager::Initialize();
        Currency(c.currency);
        const UpgradePanelHandler* panel = Started(Upgrades::CharacterSize);
        SCOPED_TRACE(std::to_string(c.storedLevel) + " with " + std::to_string(c.currency));
        EXPECT_EQ(panel->upgradeNameText->text, "Size");
        EXPECT_EQ(panel->upgradeImage->sprite, "upgrade_size");
        EXPECT_EQ(panel->upgradeLevelText->text, c.level);
        EXPECT_EQ(panel->upgradeProgressText->text, c.progress);
        EXPECT_EQ(panel->upgradeDetailText->text, c.bonus);
        EXPECT_EQ(Cost(panel), c.cost);
        EXPECT_EQ(Buyable(panel), c.buyable);
        EXPECT_EQ(panel->upgradeButton->GetComponent<engine::ui::Image>()->sprite,
                  c.buyable ? "buy_button" : "buy_button_grey");
    }
}

TEST_F(UpgradePanelTest, FollowsTheCurrencyAndFlashesOnlyWhileAffordable) {
    UpgradeManager::Initialize();
    Currency(40);
    UpgradePanelHandler* panel = Started(Upgrades::DiscSpeed);
    EXPECT_FALSE(panel->IsUpgradeButtonFlashing());
    EXPECT_EQ(Cost(panel), "<sprite=1> 100");

    // 40 was short of the first price of 100 and 150 covers it. No frame is stepped before the
    // checks, so the panel has to react within the SetCurrency call.
    Currency(150);
    EXPECT_TRUE(panel->IsUpgradeButtonFlashing());
    EXPECT_TRUE(Buyable(panel));
    EXPECT_EQ(Cost(panel), "<sprite=0> 100");
    // Flashing is on at once, but the colour needs some frames to move away from white.
    rt->Steps(10);
    EXPECT_NE(panel->upgradeButton->GetComponent<engine::ui::Image>()->color, engine::Color::White())
        << "the affordable button pulses";

    Currency(20);
    EXPECT_FALSE(panel->IsUpgradeButtonFlashing());
    EXPECT_FALSE(Buyable(panel));
    EXPECT_EQ(Cost(panel), "<sprite=1> 100");
}

TEST_F(UpgradePanelTest, BuyingWithExactlyThePriceLeavesNothingAndRefreshesThePanels) {
    UpgradeManager::Initialize();
    Currency(100);
    UpgradePanelHandler* speed = Started(Upgrades::DiscSpeed);
    UpgradePanelHandler* size = Started(Upgrades::CharacterSize);
    EXPECT_TRUE(Buyable(size));

    // The price of 100 takes the currency to 0 and the level from -1 to 0, shown as Level 2. The
    // next price is 111, so the panel that has just sold is no longer buyable.
    speed->OnButtonTap();
    EXPECT_EQ(UserDataManager::Currency(), 0);
    EXPECT_EQ(UpgradeManager::DiscSpeed().CurrentLevel(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeDiscSpeedLevel"), 0) << "the level is stored at once";
    EXPECT_EQ(speed->upgradeLevelText->text, "Level 2");
    EXPECT_EQ(Cost(speed), "<sprite=1> 111");
    EXPECT_EQ(Cost(size), "<sprite=1> 100") << "the currency change refreshes the other panels";
    EXPECT_FALSE(Buyable(size));

    // Calls the handler directly, past the button's interactable flag, so the tap itself has to
    // compare the currency of 0 with the price of 111.
    speed->OnButtonTap();
    EXPECT_EQ(UpgradeManager::DiscSpeed().CurrentLevel(), 0) << "a tap without the price buys nothing";
}

TEST_F(UpgradePanelTest, AnUpgradeRefreshesOnlyThePanelOfItsType) {
    UpgradeManager::Initialize();
    Currency(0);
    UpgradePanelHandler* speed = Started(Upgrades::DiscSpeed);
    UpgradePanelHandler* gain = Started(Upgrades::CurrencyGain);
    // A marker that any refresh would overwrite, so a text that still reads "stale" proves the
    // panel was left alone.
    speed->upgradeLevelText->text = gain->upgradeLevelText->text = "stale";

    // Upgrading directly succeeds with a currency of 0, so the price is not checked here but on a
    // tap. It also leaves out the purchase's currency change, which would refresh the speed panel
    // as well.
    UpgradeManager::Upgrade(Upgrades::CurrencyGain);
    EXPECT_EQ(gain->upgradeLevelText->text, "Level 2");
    EXPECT_EQ(speed->upgradeLevelText->text, "stale");

    speed->gameObject().SetActive(false);
    speed->gameObject().SetActive(true);
    EXPECT_EQ(speed->upgradeLevelText->text, "Level 1") << "enabling the panel refreshes it";
}

} // namespace
