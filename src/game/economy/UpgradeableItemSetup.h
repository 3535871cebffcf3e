// The constants of anything bought level by level (a data asset): default and maximum level, the
// price and power formulas and the preference key of the level.
#pragma once

#include <string>
#include <vector>

namespace VeskGames::Economy {

/// A level lock: editable data that no code reads.
struct BlockUpgradeDetails {
    int BlockObjectLevel = 0;
    int RequiredUserLevel = 0;
    bool operator==(const BlockUpgradeDetails&) const = default;
};

/// Editable economy data that no code reads.
struct EconomyDetail {
    float BaseValue = 0.0f;
    double Multiplier = 0.0;
};

struct UpgradeableItemSetup {
    /// Level of a player who never bought the item.
    int DefaultLevel = -1;
    /// Preference key of the level, after the item's key prefix.
    std::string SaveKey;
    /// Level cap of IsCompleted, MaxItem and GetMaxPower.
    int MaxLevel = 10;
    double PriceBaseValue = 100.0;
    /// Growth factor (exponential price) or step (linear price).
    double PriceMultiplier = 1.1;
    /// Power at level 0.
    double PowerBaseValue = 100.0;
    /// Growth factor (exponential power) or step (linear power).
    double PowerIncreaseValue = 100.0;
    bool IsPowerExponential = false;
    bool IsPriceExponential = true;
    /// Ascending level thresholds; each one passed doubles the linear power step.
    std::vector<int> PowerMultiplierLevels;
    std::vector<::VeskGames::Economy::BlockUpgradeDetails> BlockUpgradeDetails;
    /// Display format of the value.
    std::string TextFormat = "{0}";
};

} // namespace VeskGames::Economy
