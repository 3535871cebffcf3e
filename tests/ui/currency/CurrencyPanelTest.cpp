// The currency counter: its number formats, the one-second count-up and how later changes cut it
// short, the background that follows the text, and the panel that flies the currency in.
#include "ui/currency/CollectedCurrencyGroupHandler.h"
#include "ui/currency/CurrencyPanelHandler.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Lifecycle.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pooling/ObjectPooler.h"
#include "framework/veskflow/Vesk.h"
#include "game/flow/SessionDataManager.h"
#include "game/flow/UserDataManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using VeskGames::CurrencySetType;
using VeskGames::UserDataManager;

// Checks a currency counter fed from two places: the amount stored in UserDataManager, read when a
// panel wakes, and the visible-change event, which moves the shown number on from there. The
// fixture's tests advance the engine by a set number of frames, so a count-up can be inspected
// half way. ShownCurrency() gives the amount that has finished counting, while the text may
// already be moving towards the next one. The last test covers the collected-currency group and
// does without the fixture.
class CurrencyPanelTest : public ::testing::Test {
protected:
    engine::RuntimeScope rt;
    GameObject* canvas = nullptr;

    void SetUp() override {
        engine::Input::SetScreenSize({1080, 1920});
        canvas = GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    /// A panel (background image, icon, text) at a place, set up by `fields` before it wakes.
    template <class Fields> CurrencyPanelHandler* Panel(engine::Vector2 position, Fields fields) {
        GameObject* panel = engine::ui::CreateNode("CurrencyPanel", canvas);
        engine::ui::RectOf(*panel).SetAnchoredPosition(position);
        engine::ui::RectOf(*panel).SetSizeDelta({300, 90});
        panel->AddComponent<engine::ui::Image>();
        // The handler writes the stored amount into its text as it wakes, so the text must be
        // assigned before that. The batch is a local and ends on return, after `fields` has run.
        engine::WakeBatch fieldsFirst;
        auto* handler = panel->AddComponent<CurrencyPanelHandler>();
        handler->currencyIcon = &engine::ui::CreateNode("CurrencyIcon", panel)->transform();
        handler->currencyText =
            engine::ui::CreateNode("CurrencyText", panel)->AddComponent<engine::ui::Text>();
        // Set before `fields` runs, so a test can still change it.
        handler->willFormat = true;
        fields(*handler);
        return handler;
    }
    CurrencyPanelHandler* Panel() {
        return Panel({0, 0}, [](CurrencyPanelHandler&) {});
    }
    // Raises the event the panels listen to without calling SetCurrency or AddCurrency, so the
    // shown number can move apart from the store.
    static void Change(double amount, bool instant = false) {
        UserDataManager::OnVisibleCurrencyUpdate().Invoke(amount, instant);
    }
    // Drops the grouping commas, so "1,110" gives 1110. std::stod stops at the first character it
    // can't use ("12.3k" would give 12.3) and throws if the text does not begin with a number.
    static double Shown(const CurrencyPanelHandler& panel) {
        std::string digits;
        for (char c : panel.currencyText->text)
            if (c != ',') digits += c;
        return std::stod(digits);
    }
};

// Abbreviating turns 12345 into 12.345 thousands and keeps one decimal, while 999 is too small for
// it and is written out. A special format has its {0} replaced by the number; one made only of
// spaces counts as none, since otherwise the last row would come out blank.
TEST_F(CurrencyPanelTest, AmountsShowInThePanelsFormat) {
    CurrencyPanelHandler* panel = Panel();
    struct Case {
        double amount;
        bool abbreviate, group;
        const char* special;
        const char* shown;
    } cases[] = {
        {0, false, false, "", "0"},
        {1234567, false, true, "", "1,234,567"},
        {1234567, false, false, "", "1234567"},
        {12345, true, false, "", "12.3k"},
        {999, true, false, "", "999"},
        {5, false, true, "{0} coins", "5 coins"},
        {5, false, true, "   ", "5"},
    };
    for (const Case& c : cases) {
        panel->willAbbrivate = c.abbreviate;
        panel->willFormat = c.group;
        panel->specialFormat = c.special;
        EXPECT_EQ(panel->FormatCurrency(c.amount), c.shown) << c.amount << " " << c.special;
    }
}

TEST_F(CurrencyPanelTest, AChangeCountsUpOverASecondFromTheStoredAmount) {
    UserDataManager::SetCurrency(100, CurrencySetType::Instant);
    CurrencyPanelHandler* panel = Panel();
    EXPECT_EQ(panel->currencyText->text, "100");
    Change(50);
    EXPECT_TRUE(panel->IsCountingUp());
    // Half of the second. An even count would stand near 125, so the bounds ask for a number well
    // between 100 and 150 without fixing the pace.
    rt->Steps(30);
    EXPECT_GT(Shown(*panel), 110);
    EXPECT_LT(Shown(*panel), 140);
    rt->Steps(33); // the second's last frame, then the frame that finds the time up
    EXPECT_FALSE(panel->IsCountingUp());
    EXPECT_EQ(panel->currencyText->text, "150");
    EXPECT_EQ(panel->ShownCurrency(), 150);

    Change(-20, true);
    EXPECT_EQ(panel->currencyText->text, "130") << "an instant change shows at once";
    EXPECT_FALSE(panel->IsCountingUp());
}

// A new change first settles the running count-up at its full end, 1000 + 100, and then counts its
// own 10 from there. Otherwise the uncounted rest of the first change would be missing from the
// display.
TEST_F(CurrencyPanelTest, AChangeDuringACountUpJumpsToItsEndAndCountsOnFromThere) {
    UserDataManager::SetCurrency(1000, CurrencySetType::Instant);
    CurrencyPanelHandler* panel = Panel();
    Change(100);
    rt->Steps(30);
    Change(10);
    EXPECT_EQ(panel->ShownCurrency(), 1100);
    EXPECT_GE(Shown(*panel), 1100);
    rt->Steps(61);
    EXPECT_EQ(panel->currencyText->text, "1,110");

    // Ten icons' shares landing 0.05 s apart: each cuts the previous count-up short.
    for (int i = 0; i < 10; ++i) {
        // Three frames never let a count-up finish, so each event has to settle the one before:
        // 1110 + 9 x 7 = 1173 after the loop, then 1180 once the tenth has run its second.
        Change(7);
        rt->Steps(3);
    }
    EXPECT_EQ(panel->ShownCurrency(), 1173) << "nine shares are in; the tenth is counting";
    rt->Steps(63);
    EXPECT_EQ(panel->currencyText->text, "1,180");
    EXPECT_EQ(panel->ShownCurrency(), 1180);
}

TEST_F(CurrencyPanelTest, HidingThePanelEndsItsCountUpAndShowingItReadsTheStore) {
    UserDataManager::SetCurrency(40, CurrencySetType::Instant);
    CurrencyPanelHandler* panel = Panel();
    Change(60);
    rt->Steps(10);
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(panel->IsCountingUp());
    EXPECT_EQ(panel->ShownCurrency(), 100);
    Change(5); // not listening while hidden
    // 75 differs from the settled 100 and from the 105 a listening panel would have reached, so it
    // can only come from the store.
    UserDataManager::SetCurrency(75, CurrencySetType::Instant);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(panel->currencyText->text, "75");
    EXPECT_EQ(panel->ShownCurrency(), 75);
}

TEST_F(CurrencyPanelTest, TheBackgroundFitsTheTextAtTheEndOfTheFrame) {
    CurrencyPanelHandler* panel = Panel({0, 0}, [](CurrencyPanelHandler& p) { p.widthModifier = 120; });
    engine::ui::RectTransform& background = engine::ui::RectOf(panel->gameObject());
    panel->backgroundRect = &background;
    Change(123456789, true);
    EXPECT_EQ(background.size().x, 300) << "not before the frame ends";
    // The text changes inside the event call, but the width follows only as the frame ends. It
    // becomes the text's preferred width plus the modifier of 120, and the height stays as it was.
    rt->Step();
    EXPECT_NEAR(background.size().x, panel->currencyText->preferredWidth() + 120, 1e-3);
    EXPECT_EQ(background.size().y, 90);
}

// AddCurrency books the whole amount in the store at once, while the panels learn of it share by
// share as icons land. Only `tracking` is set to follow the flow, yet both panels reach 260
// because both listen for the shares.
TEST_F(CurrencyPanelTest, TheTrackingPanelFliesTheCurrencyInAndEveryPanelCountsEachShare) {
    auto* ui = canvas->AddComponent<UIManager>();
    GameObject* flow = engine::ui::CreateNode("VeskFlow", canvas);
    ui->veskFlowParent = &engine::ui::RectOf(*flow);
    auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<VeskGames::ObjectPooler>();
    pooler->ItemsToPool.push_back(VeskGames::VeskFlow::Vesk::PoolItem(10));
    rt->Step();
    UserDataManager::SetCurrency(10, CurrencySetType::Instant);
    CurrencyPanelHandler* tracking = Panel({380, 850}, [](CurrencyPanelHandler& p) {
        p.willTrackVeskFlow = true;
        p.flowSprite = "currency";
    });
    CurrencyPanelHandler* other = Panel({380, 700}, [](CurrencyPanelHandler&) {});
    GameObject* chest = engine::ui::CreateNode("Chest", canvas);

    UserDataManager::AddCurrency(250, CurrencySetType::VeskFlow, &chest->transform());
    EXPECT_EQ(UserDataManager::Currency(), 260);
    EXPECT_EQ(tracking->currencyText->text, "10") << "nothing counts before an icon lands";
    ASSERT_TRUE(rt->StepUntil([&] { return tracking->ShownCurrency() == 260; }, 300));
    rt->Steps(61);
    EXPECT_EQ(tracking->currencyText->text, "260");
    EXPECT_EQ(other->currencyText->text, "260");

    UserDataManager::AddCurrency(30, CurrencySetType::VeskFlow, nullptr, 3); // three icons, from the centre
    ASSERT_TRUE(rt->StepUntil([&] { return tracking->ShownCurrency() == 290; }, 300));
    EXPECT_EQ(pooler->PooledObjects.size(), 10u);
}

TEST(CollectedCurrencyGroup, ShowsTheIconAndTheGameCollection) {
    engine::RuntimeScope rt;
    GameObject::Create("Session")->AddComponent<SessionDataManager>();
    SessionDataManager::SetCollectedCurrency(25);
    GameObject* group = engine::ui::CreateNode("CollectedGroup", nullptr);
    auto* text = engine::ui::CreateNode("CollectedText", group)->AddComponent<engine::ui::Text>();
    group->SetActive(false);
    group->AddComponent<CollectedCurrencyGroupHandler>()->collectedCurrencyText = text;
    group->SetActive(true);
    EXPECT_EQ(text->text, "<sprite=0> +25");
    EXPECT_EQ(CollectedCurrencyGroupHandler::CollectedText(12.5), "<sprite=0> +12.5");
}

} // namespace
