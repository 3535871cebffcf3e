// Tagged, levelled logging of the framework. Lines read "<local date-time> - VeskFramework/<tag>:
// <message>" and go to the engine's console. The level belongs to the current runtime and is
// ERROR until SetLogLevel is called.
#pragma once

#include <string>

namespace VeskGames::Framework {

enum class VeskLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

class VeskLog {
public:
    static constexpr const char* TAG = "VeskFramework";

    static void SetLogLevel(VeskLogLevel level);
    static VeskLogLevel GetLogLevel();
    /// Lines of the level are written; lets a caller skip building a line nobody reads.
    static bool Allows(VeskLogLevel level);
    /// Information line; written only at DEBUG.
    static void Log(const std::string& tag, const std::string& message);
    /// Warning line; written at WARNING and DEBUG.
    static void LogW(const std::string& tag, const std::string& message);
    /// Error line; always written.
    static void LogE(const std::string& tag, const std::string& message);

private:
    static std::string Format(const std::string& tag, const std::string& message);
};

} // namespace VeskGames::Framework
