// Price and power formulas of the economy, all in double precision.
#pragma once

namespace VeskGames::Economy {

struct FormulaHelper {
    /// ceil(multiplier^level × baseValue).
    static double CalculateValue(double baseValue, double multiplier, int level);
    /// multiplier^level × baseValue, not rounded.
    static double CalculateValuePrecise(double baseValue, double multiplier, int level);
    /// level × initialValue × multiplier.
    static double CalculateLinearValue(double initialValue, int level, double multiplier);
    /// (level × (level + 1) / 2, in integers) × initialValue; multiplier is unused.
    static double CalculateGaussSumValue(double initialValue, int level, double multiplier);
};

} // namespace VeskGames::Economy
