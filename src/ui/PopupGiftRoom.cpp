/*
 * Runs a visit to the gift room, where each tap on a closed chest spends a hammer for a random
 * amount of currency. OnPreInit starts the hammer row, the timed chest spawning and the shine,
 * which then run side by side. remainingHammers links them: FillHammers sets it once the row
 * starts to appear, OnChestClick tests it, and SpendHammer lowers it. When it reaches zero,
 * ShowButtons replaces the hammer row with the buttons.
 */
#include "ui/PopupGiftRoom.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/visual/Animator.h"
#include "framework/haptics/VeskHapticManager.h"
#include "framework/utils/VeskExtensionMethods.h"
#include "game/flow/GameManager.h"
#include "game/flow/SettingsManager.h"
#include "ui/GiftRoomChestHandler.h"

#include <string>

namespace {

using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;

void ScaleNow(engine::Transform* t, float scale) {
    if (t) t->SetLocalScale(engine::Vector3::One() * scale);
}

void ScaleLater(engine::Transform* t, float scale, float duration, float delay, engine::Ease ease) {
    if (t) engine::Tween::Scale(t, scale, duration).SetEase(ease).SetDelay(delay);
}

void SetShown(engine::ui::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

} // namespace

void PopupGiftRoom::OnPreInit() {
    FillHammers();
    StartCoroutine(SpawnChests());
    AnimateBestRewardShine();
}

void PopupGiftRoom::FillHammers() {
    // Hidden by scale and not deactivated, so ShowButtons only has to grow the group back to 1.
    ScaleNow(buttonsGroup.get(), 0);
    if (!hammersGroup) {
        // Without the hammer row the visit still hands out its hammers when the row would appear.
        engine::Tween::DelayedCall(HammersDelay, [this] { remainingHammers = HammerCount; }).SetTarget(this);
        return;
    }
    ScaleNow(hammersGroup.get(), 0);
    engine::Tween::Scale(hammersGroup.get(), 1.0f, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(HammersDelay)
        .OnStart([this] {
            // Set when the row's tween starts, not when it is created, so the count and the icons
            // arrive together.
            remainingHammers = HammerCount;
            for (std::size_t i = 0; i < hammers.size(); ++i)
                ShowHammer(hammers[i].get(), static_cast<int>(i));
        });
}

// Icons pop in one after another: index 0 waits 0.5 s, index 2 waits 0.5 + 0.15 * 2 = 0.8 s.
void PopupGiftRoom::ShowHammer(engine::Transform* hammer, int index) {
    if (!hammer) return;
    hammer->SetLocalScale(engine::Vector3::Zero());
    engine::Tween::Scale(hammer, 1.0f, 0.15f)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(0.5f + 0.15f * static_cast<float>(index));
}

engine::Routine PopupGiftRoom::SpawnChests() {
    for (int i = 0; i < chestCount; ++i) {
        // The wait comes before the spawn, so even the first chest arrives one ChestInterval after
        // the routine starts.
        co_await engine::WaitSeconds{ChestInterval};
        SpawnChest(i);
    }
}

void PopupGiftRoom::SpawnChest(int index) {
    engine::GameObject* made = chestTemplate ? chestTemplate(chestGrid.get()) : nullptr;
    auto* chest = made ? made->GetComponent<GiftRoomChestHandler>() : nullptr;
    if (!chest) {
        // Every chest uses the same template, so only the first failure is logged instead of one
        // per chest.
        if (index == 0)
            engine::Log::Error("PopupGiftRoom: the chest template gives no chest; the room stays empty");
        return;
    }
    made->SetName("Chest" + std::to_string(index));
    chest->Init();
    chestClicks.push_back(
        chest->OnClick.Subscribe([this](GiftRoomChestHandler* tapped) { OnChestClick(tapped); }));
    chests.emplace_back(chest);
}

void PopupGiftRoom::AnimateBestRewardShine() {
    if (!bestRewardShineImage) return;
    engine::Transform* shine = &bestRewardShineImage->transform();
    // Each one-second loop adds another -45 degrees, so the shine keeps turning, with a full turn
    // every 8 s.
    engine::Tween::Rotate(shine, {0, 0, -45}, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Incremental);
    // The change is relative and goes back and forth: from scale 1 it shrinks to 0.7 and returns,
    // 2 s per cycle.
    engine::Tween::Scale(shine, engine::Vector3::One() * -0.3f, 1.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PopupGiftRoom::OnChestClick(GiftRoomChestHandler* chest) {
    // Opened chests are dropped before the hammer count is looked at, so tapping one neither
    // spends a hammer nor shakes the button.
    if (!chest || chest->IsOpened()) return;
    if (remainingHammers <= 0) {
        ShakeMoreHammersButton();
        return;
    }
    SpendHammer();
    chest->Set(VeskGames::VeskExtensionMethods::GetRandom(SettingsManager::Settings().ChestVeskAmounts));
}

void PopupGiftRoom::SpendHammer() {
    --remainingHammers;
    ++totalClicks;
    VeskHapticManager::Haptic(HapticTypes::Selection);
    // The lowered count is also the index of the last icon still standing: going from 3 to 2
    // shrinks hammers[2]. The test covers having more hammers than icons.
    if (remainingHammers < static_cast<int>(hammers.size()))
        if (engine::Transform* hammer = hammers[static_cast<std::size_t>(remainingHammers)].get()) {
            // The icon may still be popping in, and that tween would work against the shrink.
            engine::Tween::Kill(hammer);
            engine::Tween::Scale(hammer, 0.0f, 0.15f).SetEase(engine::Ease::OutSine);
        }
    if (remainingHammers == 0) ShowButtons();
}

// The hammer row shrinks from 0.3 s to 0.5 s, and the buttons grow from 0.5 s to 0.7 s in its
// place. The no-thanks text stays invisible until 2.5 s, then fades to alpha 0.6.
void PopupGiftRoom::ShowButtons() {
    ScaleLater(hammersGroup.get(), 0, 0.2f, 0.3f, engine::Ease::InBack);
    ScaleLater(buttonsGroup.get(), 1, 0.2f, 0.5f, engine::Ease::OutBack);
    if (noThanksText) {
        engine::ui::Text* text = noThanksText.get();
        text->color.a = 0;
        engine::Tween::ColorTo(
            text, [text] { return text->color; }, [text](engine::Color c) { text->color = c; },
            engine::Color{1, 1, 1, 0.6f}, 0.3f)
            .SetDelay(2.5f);
    }
    // totalClicks counts every hammer spent, so the close button gives way to the continue button
    // when it equals exactly one set; further spending takes it past HammerCount.
    if (totalClicks == HammerCount) {
        SetShown(closeButton.get(), false);
        SetShown(continueButton.get(), true);
    }
}

void PopupGiftRoom::ShakeMoreHammersButton() {
    if (!moreHammersButton) return;
    engine::GameObject& button = moreHammersButton->gameObject();
    if (auto* animator = button.GetComponent<engine::Animator>()) animator->SetTrigger("Shake");
    // The animator only records the trigger: the shake itself is a tween of the button.
    engine::Transform* t = &button.transform();
    // Finishing a running shake first puts the button back at rest, so quick taps do not shake it
    // from a displaced position and make it drift.
    engine::Tween::Complete(t);
    engine::Tween::ShakePosition(t, 0.4f, {.strength = 18, .vibrato = 25, .randomness = 60, .fadeOut = true});
}

void PopupGiftRoom::OnCloseButtonClick() {
    if (isClosing) return;
    // Set before NextLevel, so a second tap during the closing time cannot advance the level
    // again.
    isClosing = true;
    if (GameManager* manager = GameManager::Instance()) manager->NextLevel();
    VeskHapticManager::Haptic(HapticTypes::Selection);
    Close(0.3f);
}
