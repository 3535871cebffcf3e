#include "game/economy/UpgradeManager.h"

#include "engine/Runtime.h"

#include <array>

using UpgradeManagerInternal::Upgrades;

namespace {
struct UpgradeManagerState {
    engine::Event<> OnDiscSpeedUpgrade;
    engine::Event<> OnCharacterSizeUpgrade;
    engine::Event<> OnCurrencyGainUpgrade;
    engine::Event<Upgrades> OnUpgrade;
    std::array<double, 3> powers{1.0, 1.0, 1.0};
};

UpgradeManagerState& State() {
    return engine::Runtime::Current().Get<UpgradeManagerState>();
}

bool IsKnown(Upgrades type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 3;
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

float UpgradeManager::DiscSpeedMultiplier() {
    return static_cast<float>(State().powers[0]);
}
float UpgradeManager::CharacterSizeMultiplier() {
    return static_cast<float>(State().powers[1]);
}
float UpgradeManager::CurrencyGainMultiplier() {
    return static_cast<float>(State().powers[2]);
}

void UpgradeManager::Upgrade(Upgrades type) {
    if (!IsKnown(type)) return;
    OnUpgrade().Invoke(type);
    switch (type) {
    case Upgrades::DiscSpeed:
        OnDiscSpeedUpgrade().Invoke();
        break;
    case Upgrades::CharacterSize:
        OnCharacterSizeUpgrade().Invoke();
        break;
    case Upgrades::CurrencyGain:
        OnCurrencyGainUpgrade().Invoke();
        break;
    }
}

void UpgradeManager::SetPower(Upgrades type, double power) {
    if (IsKnown(type)) State().powers[static_cast<std::size_t>(type)] = power;
}
