/*
 * Computes growth curves for prices and powers from the arguments alone, with no stored state.
 */
#include "game/economy/FormulaHelper.h"

#include <cmath>

namespace VeskGames::Economy {

double FormulaHelper::CalculateValue(double baseValue, double multiplier, int level) {
    return std::ceil(CalculateValuePrecise(baseValue, multiplier, level));
}

double FormulaHelper::CalculateValuePrecise(double baseValue, double multiplier, int level) {
    return std::pow(multiplier, static_cast<double>(level)) * baseValue;
}

double FormulaHelper::CalculateLinearValue(double initialValue, int level, double multiplier) {
    return level * initialValue * multiplier;
}

double FormulaHelper::CalculateGaussSumValue(double initialValue, int level, double /*multiplier*/) {
    // Widening level to long long before multiplying keeps the product from overflowing int: level
    // 100000 gives 5000050000.
    const long long sum = static_cast<long long>(level) * (level + 1) / 2;
    return static_cast<double>(sum) * initialValue;
}

} // namespace VeskGames::Economy
