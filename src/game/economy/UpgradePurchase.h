// Buying one level of a game upgrade: the price is paid from the player's currency, then the
// upgrade rises by one level. A purchase is refused while the player cannot pay or once the
// upgrade has reached the last level the shop sells (stored level MaxLevel - 2, shown as level
// MaxLevel: the shop counts levels from 1 at the stored level -1).
#pragma once

#include "game/economy/UpgradeManager.h"

class UpgradePurchase {
public:
    UpgradePurchase() = delete;

    /// The item's current price is at most the player's currency.
    static bool CanAfford(UpgradeManager::Item& item);
    /// The item has reached the last level the shop sells.
    static bool IsMaxed(UpgradeManager::Item& item);
    /// Pays the price (counted down on the currency panel), raises the upgrade by one level and
    /// asks for a light haptic pulse. Returns false, changing nothing, when the upgrade is unknown,
    /// maxed or not affordable.
    static bool TryBuy(UpgradeManager::Upgrades type);
};
