#include "game/economy/UpgradeManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "game/economy/UpgradeSetups.h"
#include "game/economy/upgrade/UpgradeManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

using UpgradeManagerInternal::Upgrades;
using Registry = VeskGames::Economy::Upgrade::UpgradeManager;

namespace {
// IsKnown takes this array's size as its upper bound, so the enum values must run from 0 without
// gaps, and standIns needs as many slots.
constexpr std::array<Upgrades, 3> AllUpgrades{Upgrades::DiscSpeed, Upgrades::CharacterSize,
                                              Upgrades::CurrencyGain};

struct UpgradeManagerState {
    engine::Event<> OnDiscSpeedUpgrade;
    engine::Event<> OnCharacterSizeUpgrade;
    engine::Event<> OnCurrencyGainUpgrade;
    engine::Event<Upgrades> OnUpgrade;
    /// Items used in place of ones the registry lacks; created on first need, never moved.
    std::array<std::unique_ptr<UpgradeManager::Item>, 3> standIns;
};

UpgradeManagerState& State() {
    return engine::Runtime::Current().Get<UpgradeManagerState>();
}

// Compares the underlying number, so a value cast from -1 or 3 is refused before it can index
// standIns.
bool IsKnown(Upgrades type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(AllUpgrades.size());
}

/// The registry of the loaded scenes, or a new one that survives scene loads.
Registry& RegistryInstance() {
    if (Registry* found = Registry::Instance()) return *found;
    engine::Log::Info("UpgradeManager: no scene holds an upgrade registry; making one from " +
                      UpgradeSetups::AssetPath());
    auto* go = engine::GameObject::Create("UpgradeRegistry", &engine::SceneManager::DontDestroyOnLoadScene());
    go->AddComponent<Registry>();
    // The dereference relies on the new component being the registry's Instance by the time
    // AddComponent returns.
    return *Registry::Instance();
}

// Needs a known type, since its value is the array index. The error is logged when the slot is
// first filled; later calls return the same item, so its loaded level and cached prices persist.
UpgradeManager::Item& StandIn(Upgrades type) {
    auto& slot = State().standIns[static_cast<std::size_t>(type)];
    if (!slot) {
        const int id = static_cast<int>(type);
        engine::Log::Error("UpgradeManager: the upgrade registry has no upgrade with id " +
                           std::to_string(id) + "; using its built-in setup");
        // Defaults returns a fresh vector that lives until the loop ends, so the matching setup
        // can be moved out of it. The final dereference depends on Defaults holding a setup for
        // each enum value.
        for (auto& setup : UpgradeSetups::Defaults())
            if (setup.Id == id) slot = std::make_unique<UpgradeManager::Item>(std::move(setup));
    }
    return *slot;
}

/// The registry's item for a known upgrade, looked up on every call.
UpgradeManager::Item& Lookup(Upgrades type) {
    if (auto* item = RegistryInstance().GetUpgradeWithId(static_cast<int>(type))) return *item;
    return StandIn(type);
}

// Values other than the first two end at the currency gain event, which also gives the function a
// return on all paths; Upgrade therefore checks the type beforehand.
engine::Event<>& OwnEvent(Upgrades type) {
    switch (type) {
    case Upgrades::DiscSpeed:
        return UpgradeManager::OnDiscSpeedUpgrade();
    case Upgrades::CharacterSize:
        return UpgradeManager::OnCharacterSizeUpgrade();
    case Upgrades::CurrencyGain:
        break;
    }
    return UpgradeManager::OnCurrencyGainUpgrade();
}

// Stored levels -1 and 0 both give the base power. With a linear setup of base 1, step 0.05 and no
// thresholds, level 4 gives 1 + 0.05 × 4 = 1.2.
float PowerOf(Upgrades type) {
    return static_cast<float>(Lookup(type).GetCurrentPower());
}

/// The price truncated toward zero; a price beyond the int range reads as the nearest end of it
/// rather than overflowing.
int PriceOf(Upgrades type) {
    const double price = std::trunc(Lookup(type).GetCurrentPrice());
    // NaN must be caught before the clamp, which would let it through, and converting NaN to int
    // is undefined.
    if (std::isnan(price)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping happens in double, before the cast: 3000000000.0 becomes 2147483647.
    return static_cast<int>(std::clamp(price, lowest, highest));
}
} // namespace

engine::Event<>& UpgradeManager::OnDiscSpeedUpgrade() {
    return State().OnDiscSpeedUpgrade;
}
engine::Event<>& UpgradeManager::OnCharacterSizeUpgrade() {
    return State().OnCharacterSizeUpgrade;
}
engine::Event<>& UpgradeManager::OnCurrencyGainUpgrade() {
    return State().OnCurrencyGainUpgrade;
}
engine::Event<Upgrades>& UpgradeManager::OnUpgrade() {
    return State().OnUpgrade;
}

UpgradeManager::Item& UpgradeManager::DiscSpeed() {
    return Lookup(Upgrades::DiscSpeed);
}
UpgradeManager::Item& UpgradeManager::CharacterSize() {
    return Lookup(Upgrades::CharacterSize);
}
UpgradeManager::Item& UpgradeManager::CurrencyGain() {
    return Lookup(Upgrades::CurrencyGain);
}
UpgradeManager::Item* UpgradeManager::ItemOf(Upgrades type) {
    return IsKnown(type) ? &Lookup(type) : nullptr;
}

float UpgradeManager::DiscSpeedMultiplier() {
    return PowerOf(Upgrades::DiscSpeed);
}
float UpgradeManager::CharacterSizeMultiplier() {
    return PowerOf(Upgrades::CharacterSize);
}
float UpgradeManager::CurrencyGainMultiplier() {
    return PowerOf(Upgrades::CurrencyGain);
}

int UpgradeManager::UpgradePriceDiscSpeed() {
    return PriceOf(Upgrades::DiscSpeed);
}
int UpgradeManager::UpgradePriceCharacterSize() {
    return PriceOf(Upgrades::CharacterSize);
}
int UpgradeManager::UpgradePriceCurrencyGain() {
    return PriceOf(Upgrades::CurrencyGain);
}

void UpgradeManager::Initialize() {
    // With an empty prefix the bare save key is also the level key, so Init on an existing level
    // deletes the key and writes the same level straight back.
    for (Upgrades type : AllUpgrades)
        Lookup(type).Init("", 1.0, 1.0);
}

void UpgradeManager::Upgrade(Upgrades type) {
    if (!IsKnown(type)) return;
    // This also marks the cached price and powers stale, so handlers that read them during the
    // events below get the values of the new level.
    Lookup(type).IncreaseLevel(1);
    OnUpgrade().Invoke(type);
    OwnEvent(type).Invoke();
}

void UpgradeManager::UpgradeDiscSpeed() {
    Upgrade(Upgrades::DiscSpeed);
}
void UpgradeManager::UpgradeCharacterSize() {
    Upgrade(Upgrades::CharacterSize);
}
void UpgradeManager::UpgradeCurrencyGain() {
    Upgrade(Upgrades::CurrencyGain);
}
