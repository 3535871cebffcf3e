// The three upgrades the game sells for currency, over the items of the upgrade registry
// (VeskGames::Economy::Upgrade::UpgradeManager). Each multiplier is the item's current power at
// its stored level; each price is what the item's next level costs. The facade keeps no state of
// its own beyond its events: the levels live in the items and the preference store, and every
// call looks the item up in the registry again.
//
// When no scene holds a registry, one is made that survives scene loads and fills itself from the
// upgrade setups asset. When the registry has no item for an upgrade, an error is logged and a
// stand-in item over that upgrade's built-in setup (same save key) is used instead, so a call
// never fails.
//
// Upgrading checks neither the price, nor the currency, nor the level cap: the caller does that
// and pays first (UpgradePurchase does both).
#pragma once

#include "engine/Event.h"
#include "game/economy/UpgradeUserDetail.h"

namespace UpgradeManagerInternal {

/// The upgrades; each value is also the Id of its setup in the upgrade registry.
enum class Upgrades {
    DiscSpeed = 0,
    CharacterSize = 1,
    CurrencyGain = 2,
};

} // namespace UpgradeManagerInternal

class UpgradeManager {
public:
    using Upgrades = UpgradeManagerInternal::Upgrades;
    using Item = VeskGames::Economy::Upgrade::UpgradeUserDetail;

    UpgradeManager() = delete;

    static engine::Event<>& OnDiscSpeedUpgrade();
    static engine::Event<>& OnCharacterSizeUpgrade();
    static engine::Event<>& OnCurrencyGainUpgrade();
    /// Raised before the type's own event, after the new level is stored.
    static engine::Event<Upgrades>& OnUpgrade();

    /// The registry items with ids 0, 1 and 2.
    static Item& DiscSpeed();
    static Item& CharacterSize();
    static Item& CurrencyGain();
    /// The item of an upgrade; null for a value outside the three upgrades.
    static Item* ItemOf(Upgrades type);

    /// The items' current powers, narrowed to float.
    static float DiscSpeedMultiplier();
    static float CharacterSizeMultiplier();
    static float CurrencyGainMultiplier();

    /// The items' current prices, truncated toward zero.
    static int UpgradePriceDiscSpeed();
    static int UpgradePriceCharacterSize();
    static int UpgradePriceCurrencyGain();

    /// Loads the three items' stored levels (empty key prefix, general multipliers 1). Called once
    /// at start, before anything reads an upgrade.
    static void Initialize();
    /// Raises one level of the upgrade and announces it; any other value does nothing.
    static void Upgrade(Upgrades type);
    static void UpgradeDiscSpeed();
    static void UpgradeCharacterSize();
    static void UpgradeCurrencyGain();
};
