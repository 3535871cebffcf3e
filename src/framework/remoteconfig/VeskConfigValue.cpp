/*
 * Reads a configuration text as a number or a truth value. Numeric reads try the text, then the
 * fallback, then settle on zero, while the boolean read looks at the text alone.
 */
#include "framework/remoteconfig/VeskConfigValue.h"

#include "engine/Log.h"

#include <charconv>
#include <regex>

namespace VeskGames::Framework {
namespace {
std::string Trimmed(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

/// The whole text as a number (blanks around it allowed); none otherwise.
template <class T> std::optional<T> Parse(const std::string& text) {
    std::string t = Trimmed(text);
    T v{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character it cannot use, so the end must be checked: "12abc"
    // gives none, and so does "1.5" read as an integer, which stops at the dot.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}
} // namespace

template <class T> T VeskConfigValue::Number() const {
    if (std::optional<T> v = Parse<T>(text_)) return *v;
    std::optional<T> fallback = fallback_ ? Parse<T>(*fallback_) : std::nullopt;
    // An absent value takes the fallback without a warning.
    if (present_)
        engine::Log::Warning("Remote config value '" + text_ + "' is not a number; using " +
                             (fallback ? "the default " + *fallback_ : std::string("0")));
    return fallback.value_or(T{});
}

std::int64_t VeskConfigValue::LongValue() const {
    return Number<std::int64_t>();
}

double VeskConfigValue::DoubleValue() const {
    return Number<double>();
}

bool VeskConfigValue::BooleanValue() const {
    static const std::regex truePattern("^(1|true|t|yes|y|on)$", std::regex::icase);
    return std::regex_match(text_, truePattern);
}

} // namespace VeskGames::Framework
