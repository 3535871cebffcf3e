// The three upgrades sold for currency and the multipliers gameplay reads from them.
// For now the multipliers are plain values of the runtime (1 until set with SetPower) and
// upgrading only announces the change.
#pragma once

#include "engine/Event.h"

namespace UpgradeManagerInternal {

enum class Upgrades {
    DiscSpeed = 0,
    CharacterSize = 1,
    CurrencyGain = 2,
};

} // namespace UpgradeManagerInternal

class UpgradeManager {
public:
    UpgradeManager() = delete;

    static engine::Event<>& OnDiscSpeedUpgrade();
    static engine::Event<>& OnCharacterSizeUpgrade();
    static engine::Event<>& OnCurrencyGainUpgrade();
    static engine::Event<UpgradeManagerInternal::Upgrades>& OnUpgrade();

    static float DiscSpeedMultiplier();
    static float CharacterSizeMultiplier();
    static float CurrencyGainMultiplier();

    static void Initialize() {}
    /// Announces one more level of the upgrade; any other value does nothing.
    static void Upgrade(UpgradeManagerInternal::Upgrades type);
    /// Sets the current power of an upgrade.
    static void SetPower(UpgradeManagerInternal::Upgrades type, double power);
};
