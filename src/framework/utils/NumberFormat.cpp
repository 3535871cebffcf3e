/*
 * Turns floating-point numbers into display text by working on decimal digit strings instead of
 * doing arithmetic on the value. The magnitude is split into whole and fraction digits,
 * RoundHalfAway rounds them, and the sign and separators are added last. Grouped rounds the exact
 * binary value, while Fixed and Whole first cut it to its significant digits. The separators are
 * looked up through Current as they are needed, so a newly installed format applies to later
 * calls.
 */
#include "framework/utils/NumberFormat.h"

#include "engine/Runtime.h"

#include <cmath>
#include <fmt/format.h>

namespace VeskGames {
namespace {

// The double nearest to 1.005 lies slightly below it. At 15 digits it reads 1.00500000000000 and
// Fixed shows 1.01 for two decimals, whereas Grouped sees 1.00499... and shows 1.00.
constexpr int DoubleSignificantDigits = 15;
constexpr int FloatSignificantDigits = 7;
// Exact fraction digits kept past the rounding position; a double never has this many nines in a
// row right after it, so the digit that decides the rounding is exact.
constexpr int GuardDigits = 20;

/// A non-negative decimal number as digit strings.
struct Digits {
    // Holds at least one digit; the fraction may be empty. The sign is kept apart and comes from
    // the original value.
    std::string whole;
    std::string fraction;
};

Digits SplitFixed(const std::string& text) {
    auto dot = text.find('.');
    if (dot == std::string::npos) return {text, ""};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

Digits ExactDigits(double magnitude, int decimals) {
    return SplitFixed(fmt::format("{:.{}f}", magnitude, decimals + GuardDigits));
}

/// The magnitude cut to `significant` digits, written out without an exponent.
Digits SignificantDigits(double magnitude, int significant) {
    // One digit stands before the point, hence the minus one. For 1234.5 at 7 digits the text is
    // 1.234500e+03, so the mantissa becomes 1234500 and the exponent 3.
    std::string sci = fmt::format("{:.{}e}", magnitude, significant - 1);
    auto e = sci.find('e');
    std::string mantissa = sci.substr(0, 1) + sci.substr(2, e - 2);
    int exponent = std::stoi(sci.substr(e + 1));
    // 0.05 has exponent -2, so one zero goes in front of the mantissa: fraction 05000000 at 7
    // digits.
    if (exponent < 0) return {"0", std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa};
    auto wholeLength = static_cast<size_t>(exponent) + 1;
    // Large values have fewer known digits than whole places, so the rest is filled with zeros.
    if (mantissa.size() <= wholeLength)
        return {mantissa + std::string(wholeLength - mantissa.size(), '0'), ""};
    // In the 1234.5 example the first four digits are the whole part and 500 is the fraction.
    return {mantissa.substr(0, wholeLength), mantissa.substr(wholeLength)};
}

// Adds one to the last digit and carries through nines: 199 becomes 200, and 999 grows to 1000.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

/// Rounds half away from zero to `decimals` fraction digits.
Digits RoundHalfAway(Digits d, int decimals) {
    // A negative count would turn into a huge size here, so callers pass 0 or more.
    auto keep = static_cast<size_t>(decimals);
    // The first dropped digit alone decides, since an exact half also goes up in magnitude.
    bool roundUp = d.fraction.size() > keep && d.fraction[keep] >= '5';
    d.fraction.resize(keep, '0');
    if (roundUp) {
        // Joining both parts lets a carry cross the point: 9.996 at two decimals becomes 999, then
        // 1000, split again into 10 and 00.
        std::string all = d.whole + d.fraction;
        Increment(all);
        d.whole = all.substr(0, all.size() - keep);
        d.fraction = all.substr(all.size() - keep);
    }
    // IsZero compares the whole part with a single 0, so leading zeros must go.
    auto firstNonZero = d.whole.find_first_not_of('0');
    d.whole = firstNonZero == std::string::npos ? "0" : d.whole.substr(firstNonZero);
    return d;
}

bool IsZero(const Digits& d) {
    return d.whole == "0" && d.fraction.find_first_not_of('0') == std::string::npos;
}

std::string GroupThousands(const std::string& whole, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // Counts from the right: 1234567 gets separators before the 2 and the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
        out += whole[i];
    }
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string Sign(double value, const Digits& rounded) {
    // The sign is judged after rounding, so -0.004 at two decimals shows as 0.00 without a minus.
    return value < 0 && !IsZero(rounded) ? "-" : "";
}

std::string WithFraction(std::string text, const Digits& d) {
    if (!d.fraction.empty()) text += NumberFormat::Current().DecimalSeparator + d.fraction;
    return text;
}

std::string FixedWithPrecision(double value, int decimals, int significant) {
    if (!std::isfinite(value)) return NonFinite(value);
    Digits d = RoundHalfAway(SignificantDigits(std::fabs(value), significant), decimals);
    return WithFraction(Sign(value, d) + d.whole, d);
}

std::string WholeWithPrecision(double value, int significant) {
    if (!std::isfinite(value)) return NonFinite(value);
    Digits d = RoundHalfAway(SignificantDigits(std::fabs(value), significant), 0);
    return IsZero(d) ? "" : Sign(value, d) + d.whole;
}

} // namespace

const NumberFormat& NumberFormat::Current() {
    // Static, so the returned reference stays valid after the call.
    static const NumberFormat defaults;
    auto* runtime = engine::Runtime::CurrentOrNull();
    if (runtime == nullptr) return defaults;
    const NumberFormat* installed = runtime->Find<NumberFormat>();
    return installed != nullptr ? *installed : defaults;
}

void NumberFormat::SetCurrent(const NumberFormat& format) {
    engine::Runtime::Current().Emplace<NumberFormat>(format);
}

std::string NumberFormat::Grouped(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::max(0, decimals);
    Digits d = RoundHalfAway(ExactDigits(std::fabs(value), decimals), decimals);
    return WithFraction(Sign(value, d) + GroupThousands(d.whole, Current().GroupSeparator), d);
}

std::string NumberFormat::Fixed(double value, int decimals) {
    return FixedWithPrecision(value, std::max(0, decimals), DoubleSignificantDigits);
}

std::string NumberFormat::Fixed(float value, int decimals) {
    // Widening 0.1f to double exposes 0.10000000149...; cutting to 7 digits removes that tail
    // before rounding.
    return FixedWithPrecision(value, std::max(0, decimals), FloatSignificantDigits);
}

std::string NumberFormat::Whole(double value) {
    return WholeWithPrecision(value, DoubleSignificantDigits);
}

std::string NumberFormat::Whole(float value) {
    return WholeWithPrecision(value, FloatSignificantDigits);
}

} // namespace VeskGames
