// One item bought level by level over a setup T (an UpgradeableItemSetup). The level lives in the
// preference store under prefixForKey + Setup.SaveKey and is written on every change. The price
// of the next level and the powers of the current and next level are cached until the level
// changes; the max power is computed once for the item's life.
#pragma once

#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/FormulaHelper.h"
#include "game/flow/ProfileValueReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace VeskGames::Economy {

template <class T> class UpgradeableItem {
public:
    UpgradeableItem() = default;
    explicit UpgradeableItem(T setup) : Setup(std::move(setup)) {}
    virtual ~UpgradeableItem() = default;
    UpgradeableItem(const UpgradeableItem&) = default;
    UpgradeableItem& operator=(const UpgradeableItem&) = default;
    UpgradeableItem(UpgradeableItem&&) noexcept = default;
    UpgradeableItem& operator=(UpgradeableItem&&) noexcept = default;

    /// The level; the first read loads it from the store (DefaultLevel when missing).
    virtual int CurrentLevel() {
        if (!isLoaded) {
            SetCurrentLevel(StoredLevel());
            MarkLevelValuesStale();
            isLoaded = true;
        }
        return currentLevel;
    }
    /// Stores the level at once and makes the price and powers stale (not the max power).
    virtual void SetCurrentLevel(int value) {
        currentLevel = value;
        MarkLevelValuesStale();
        engine::PlayerPrefs::SetInt(LevelKey(), value);
    }
    /// Price of the next level × the general price multiplier.
    virtual double GetCurrentPrice() {
        const int level = CurrentLevel();
        if (isDirtyPrice) {
            currentPrice = Setup.IsPriceExponential
                               ? GetValue(Setup.PriceBaseValue, Setup.PriceMultiplier, level + 1)
                               : Setup.PriceBaseValue + Setup.PriceMultiplier * (level + 1);
            isDirtyPrice = false;
        }
        return currentPrice * generalPriceMultiplier;
    }
    /// Power of the current level × the general power multiplier; levels below 0 count as 0.
    virtual double GetCurrentPower() {
        const int level = std::max(CurrentLevel(), 0);
        if (isDirtyPower) {
            currentPower = PowerAt(level, 0);
            isDirtyPower = false;
        }
        return currentPower * generalPowerMultiplier;
    }
    /// Power one level higher × the general power multiplier.
    virtual double GetNextPower() {
        const int level = std::max(CurrentLevel(), 0) + 1;
        if (isDirtyNextPower) {
            nextPower = PowerAt(level, 1);
            isDirtyNextPower = false;
        }
        return nextPower * generalPowerMultiplier;
    }
    /// Linear power at MaxLevel, whatever IsPowerExponential says, without the general
    /// multiplier; computed on the first call and kept for the item's life.
    virtual double GetMaxPower() {
        if (isDirtyMaxPower) {
            maxPower = Setup.PowerBaseValue +
                       PowerStepFactor(0) * Setup.PowerIncreaseValue * std::max(Setup.MaxLevel, 0);
            isDirtyMaxPower = false;
        }
        return maxPower;
    }
    /// Sets the key prefix and general multipliers and loads the level, moving a level stored
    /// under the bare SaveKey (no prefix) to the prefixed key. The price and powers (not the max
    /// power) follow the loaded level.
    virtual void Init(const std::string& prefixKey, double priceMultiplier, double powerMultiplier) {
        prefixForKey = prefixKey;
        generalPriceMultiplier = priceMultiplier;
        generalPowerMultiplier = powerMultiplier;
        if (IsBlank(Setup.SaveKey) || !engine::PlayerPrefs::HasKey(Setup.SaveKey)) {
            currentLevel = StoredLevel();
        } else {
            const int unprefixed = engine::PlayerPrefs::GetInt(Setup.SaveKey, 0);
            engine::PlayerPrefs::DeleteKey(Setup.SaveKey);
            SetCurrentLevel(unprefixed);
        }
        MarkLevelValuesStale();
        isLoaded = true;
    }

    /// The stored level, checked: locked (-1) up to the last level; a value that is no level, or
    /// none, gives the default level (with one warning naming the key and the value).
    int StoredLevel() const {
        const int last = std::max(Setup.MaxLevel - 1, -1);
        return ProfileValueReader::Int(LevelKey(), std::clamp(Setup.DefaultLevel, -1, last), -1, last).value;
    }

    bool IsCompleted() { return CurrentLevel() >= Setup.MaxLevel - 1; }
    void MaxItem() { SetCurrentLevel(Setup.MaxLevel - 1); }
    void LockItem() { SetCurrentLevel(-1); }
    void IncreaseLevel(int increaseValue) { SetCurrentLevel(CurrentLevel() + increaseValue); }
    void ResetLevel() { SetCurrentLevel(Setup.DefaultLevel); }

    /// How many PowerMultiplierLevels thresholds levelModifier + CurrentLevel + 1 has reached.
    int GetTargetPowerMultiplierIndex(int levelModifier) {
        const int reached = levelModifier + CurrentLevel() + 1;
        const auto& thresholds = Setup.PowerMultiplierLevels;
        for (std::size_t i = 0; i < thresholds.size(); ++i)
            if (reached < thresholds[i]) return static_cast<int>(i);
        return static_cast<int>(thresholds.size());
    }

    /// Reloads the level from the store (no write); the price and powers follow the new level.
    void Reset() {
        currentLevel = StoredLevel();
        isLoaded = true;
        MarkLevelValuesStale();
    }

    T Setup;
    /// Free slot for the owner.
    int Index = 0;

protected:
    /// CalculateValue, but never less than level.
    double GetValue(double baseValue, double multiplier, int level) const {
        return std::max(FormulaHelper::CalculateValue(baseValue, multiplier, level),
                        static_cast<double>(level));
    }

    std::string prefixForKey;
    double generalPriceMultiplier = 1.0;
    double generalPowerMultiplier = 1.0;
    bool isLoaded = false;
    int currentLevel = 0;
    bool isDirtyMaxPower = true;
    bool isDirtyPower = true;
    bool isDirtyNextPower = true;
    bool isDirtyPrice = true;
    double maxPower = 0.0;
    double currentPower = 0.0;
    double nextPower = 0.0;
    double currentPrice = 0.0;

private:
    std::string LevelKey() const { return prefixForKey + Setup.SaveKey; }

    void MarkLevelValuesStale() {
        isDirtyPrice = true;
        isDirtyPower = true;
        isDirtyNextPower = true;
    }

    /// The doubling of the linear power step: 2^(thresholds passed), 1 without thresholds.
    int PowerStepFactor(int levelModifier) {
        if (Setup.PowerMultiplierLevels.empty()) return 1;
        const float index = static_cast<float>(GetTargetPowerMultiplierIndex(levelModifier));
        return static_cast<int>(std::pow(2.0f, index));
    }

    double PowerAt(int level, int levelModifier) {
        if (Setup.IsPowerExponential) return GetValue(Setup.PowerBaseValue, Setup.PowerIncreaseValue, level);
        return Setup.PowerBaseValue + PowerStepFactor(levelModifier) * Setup.PowerIncreaseValue * level;
    }

    static bool IsBlank(const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    }
};

} // namespace VeskGames::Economy
