// How numbers are shown to the player. The separators stand for the device's number format and
// default to '.' for decimals and ',' for thousands; a different format can be installed per runtime.
#pragma once

#include <string>

namespace VeskGames {

struct NumberFormat {
    std::string DecimalSeparator = ".";
    std::string GroupSeparator = ",";

    /// The format of the current runtime, or the defaults when no runtime is current.
    static const NumberFormat& Current();
    /// Installs `format` in the current runtime (there must be one).
    static void SetCurrent(const NumberFormat& format);

    /// Pattern "N<decimals>": thousands grouped, rounded half away from zero ("1,235", "-0.50").
    static std::string Grouped(double value, int decimals = 0);
    /// Pattern "0.00…": one integer digit at least and exactly `decimals` decimals, no grouping. The
    /// value is first cut to its significant digits (15 for double, 7 for float), so 1.005 shows as
    /// 1.01, then rounded half away from zero.
    static std::string Fixed(double value, int decimals);
    static std::string Fixed(float value, int decimals);
    /// Pattern "#": the whole number without grouping; empty when it rounds to zero.
    static std::string Whole(double value);
    static std::string Whole(float value);
};

} // namespace VeskGames
