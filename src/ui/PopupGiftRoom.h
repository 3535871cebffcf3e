// The gift room after a won bonus level: nine closed chests and three hammers. Each tap on a chest
// spends a hammer, opens the chest and pays a random amount of the chest table; with the hammers
// used up the buttons come in, and leaving through them starts the next level.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "ui/popup/PopupBase.h"

#include <vector>

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

class GiftRoomChestHandler;

class PopupGiftRoom : public VeskGames::Popup::PopupBase {
public:
    static constexpr int chestCount = 9;
    /// Hammers given to every visit.
    static constexpr int HammerCount = 3;
    /// Seconds before the hammer row comes in; until then a tap opens nothing.
    static constexpr float HammersDelay = 1.25f;
    /// Seconds between two chests coming in.
    static constexpr float ChestInterval = 0.1f;

    /// Makes one chest (an object with a GiftRoomChestHandler) under the given parent.
    engine::Prefab chestTemplate;
    /// Hammer icons; the first three are spent from the last to the first.
    std::vector<engine::Ref<engine::Transform>> hammers;
    engine::Ref<engine::Transform> chestGrid;
    engine::Ref<engine::Transform> buttonsGroup;
    engine::Ref<engine::Transform> hammersGroup;
    engine::Ref<engine::ui::Button> moreHammersButton;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::Text> noThanksText;
    engine::Ref<engine::ui::Image> bestRewardImage;
    engine::Ref<engine::ui::Image> bestRewardShineImage;
    engine::Ref<engine::ui::Image> bestRewardTickImage;

    /// Bound to the close and continue buttons: the next level loads behind the closing popup.
    void OnCloseButtonClick();
    /// Spends a hammer on the chest and opens it; without a hammer only shakes the more-hammers button.
    void OnChestClick(GiftRoomChestHandler* chest);

    int RemainingHammers() const { return remainingHammers; }
    int TotalClicks() const { return totalClicks; }
    /// The chests made so far, in the order they came in.
    const std::vector<engine::Ref<GiftRoomChestHandler>>& Chests() const { return chests; }

protected:
    void OnPreInit() override;

private:
    void FillHammers();
    void ShowHammer(engine::Transform* hammer, int index);
    engine::Routine SpawnChests();
    void SpawnChest(int index);
    void AnimateBestRewardShine();
    void SpendHammer();
    void ShowButtons();
    void ShakeMoreHammersButton();

    std::vector<engine::Ref<GiftRoomChestHandler>> chests;
    std::vector<engine::Subscription> chestClicks;
    int remainingHammers = 0;
    int totalClicks = 0;
    bool isClosing = false;
};
