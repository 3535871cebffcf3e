// DoubleText: doubles as text in files, the same in every locale.
//
// Format (what Format writes):
//   - the shortest decimal text that parses back to exactly the same double (std::to_chars with
//     no format or precision), so 0.1 is "0.1", 25 is "25", 1e308 is "1e+308", 1e-05 is "1e-05";
//   - '.' as the decimal separator, no digit grouping, no leading '+', no blanks;
//   - fixed or scientific notation, whichever is shorter ("123456789.123", "1e+21"); scientific
//     notation writes 'e', the exponent's sign and at least two exponent digits;
//   - the sign of zero is kept ("-0"); the smallest denormal is "5e-324";
//   - infinities are "inf" and "-inf", NaN is "nan" or "-nan" (its payload is not kept).
//
// Accepted (what Parse reads):
//   - everything Format writes, and any other std::from_chars general-format text: fixed or
//     scientific, "12." and ".5", "inf", "infinity", "nan", "nan(...)" in any case;
//   - surrounding blanks (space, tab, CR, LF, VT, FF), which are ignored;
//   - a comma as the decimal separator, as older versions wrote in some locales ("12,5" is 12.5):
//     only when the text holds exactly one comma and no '.'; text with both, or with several
//     commas (digit grouping such as "1.234,5" or "1,234,567"), is rejected as ambiguous.
//   Rejected: empty or blank text, anything after the number ("1.5x", "1 2"), a leading '+',
//   hexadecimal ("0x10"), and values beyond the range of a double ("1e400", "1e-400").
#pragma once

#include <string>
#include <string_view>

namespace engine {

class DoubleText {
public:
    DoubleText() = delete;

    /// The shortest text that Parse turns back into exactly value.
    static std::string Format(double value);
    /// True, with out set to the number text spells, when all of text (blanks around it aside) is
    /// one number in the accepted format; false, with out unchanged, otherwise.
    static bool Parse(std::string_view text, double& out);
};

} // namespace engine
