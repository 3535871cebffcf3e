/*
 * Checks the text form of doubles from both ends: what Format writes, what Parse accepts, and that
 * a value sent through Format and back through Parse returns bit for bit. Tables hold the known
 * spellings, random bit patterns cover the rest of the range, and rejected texts must leave the
 * caller's variable untouched. The last test swaps the global locale for one with a decimal comma,
 * so it has to put the old one back before it ends.
 */
#include "engine/prefs/DoubleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

using namespace engine;
using namespace std::string_literals;

namespace {

// Comparing bits is stricter than ==, which takes 0.0 and -0.0 for equal and would miss a lost
// sign.
std::uint64_t Bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

TEST(DoubleText, FormatsTheShortestTextThatRoundTrips) {
    using L = std::numeric_limits<double>;
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1e-300, "1e-300"},
        {0.1, "0.1"},
        {1e308, "1e+308"},
        {123456789.123, "123456789.123"},
        {25.0, "25"},
        {-12.5, "-12.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {L::denorm_min(), "5e-324"},
        {2.2250738585072009e-308, "2.225073858507201e-308"}, // the largest denormal
        {1e-310, "1e-310"},
        {L::min(), "2.2250738585072014e-308"},
        {L::max(), "1.7976931348623157e+308"},
        {1e21, "1e+21"},
        {1e-5, "1e-05"},
        {9007199254740993.0, "9007199254740992"}, // not a double: the nearest one
        {L::infinity(), "inf"},
        {-L::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = DoubleText::Format(c.value);
        EXPECT_EQ(text, c.text);
        // Starts at a number that is not in the table, so a Parse that returned true without
        // writing its output would be caught.
        double back = 12345.0;
        ASSERT_TRUE(DoubleText::Parse(text, back));
        EXPECT_EQ(Bits(back), Bits(c.value));
    }
    // NaN stays out of the table because it carries a sign and payload that its text need not
    // keep. Only its being a NaN is checked.
    double nan = 0.0;
    ASSERT_TRUE(DoubleText::Parse(DoubleText::Format(L::quiet_NaN()), nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(DoubleText, RandomBitPatternsRoundTripExactly) {
    // The fixed seed makes the sequence the same on each run, so a failure can be repeated.
    std::mt19937_64 rng(20261223);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(rng());
        // Patterns with all exponent bits set and a nonzero fraction are NaNs, which have no exact
        // round trip to check.
        if (std::isnan(value)) continue;
        const std::string text = DoubleText::Format(value);
        double back = 0.0;
        ASSERT_TRUE(DoubleText::Parse(text, back)) << text;
        ASSERT_EQ(Bits(back), Bits(value)) << text;
        // The longest text has a sign, 17 digits with a point, and a three-digit exponent:
        // "-1.7976931348623157e+308" is 1 + 18 + 5 = 24 characters.
        ASSERT_LE(text.size(), 24u) << text;
    }
}

TEST(DoubleText, ParsesItsFormatOtherSpellingsAndCommaDecimals) {
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"12.5", 12.5},
        {"12,5", 12.5}, // written by an older version in a comma locale
        {"-12,5", -12.5},
        {"0,1", 0.1},
        {",5", 0.5},
        {"1,5e3", 1500.0},
        {"  42 \t\r\n", 42.0}, // blanks around
        {"\v7\f", 7.0},
        {"1e+308", 1e308},
        {"1E-300", 1e-300},
        {"12.", 12.0},
        {".5", 0.5},
        {"007", 7.0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"INF", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
        {"0.1000000000000000055511151231257827", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double out = -999.0;
        ASSERT_TRUE(DoubleText::Parse(c.text, out));
        EXPECT_EQ(Bits(out), Bits(c.value));
    }
    // Negative zero needs the sign test as well, since z == 0.0 holds for both zeros.
    double z = 1.0;
    ASSERT_TRUE(DoubleText::Parse(" -0 ", z));
    EXPECT_TRUE(z == 0.0 && std::signbit(z));
    double nan = 0.0;
    ASSERT_TRUE(DoubleText::Parse("nan", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(DoubleText, RejectsBadTextAndLeavesTheOutputAlone) {
    // The elements are std::string rather than const char* so that the entries with an embedded
    // NUL keep their full length. "\0"s and "1"s are separate literals because "\01" would be read
    // as one octal escape.
    const std::string bad[] = {
        "",
        " ",
        "\t\n",
        "abc",
        "1.5x",
        "x1.5",
        "1 2",
        "1..2",
        "--1",
        "+1",
        "- 1",
        "1e",
        "e5",
        ".",
        ",",
        "-",
        "1,2,3",   // several commas: digit grouping, ambiguous
        "1.234,5", // grouping and a comma decimal
        "1,234.5", // grouping and a point decimal
        "1,5,",    //
        "0x10",    // hexadecimal
        "1e400",   // beyond a double
        "-1e400",  //
        "1e-400",  // below the smallest denormal
        "nan x",   //
        "1\0"s,    // an embedded NUL is not a blank
        "\0"s
        "1"s,       //
        "１２",     // full-width digits
        "12.5 ; 3", //
    };
    for (const auto& text : bad) {
        double out = 77.0;
        EXPECT_FALSE(DoubleText::Parse(text, out)) << "\"" << text << "\"";
        EXPECT_EQ(out, 77.0) << "\"" << text << "\"";
    }
}

TEST(DoubleText, IgnoresTheLocale) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return ""; }
    };
    // The locale takes ownership of the new facet and deletes it with its last user. A stream
    // picks up the global locale when it is constructed, so this has to come before localeText.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::ostringstream localeText; // what a stream-based older version wrote in such a locale
    localeText << 12.5;
    const std::string formatted = DoubleText::Format(12.5);
    double parsed = 0.0;
    // In this locale the point is the thousands separator, so a parser that followed the locale
    // could not read 0.25 here.
    const bool ok = DoubleText::Parse("0.25", parsed);
    double old = 0.0;
    const bool oldOk = DoubleText::Parse(localeText.str(), old);
    // The results wait in locals so that the checks, and the tests that follow, run under the
    // previous locale again.
    std::locale::global(previous);

    EXPECT_EQ(localeText.str(), "12,5"); // the locale was in force
    EXPECT_EQ(formatted, "12.5");
    EXPECT_TRUE(ok);
    EXPECT_EQ(parsed, 0.25);
    EXPECT_TRUE(oldOk);
    EXPECT_EQ(old, 12.5);
}

} // namespace
