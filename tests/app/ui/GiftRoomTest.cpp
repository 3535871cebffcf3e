// The gift room as the game builds it from its layout, shown over the main menu and driven through
// real taps: chests and hammers come in on time, three hammers open three chests that pay values of
// the chest table, and the continue button starts the next level.
#include "app/UiDriver.h"
#include "app/support/GameSceneStart.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/visual/Animator.h"
#include "framework/haptics/VeskHapticManager.h"
#include "framework/pooling/ObjectPooler.h"
#include "framework/veskflow/Vesk.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"
#include "ui/GiftRoomChestHandler.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using discturf::UiDriver;
using VeskGames::PopupManager;
using VeskGames::UserDataManager;
using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;

// Other kinds of haptic request are left out, so the count follows the selection feedback of
// chests and buttons alone.
std::size_t SelectionHaptics() {
    const auto& requests = VeskHapticManager::Requests();
    return static_cast<std::size_t>(std::count_if(
        requests.begin(), requests.end(), [](const auto& r) { return r.type == HapticTypes::Selection; }));
}

// Fixture that opens the room over the running main menu. Each test then works against the time
// since opening, because what a tap does depends on whether the hammers have arrived.
class GiftRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // menu.
        ASSERT_TRUE(StartGameSceneInMainMenu());
        // The pool of flying currency icons, which the app's permanent scene and the HUD set up.
        auto* pooler = engine::GameObject::Create("ObjectPooler")->AddComponent<VeskGames::ObjectPooler>();
        pooler->ItemsToPool.push_back(VeskGames::VeskFlow::Vesk::PoolItem(50));
        // One frame for the new pooler to start before the room is opened.
        rt->Step();
        // Read directly before the room is shown, with no frame in between, so the measured delays
        // contain no offset.
        opened = engine::Time::timeAsDouble();
        room = PopupManager::Show<PopupGiftRoom>(0, false);
        ASSERT_NE(room, nullptr);
    }

    double SinceOpening() const { return engine::Time::timeAsDouble() - opened; }

    // How often the button has been told to shake. A missing button or animator gives -1, which
    // cannot be mistaken for a button that has not shaken.
    int Shakes() const {
        std::string error;
        engine::GameObject* button = UiDriver::Find("PopupGiftRoom/MoreHammersButton", error);
        auto* animator = button ? button->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->TriggerCount(engine::Animator::StringToHash("Shake")) : -1;
    }

    void WaitForHammers() {
        // A failure here leaves this helper but not the calling test.
        ASSERT_TRUE(rt->StepUntil([&] { return room && room->RemainingHammers() > 0; }, 120));
        rt->Steps(60); // the hammer row and the last chests have popped in
    }

    // A label that is missing or hidden counts as closed, so text already set on an inactive label
    // is not taken for an opened chest.
    std::string AmountOf(int chest) {
        std::string error;
        engine::GameObject* text =
            UiDriver::Find("PopupGiftRoom/Chest" + std::to_string(chest) + "/AmountText", error);
        auto* label = text ? text->GetComponent<engine::ui::Text>() : nullptr;
        return label && text->activeInHierarchy() ? label->text : "<closed>";
    }

    // Declared before the driver, whose callback steps it, and before the room reference, so it is
    // destroyed after both.
    engine::RuntimeScope rt;
    // The driver runs frames through this callback, so a tap also moves the game clock on.
    UiDriver ui{[this] { rt->Step(); }};
    engine::Ref<PopupGiftRoom> room;
    double opened = 0;
};

TEST_F(GiftRoomTest, ChestsComeInATenthOfASecondApartAndTheHammersAfterASecondAndAQuarter) {
    std::vector<double> chestTimes;
    double hammersAt = -1;
    // 1.6 seconds reach past both the ninth chest at 0.9 and the hammers at 1.25. The loop also
    // ends if the room disappears.
    while (SinceOpening() < 1.6 && room) {
        rt->Step();
        // A loop and not a single check, so that two chests arriving in one frame both get a time.
        while (chestTimes.size() < room->Chests().size())
            chestTimes.push_back(SinceOpening());
        // The negative start value makes sure that just the first frame with all hammers is noted.
        if (hammersAt < 0 && room->RemainingHammers() == PopupGiftRoom::HammerCount)
            hammersAt = SinceOpening();
    }
    ASSERT_EQ(chestTimes.size(), 9u);
    const double frame = 1.0 / 60;
    // Chest 0 is due at 0.1 s and chest 8 at 0.9 s. Arrivals are seen at whole frames, hence the
    // tolerance of one and a half frames, or 0.025 s.
    for (std::size_t i = 0; i < chestTimes.size(); ++i)
        EXPECT_NEAR(chestTimes[i], 0.1 * static_cast<double>(i + 1), 1.5 * frame) << "chest " << i;
    EXPECT_NEAR(hammersAt, 1.25, 1.5 * frame);
    std::string error;
    for (int i = 0; i < 9; ++i)
        EXPECT_NE(UiDriver::Find("PopupGiftRoom/Chest" + std::to_string(i), error), nullptr) << error;
}

TEST_F(GiftRoomTest, ATapBeforeTheHammersArriveOnlyShakesTheMoreHammersButton) {
    const double before = UserDataManager::Currency();
    // The test needs the gap between the last chest and the hammers, from about 0.9 to 1.25
    // seconds.
    ASSERT_TRUE(rt->StepUntil([&] { return room->Chests().size() == 9; }, 90));
    // Guards that premise: had the hammers already come, the tap would open the chest.
    ASSERT_LT(SinceOpening(), 1.25);
    // An empty result means that the tap was carried out. The chest does accept it, and the
    // missing hammer decides what happens.
    EXPECT_EQ(ui.Tap("PopupGiftRoom/Chest4"), std::nullopt);
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(room->TotalClicks(), 0);
    EXPECT_EQ(AmountOf(4), "<closed>");
    EXPECT_EQ(UserDataManager::Currency(), before);
    EXPECT_EQ(SelectionHaptics(), 0u);
}

TEST_F(GiftRoomTest, ThreeTapsPayTableValuesAFourthShakesAndContinueStartsTheNextLevel) {
    const std::vector<int>& table = SettingsManager::Settings().ChestVeskAmounts;
    // Taken before any chest is opened, as the base for each later comparison of the balance.
    const double before = UserDataManager::Currency();
    WaitForHammers();
    int paid = 0;
    // First, middle and last chest, one for each hammer.
    for (int chest : {0, 4, 8}) {
        ASSERT_EQ(ui.Tap("PopupGiftRoom/Chest" + std::to_string(chest)), std::nullopt);
        const std::string amount = AmountOf(chest);
        // The label is compared as text with each table value. A value listed twice does no harm,
        // as the first match is worth the same.
        const auto inTable = std::find_if(table.begin(), table.end(),
                                          [&](int value) { return std::to_string(value) == amount; });
        // Fatal, because the iterator is dereferenced next.
        ASSERT_NE(inTable, table.end()) << "chest " << chest << " shows " << amount;
        paid += *inTable;
    }
    // Checked before the flying icons have had time to land, so the payment cannot depend on the
    // animation.
    EXPECT_EQ(UserDataManager::Currency(), before + paid) << "stored at once, one table value per chest";
    EXPECT_EQ(room->RemainingHammers(), 0);
    EXPECT_EQ(SelectionHaptics(), 3u);
    // Here the driver returns a reason instead of an empty result: an opened chest takes no
    // further taps, whether or not a hammer is left.
    EXPECT_EQ(ui.Tap("PopupGiftRoom/Chest0"), "not interactable: PopupGiftRoom/Chest0") << "opened already";

    // A closed chest still takes the tap when the hammers are used up, so it is carried out but
    // opens nothing.
    EXPECT_EQ(ui.Tap("PopupGiftRoom/Chest1"), std::nullopt);
    // One shake in total, so the three taps that opened chests caused none.
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(AmountOf(1), "<closed>");
    EXPECT_EQ(UserDataManager::Currency(), before + paid);

    rt->Steps(180); // the buttons come in, the flying currency reaches the counter
    std::string error;
    EXPECT_EQ(UiDriver::Text("MainMenu/CurrencyText", error), std::to_string(static_cast<int>(before) + paid))
        << error;
    EXPECT_EQ(UiDriver::TapPoint("PopupGiftRoom/CloseButton", error), std::nullopt) << "replaced by continue";
    // The count may already be above zero from the game's start, so the difference is what is
    // checked.
    const int loadsBefore = UIManager::ShowLoadingCount();
    ASSERT_EQ(ui.Tap("PopupGiftRoom/ContinueButton"), std::nullopt);
    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore + 1);
    // Three chests and the continue button; the tap without a hammer added none.
    EXPECT_EQ(SelectionHaptics(), 4u);
    // Half a second at 60 frames a second, which leaves a margin over the closing delay.
    rt->Steps(30);
    EXPECT_EQ(PopupManager::ActivePopupCount(), 0) << "closed after 0.3 s";
}

} // namespace
