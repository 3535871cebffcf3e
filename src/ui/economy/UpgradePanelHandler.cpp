/*
 * Keeps an upgrade's shop panel in step with the player's currency and the upgrade's level. Start
 * subscribes to both events and draws the panel once; after that a currency change, an upgrade of
 * the same type or a later enable leads back to UpdateState, which looks the item up again and
 * passes level, price and affordability to the setters. SetUpgradeCostText also reads the shared
 * detail pointer, so it relies on UpdateState having found an item first. The pulse flag outlives
 * a refresh, so that redrawing does not restart the animation.
 */
#include "ui/economy/UpgradePanelHandler.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/VeskExtensionMethods.h"
#include "game/economy/UpgradePurchase.h"
#include "game/flow/UserDataManager.h"

#include <string>

using VeskGames::UserDataManager;

void UpgradePanelHandler::Start() {
    currencyUpdate_ =
        UserDataManager::OnCurrencyUpdate().Subscribe([this](double c) { OnCurrencyUpdate(c); });
    upgrade_ = UpgradeManager::OnUpgrade().Subscribe([this](UpgradeManager::Upgrades t) { OnUpgrade(t); });
    FetchDetail();
    UpdateState();
    SetVisuals();
    isInitialized = true;
}

void UpgradePanelHandler::OnEnable() {
    // An enable that comes before Start is skipped, because Start does the first draw itself.
    if (isInitialized) UpdateState();
}

void UpgradePanelHandler::OnDestroy() {
    // The pulse loops without end, so it is killed here; the subscriptions capture this and must
    // not outlive the panel either.
    StopUpgradeButtonFlash();
    currencyUpdate_.Reset();
    upgrade_.Reset();
}

bool UpgradePanelHandler::CanAfford() {
    FetchDetail();
    // A type without an item counts as not affordable.
    return detail && UpgradePurchase::CanAfford(*detail);
}

// Nothing is redrawn here after a purchase; the panel changes when the currency or upgrade event
// comes in.
void UpgradePanelHandler::OnButtonTap() {
    // The purchase refuses what the player cannot pay and what lies beyond the last level sold.
    if (CanAfford()) UpgradePurchase::TryBuy(upgradeType);
}

void UpgradePanelHandler::OnUpgrade(UpgradeManager::Upgrades type) {
    FetchDetail();
    // The event's type is matched by number against the item's Setup.Id, so upgrades of other
    // types cause no redraw.
    if (detail && static_cast<int>(type) == detail->Setup.Id) UpdateState();
}

void UpgradePanelHandler::OnCurrencyUpdate(double) {
    // The amount passed in is ignored, since UpdateState asks CanAfford afresh.
    UpdateState();
}

// Looked up again on every refresh: the registry, not the panel, owns the item.
void UpgradePanelHandler::FetchDetail() {
    detail = UpgradeManager::ItemOf(upgradeType);
}

void UpgradePanelHandler::UpdateState() {
    FetchDetail();
    if (!detail) return;
    const int level = detail->CurrentLevel();
    const int maxLevel = detail->Setup.MaxLevel;
    const double price = detail->GetCurrentPrice();
    const bool notMaxed = !UpgradePurchase::IsMaxed(*detail);
    // A maxed item is inactive whatever the currency.
    const bool isActive = notMaxed && CanAfford();
    SetUpgradeButtonState(isActive);
    SetUpgradeCostText(isActive, static_cast<float>(price), !notMaxed);
    // Both texts show CurrentLevel plus 2: with CurrentLevel 3 and MaxLevel 10 they read "Level 5"
    // and "5/10".
    SetUpgradeLevelText(level + 2);
    SetUpgradeProgressText(level + 2, maxLevel);
}

void UpgradePanelHandler::SetVisuals() {
    if (!detail) return;
    if (upgradeNameText) upgradeNameText->text = detail->Setup.Name;
    if (upgradeImage) upgradeImage->sprite = detail->Setup.TabIcon;
}

void UpgradePanelHandler::SetUpgradeButtonState(bool isActive) {
    if (engine::ui::Image* image = ButtonImage())
        image->sprite = isActive ? upgradeButtonActiveSprite : upgradeButtonInactiveSprite;
    if (upgradeButton) upgradeButton->interactable = isActive;
    if (innerPanelButton) {
        innerPanelButton->interactable = isActive;
        if (auto* body = innerPanelButton->GetComponent<engine::ui::Image>())
            body->color = isActive ? innerPanelActiveColor : engine::Color::White();
    }
}

void UpgradePanelHandler::SetUpgradeCostText(bool isActive, float amount, bool isMaxed) {
    if (upgradeCostText)
        upgradeCostText->color = isActive ? upgradeButtonActiveColor : upgradeButtonInactiveColor;
    // Each level adds 5 points: CurrentLevel 0 gives "105%", 3 gives "120%".
    if (upgradeDetailText) upgradeDetailText->text = std::to_string(5 * detail->CurrentLevel() + 105) + "%";
    if (isMaxed) {
        // A running flash is left running: the cap is reached from an affordable state.
        if (upgradeCostText) upgradeCostText->text = "MAX";
        return;
    }
    // Currency changes can come in quick succession; without the flag each one would reset the
    // image to white and add another endless tween to it.
    if (isActive && !isUpgradeButtonFlashing) StartUpgradeButtonFlash();
    if (!isActive) StopUpgradeButtonFlash();
    if (upgradeCostText)
        upgradeCostText->text = std::string(isActive ? activeVeskIconKey : inactiveVeskIconKey) + " " +
                                VeskGames::VeskExtensionMethods::AbbrivateNum(amount);
}

void UpgradePanelHandler::SetUpgradeLevelText(int level) {
    if (upgradeLevelText) upgradeLevelText->text = "Level " + std::to_string(level);
}

void UpgradePanelHandler::SetUpgradeProgressText(int level, int maxLevel) {
    if (upgradeProgressText)
        upgradeProgressText->text = std::to_string(level) + "/" + std::to_string(maxLevel);
}

void UpgradePanelHandler::StartUpgradeButtonFlash() {
    isUpgradeButtonFlashing = true;
    engine::ui::Image* image = ButtonImage();
    if (!image) return;
    image->color = engine::Color::White();
    // The tween can outlast the image, so its callbacks hold a Ref and check it instead of using
    // the raw pointer.
    const engine::Ref<engine::ui::Image> ref(image);
    engine::Tween::ColorTo(
        image, [ref] { return ref ? ref->color : engine::Color::White(); },
        [ref](engine::Color c) {
            if (ref) ref->color = c;
        },
        upgradeButtonFlashingColor, FlashTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UpgradePanelHandler::StopUpgradeButtonFlash() {
    isUpgradeButtonFlashing = false;
    if (engine::ui::Image* image = ButtonImage()) engine::Tween::Kill(image, false);
}

engine::ui::Image* UpgradePanelHandler::ButtonImage() const {
    return upgradeButton ? upgradeButton->GetComponent<engine::ui::Image>() : nullptr;
}
