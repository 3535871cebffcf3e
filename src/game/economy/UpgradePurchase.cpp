/*
 * Sells one upgrade level: checks first, then payment, then the raise.
 */
#include "game/economy/UpgradePurchase.h"

#include "framework/haptics/VeskHapticManager.h"
#include "game/flow/UserDataManager.h"

bool UpgradePurchase::CanAfford(UpgradeManager::Item& item) {
    return item.GetCurrentPrice() <= VeskGames::UserDataManager::Currency();
}

bool UpgradePurchase::IsMaxed(UpgradeManager::Item& item) {
    // With MaxLevel 20 the last sale raises stored level 17 to 18.
    return item.CurrentLevel() >= item.Setup.MaxLevel - 2;
}

bool UpgradePurchase::TryBuy(UpgradeManager::Upgrades type) {
    UpgradeManager::Item* item = UpgradeManager::ItemOf(type);
    if (!item || IsMaxed(*item) || !CanAfford(*item)) return false;
    // Must come before Upgrade: raising the level makes GetCurrentPrice return the following
    // level's price.
    VeskGames::UserDataManager::AddCurrency(-item->GetCurrentPrice(), VeskGames::CurrencySetType::Animated);
    UpgradeManager::Upgrade(type);
    VeskGames::Haptic::VeskHapticManager::Haptic(VeskGames::Haptic::HapticTypes::LightImpact);
    return true;
}
