/*
 * Switches one chest between its closed and opened looks. A tap does not open it: OnButtonClick
 * only raises OnClick, and the listener decides whether to call one of the Set overloads. Both
 * overloads go through OpenBox, which marks the chest opened and disables its button.
 */
#include "ui/GiftRoomChestHandler.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/visual/Animator.h"
#include "game/flow/CurrencySetType.h"
#include "game/flow/UserDataManager.h"

namespace {

/// Shows the object at scale 0 and pops it to full size after delay seconds.
void PopIn(engine::Component* part, float duration, float delay) {
    if (!part) return;
    part->gameObject().SetActive(true);
    engine::Transform* t = &part->transform();
    // An earlier scale tween would go on writing the scale and undo the reset to zero, so it is
    // killed first.
    engine::Tween::Kill(t);
    t->SetLocalScale(engine::Vector3::Zero());
    engine::Tween::Scale(t, 1.0f, duration).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

} // namespace

int GiftRoomChestHandler::AnimatorOpenParameterKey() {
    static const int key = engine::Animator::StringToHash("OpenBox");
    return key;
}

int GiftRoomChestHandler::AnimatorResetParameterKey() {
    static const int key = engine::Animator::StringToHash("Reset");
    return key;
}

void GiftRoomChestHandler::Init() {
    opened = false;
    if (chestAnimator) chestAnimator->SetTrigger(AnimatorResetParameterKey());
    if (chestButton) chestButton->interactable = true;
    ShowFrame(frameUnopenedSprite);
    if (frameImage) PopIn(frameImage.get(), 0.5f, 0);
}

// There is no test of opened here: the caller must check IsOpened first, or a second call pays
// again.
void GiftRoomChestHandler::Set(int veskAmount) {
    OpenBox();
    ShowReward();
    VeskGames::UserDataManager::AddCurrency(veskAmount, VeskGames::CurrencySetType::VeskFlow, &transform());
    if (veskAmountText) veskAmountText->text = std::to_string(veskAmount);
    ShowFrame(frameOpenedSprite);
}

void GiftRoomChestHandler::Set(const std::string& characterSprite) {
    OpenBox();
    if (chestImage) chestImage->sprite = characterSprite;
    ShowFrame(frameOpenedSprite);
}

void GiftRoomChestHandler::OnButtonClick() {
    OnClick.Invoke(this);
}

void GiftRoomChestHandler::OpenBox() {
    opened = true;
    if (chestButton) chestButton->interactable = false;
    if (chestAnimator) chestAnimator->SetTrigger(AnimatorOpenParameterKey());
    // The chest picture shrinks from 0.25 s to 0.75 s, while ShowReward pops the currency in from
    // 0.25 s and the amount from 0.45 s, so the two overlap.
    if (chestImage)
        engine::Tween::Scale(&chestImage->transform(), 0.0f, 0.5f)
            .SetEase(engine::Ease::InBack)
            .SetDelay(0.25f);
}

void GiftRoomChestHandler::ShowReward() {
    PopIn(veskImage.get(), 0.25f, 0.25f);
    PopIn(veskShineImage.get(), 0.25f, 0.25f);
    PopIn(veskAmountText.get(), 0.25f, 0.45f);
}

void GiftRoomChestHandler::ShowFrame(const std::string& sprite) {
    // An empty sprite name keeps the current frame picture.
    if (frameImage && !sprite.empty()) frameImage->sprite = sprite;
}
