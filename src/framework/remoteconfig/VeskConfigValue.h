// One remote-configuration value as text, read as the kind the caller needs. A value read as a
// number that is not one counts as absent: a warning is logged and the key's default is read
// instead (0 when that is no number either).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VeskGames::Framework {

class VeskConfigValue {
public:
    VeskConfigValue() = default;
    /// present: the key has a value; fallback: the key's default, read when text is no number.
    explicit VeskConfigValue(std::string text, bool present = true, std::optional<std::string> fallback = {})
        : text_(std::move(text)), present_(present), fallback_(std::move(fallback)) {}
    const std::string& StringValue() const { return text_; }
    std::int64_t LongValue() const;
    double DoubleValue() const;
    /// True when the whole text is 1, true, t, yes, y or on, in any case.
    bool BooleanValue() const;
    bool HasValue() const { return present_; }

private:
    template <class T> T Number() const;

    std::string text_;
    bool present_ = false;
    std::optional<std::string> fallback_;
};

} // namespace VeskGames::Framework
