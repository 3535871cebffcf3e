/*
 * Checks which log calls get through at each level and how a written line is built. Both tests
 * open a runtime and a log capture first, so the level starts unset and only their own lines are
 * seen. Levels are compared through a table, the line's form through a pattern and its parsed
 * time.
 */
#include "framework/core/VeskLog.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <iomanip>
#include <optional>
#include <regex>
#include <sstream>

using VeskGames::Framework::VeskLog;
using VeskGames::Framework::VeskLogLevel;

namespace {
struct LevelCase {
    std::optional<VeskLogLevel> level; // none: never set
    bool info, warning, error;
};

// A level that was never set behaves like ERROR: only errors are written.
const LevelCase kLevelCases[] = {
    {std::nullopt, false, false, true},
    {VeskLogLevel::ERROR, false, false, true},
    {VeskLogLevel::WARNING, false, true, true},
    {VeskLogLevel::DEBUG, true, true, true},
};

// Compares just the end of the line, because date, time and tag come before the message.
bool Wrote(const engine::LogCapture& log, engine::LogType type, const std::string& message) {
    for (const auto& e : log.Entries())
        if (e.type == type && e.message.ends_with(message)) return true;
    return false;
}
} // namespace

TEST(VeskLogTest, EachLevelWritesOnlyTheLinesItAllows) {
    for (const LevelCase& c : kLevelCases) {
        // A new runtime for each case keeps the level of the previous one from carrying over.
        engine::RuntimeScope rt;
        engine::LogCapture log;
        if (c.level) VeskLog::SetLogLevel(*c.level);
        VeskLog::Log("Tag", "info");
        VeskLog::LogW("Tag", "warning");
        VeskLog::LogE("Tag", "error");
        int level = c.level ? static_cast<int>(*c.level) : -1;
        SCOPED_TRACE(level);
        EXPECT_EQ(Wrote(log, engine::LogType::Info, "info"), c.info);
        EXPECT_EQ(Wrote(log, engine::LogType::Warning, "warning"), c.warning);
        EXPECT_EQ(Wrote(log, engine::LogType::Error, "error"), c.error);
        // The flags add up to the number of lines allowed, 0 + 1 + 1 = 2 for WARNING, so an extra
        // line fails as well.
        EXPECT_EQ(log.Entries().size(), static_cast<std::size_t>(c.info + c.warning + c.error));
    }
}

TEST(VeskLogTest, LineIsLocalDateTimeThenFrameworkTagAndMessage) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    // An error is used because it is written even when no level is set.
    VeskLog::LogE("Pool", "no copy left: a/b");
    ASSERT_EQ(log.Entries().size(), 1u);
    std::smatch m;
    const std::string& line = log.Entries()[0].message;
    ASSERT_TRUE(std::regex_match(line, m, std::regex("(.+) - VeskFramework/Pool: no copy left: a/b")))
        << line;

    std::tm parsed{};
    std::istringstream in(m[1].str());
    in >> std::get_time(&parsed, "%x %X");
    ASSERT_FALSE(in.fail()) << m[1].str();
    // Lets mktime work out whether daylight saving applies. With the 0 from above, the age could
    // be an hour off in summer.
    parsed.tm_isdst = -1;
    double ageSeconds = std::difftime(std::time(nullptr), std::mktime(&parsed));
    EXPECT_GE(ageSeconds, 0);
    // Times are in whole seconds; the margin of 5 allows for a slow run.
    EXPECT_LE(ageSeconds, 5);
}
