/*
 * Shows or hides a prop by its scale, comparing the currency-gain level with appearLevel at start
 * and again after each upgrade.
 */
#include "game/stadium/BackgroundProp.h"

#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "game/economy/UpgradeManager.h"

int BackgroundProp::upgradeLevel() {
    return UpgradeManager::CurrencyGain().CurrentLevel();
}

void BackgroundProp::Start() {
    // Must be captured before the scale is set to zero, because the pop-in grows back to this
    // value.
    startingScale = transform().localScale();
    isActive = upgradeLevel() >= appearLevel;
    transform().SetLocalScale(isActive ? startingScale : engine::Vector3::Zero());
    upgradeSubscription =
        UpgradeManager::OnCurrencyGainUpgrade().Subscribe([this] { OnCurrencyGainUpgrade(); });
}

void BackgroundProp::OnCurrencyGainUpgrade() {
    // Once shown, later upgrades are ignored, so the animation plays at most once.
    if (isActive || upgradeLevel() < appearLevel) return;
    isActive = true;
    // Ends any tween still running on this transform, which could otherwise fight the new one over
    // the scale.
    engine::Tween::Kill(&transform());
    transform().SetLocalScale(engine::Vector3::Zero());
    engine::Tween::Scale(&transform(), startingScale, AppearDuration).SetEase(engine::Ease::OutBack);
    if (poofParticle) poofParticle->Play(true);
}
