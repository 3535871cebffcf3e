// One remote-configuration value as text, read as the kind the caller needs.
#pragma once

#include <cstdint>
#include <string>

namespace VeskGames::Framework {

class VeskConfigValue {
public:
    VeskConfigValue() = default;
    explicit VeskConfigValue(std::string text, bool present = true)
        : text_(std::move(text)), present_(present) {}
    const std::string& StringValue() const { return text_; }
    /// The value as a whole number; 0 (with a warning) when it is not one.
    std::int64_t LongValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    bool HasValue() const { return present_; }

private:
    std::string text_;
    bool present_ = false;
};

} // namespace VeskGames::Framework
