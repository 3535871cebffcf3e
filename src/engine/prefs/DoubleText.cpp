/*
 * Converts with the standard charconv functions, which ignore the locale; parsing first trims
 * blanks and rewrites a lone decimal comma, then demands that one number fills the rest.
 */
#include "engine/prefs/DoubleText.h"

#include <charconv>
#include <system_error>

namespace engine {

std::string DoubleText::Format(double value) {
    char buffer[64]; // the longest shortest-form double ("-2.2250738585072014e-308") is 24 chars
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}

bool DoubleText::Parse(std::string_view text, double& out) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return false;
    // A non-blank was found, so the last one exists too: " 7 " has first and last at 1, giving
    // length 1.
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);

    // Declared outside the if because text may view its buffer until the conversion is done.
    std::string decimalPoint; // the text with its decimal comma made a point, when it had one
    if (const auto comma = text.find(','); comma != std::string_view::npos) {
        if (text.find(',', comma + 1) != std::string_view::npos || text.find('.') != std::string_view::npos)
            return false;
        decimalPoint.assign(text);
        decimalPoint[comma] = '.';
        text = decimalPoint;
    }

    double value = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // "1.5x" converts without error but stops at the x, so the end check is what rejects it.
    if (ec != std::errc() || stop != end) return false;
    out = value;
    return true;
}

} // namespace engine
