/*
 * Fixes the wording of durations in the user interface, from two-unit text to a single unit and a
 * minutes and seconds form. Spans hold fractional seconds, and the formatters cut the fraction off
 * instead of rounding it. The final test covers the sign of the difference between a timestamp and
 * the current time.
 */
#include "framework/utils/VeskExtensionMethods.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using VeskGames::VeskExtensionMethods;
using Span = VeskExtensionMethods::TimeSpan;

TEST(TimeFormat, ShowsTheTwoLargestUnitsInShortAndLongWords) {
    // The second unit stays even when it is zero, as in "3d 0h". Smaller units are dropped, so
    // 23:59:59 shows no seconds.
    struct Case {
        Span span;
        const char* shortText;
        const char* longText;
    } cases[] = {
        {24h + 3h + 5min, "1d 3h", "1d 3hr"},
        {72h, "3d 0h", "3d 0hr"},
        {23h + 59min + 59s, "23h 59m", "23hr 59min"},
        {2h + 5min + 7s, "2h 5m", "2hr 5min"},
        {4min + 7s, "4m 7s", "4min 7sec"},
        {59s, "59s", "59sec"},
        {Span(59.9), "59s", "59sec"},
        {0s, "0s", "0sec"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VeskExtensionMethods::TimeFormat(c.span, true), c.shortText) << c.span.count();
        EXPECT_EQ(VeskExtensionMethods::TimeFormat(c.span, false), c.longText) << c.span.count();
    }
}

TEST(TimeFormat, SingleElementNamesTheLargestUnitWithItsPlural) {
    // Days, hours and minutes have a singular form, but seconds are plural even for 1. 36 hours is
    // cut to 1 day.
    struct Case {
        Span span;
        const char* text;
    } cases[] = {{36h, "1 day"},          {72h, "3 days"},    {90min, "1 hour"},
                 {2h + 59min, "2 hours"}, {1min, "1 minute"}, {5min + 30s, "5 minutes"},
                 {45s, "45 seconds"},     {1s, "1 seconds"},  {0s, "0 seconds"}};
    for (const auto& c : cases)
        EXPECT_EQ(VeskExtensionMethods::TimeFormatSingleElement(c.span), c.text) << c.text;
}

TEST(TimeFormat, SingleElementShortTakesTheFirstNonZeroPart) {
    struct Case {
        Span span;
        // Zero has no non-zero part to name, so it prints "0" without a unit.
        const char* text;
    } cases[] = {{48h + 5h, "2d"}, {24h, "1d"}, {5h + 1s, "5h"}, {3min, "3m"}, {9s, "9s"}, {0s, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(VeskExtensionMethods::TimeFormatSingleElementShort(c.span), c.text) << c.text;
}

TEST(TimeFormat, ColonFormUsesTotalMinutesAndUnpaddedSeconds) {
    // Hours are folded into the minutes: 2h gives 120. A span of 61.99 seconds is cut to 61, which
    // is 1:1.
    struct Case {
        Span span;
        const char* text;
    } cases[] = {{125min + 7s, "125:7"}, {2h, "120:0"}, {59s, "0:59"}, {0s, "0:0"}, {Span(61.99), "1:1"}};
    for (const auto& c : cases)
        EXPECT_EQ(VeskExtensionMethods::ShortTimeFormatColon(c.span), c.text) << c.text;
}

TEST(TimeFormat, TimeRemainingIsNowMinusTheTimestamp) {
    // A moment in the past gives a positive span, one in the future a negative one.
    auto then = VeskExtensionMethods::Clock::now() - 90s;
    Span elapsed = VeskExtensionMethods::TimeRemaining(then);
    EXPECT_GE(elapsed.count(), 90.0);
    // The wide upper bound leaves room for a slow test run while still catching a wrong unit.
    EXPECT_LT(elapsed.count(), 3600.0);
    EXPECT_LT(VeskExtensionMethods::TimeRemaining(VeskExtensionMethods::Clock::now() + 1h).count(), 0.0);
}
