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

void WarnNotANumber(const std::string& text) {
    engine::Log::Warning("Remote config value '" + text + "' is not a number; using 0");
}
} // namespace

std::int64_t VeskConfigValue::LongValue() const {
    std::string t = Trimmed(text_);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        if (present_) WarnNotANumber(text_);
        return 0;
    }
    return v;
}

double VeskConfigValue::DoubleValue() const {
    std::string t = Trimmed(text_);
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        if (present_) WarnNotANumber(text_);
        return 0;
    }
    return v;
}

bool VeskConfigValue::BooleanValue() const {
    static const std::regex truePattern("^(1|true|t|yes|y|on)$", std::regex::icase);
    return std::regex_match(text_, truePattern);
}

} // namespace VeskGames::Framework
