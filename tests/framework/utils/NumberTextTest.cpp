/*
 * Fixes the exact text that numbers turn into: abbreviated amounts, whole numbers, ordinals,
 * currency symbols and fixed decimals. The rules depend on the argument type, so the same value
 * may print differently as an int, a float, a double or an unsigned 64-bit number. Decimal and
 * group separators are shared state held by NumberFormat; tests that change them do so inside a
 * runtime scope, whose end restores the defaults.
 */
#include "framework/utils/NumberFormat.h"
#include "framework/utils/VeskExtensionMethods.h"

#include "engine/Runtime.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using VeskGames::NumberFormat;
using VeskGames::VeskExtensionMethods;

// The suffix is chosen before rounding, which is why 999.6 becomes "1,000" and 999999 becomes
// "1000k" rather than moving up a step. Decimals shrink as the scaled number grows: 1.23k, 12.3k,
// 123k. Negative numbers are grouped but not abbreviated.
TEST(AbbrivateNum, DoubleKeepsThreeDigitsAndTheScaleSuffix) {
    struct Case {
        double num;
        const char* text;
    } cases[] = {
        {0, "0"},          {999, "999"},       {999.4, "999"},     {999.6, "1,000"}, {-1234567, "-1,234,567"},
        {1000, "1.00k"},   {1234, "1.23k"},    {1125, "1.13k"},    {12345, "12.3k"}, {123456, "123k"},
        {999999, "1000k"}, {1e6, "1.00m"},     {1e9, "1.00b"},     {1e12, "1.00t"},  {1e15, "1.00q"},
        {1e18, "1.00aa"},  {2.5e21, "2.50ab"}, {2.6e22, "26.0ab"},
    };
    for (auto c : cases)
        EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(c.num), c.text) << c.num;
}

TEST(AbbrivateNum, EveryPowerOfAThousandGetsItsOwnSuffix) {
    const auto& suffixes = VeskExtensionMethods::CURRENCY_ABBREVATIONS();
    // 10^306 is the largest power of a thousand that a double can hold, so p stops at 102.
    for (int p = 1; p <= 102; ++p) {
        // Parsing the text gives the double nearest to the power; repeated multiplication could
        // land just below it and select the previous suffix.
        double num = std::stod("1e" + std::to_string(3 * p));
        EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(num), "1.00" + suffixes[p - 1]) << num;
        // One step below the limit still belongs to the lower scale but rounds up to 1000 there.
        // Below the first limit there is no suffix, hence the grouped "1,000".
        std::string justBelow = p == 1 ? "1,000" : "1000" + suffixes[p - 2];
        EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(std::nextafter(num, 0.0)), justBelow) << num;
    }
}

TEST(AbbrivateNum, SuffixTableRunsFromThousandsThroughZz) {
    const auto& suffixes = VeskExtensionMethods::CURRENCY_ABBREVATIONS();
    // Five single letters plus 26 * 26 letter pairs make 681. "ba" therefore sits at 5 + 26 = 31
    // and "zz" at 5 + 675 = 680.
    ASSERT_EQ(suffixes.size(), 681u);
    EXPECT_EQ(suffixes[0], "k");
    EXPECT_EQ(suffixes[4], "q");
    EXPECT_EQ(suffixes[5], "aa");
    EXPECT_EQ(suffixes[6], "ab");
    EXPECT_EQ(suffixes[31], "ba");
    EXPECT_EQ(suffixes[680], "zz");
}

TEST(AbbrivateNum, IntegerFormsKeepTwoDecimalsOrTheDoubleRule) {
    // Unsigned 64-bit values follow the double rule with three digits, while int and float below
    // keep two decimals at each scale.
    EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(std::uint64_t{999}), "999");
    EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(std::uint64_t{12345}), "12.3k");
    EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(std::numeric_limits<std::uint64_t>::max()), "18.4aa");

    // 12345 / 1000 = 12.345 rounds half away from zero to 12.35. Negative ints come out plain,
    // without the group separators of the double form.
    struct Case {
        int num;
        const char* text;
    } ints[] = {{999, "999"},      {-5000, "-5000"},     {1000, "1.00k"},
                {12345, "12.35k"}, {999999, "1000.00k"}, {std::numeric_limits<int>::max(), "2.15b"}};
    for (auto c : ints)
        EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(c.num), c.text) << c.num;

    EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(12345.9f), "12.35k");
    // The fraction is cut off, not rounded; as a double the same amount would show "1,000".
    EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(999.9f), "999");
}

// Ties move away from zero, so 2.5 gives 3 and not the even 2. A small negative such as -0.2 gives
// "0" without a minus sign.
TEST(ToIntString, RoundsHalfAwayAndNeverLeavesTheTextEmpty) {
    struct Case {
        double num;
        const char* text;
    } cases[] = {{0, "0"},     {0.4, "0"},           {-0.2, "0"},
                 {0.5, "1"},   {2.5, "3"},           {99.6, "100"},
                 {-3.5, "-4"}, {1234567, "1234567"}, {1e20, "100000000000000000000"}};
    for (auto c : cases) {
        EXPECT_EQ(VeskExtensionMethods::ToIntString(c.num), c.text) << c.num;
        // 1e20 is not exact in single precision, so its float form would print other digits.
        // 1234567 is below 2^24 and converts exactly.
        if (c.num < 1e7) {
            EXPECT_EQ(VeskExtensionMethods::ToIntString(static_cast<float>(c.num)), c.text) << c.num;
        }
    }
    // A progress share times 100 in single precision still shows the intended whole percent.
    EXPECT_EQ(VeskExtensionMethods::ToIntString(0.57f * 100.0f), "57");
}

// The last two digits have to be looked at first: 111 ends in 1 but 111 % 100 is 11, so it takes
// "th". Negative numbers take "th" as well; in C++ -1 % 10 is -1, which matches none of 1, 2 and
// 3.
TEST(GetOrderText, TeensTakeThAndOtherwiseTheLastDigitDecides) {
    struct Case {
        int index;
        const char* text;
    } cases[] = {{0, "0th"},       {1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                 {11, "11th"},     {12, "12th"}, {13, "13th"},   {19, "19th"},   {21, "21st"},
                 {22, "22nd"},     {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"},
                 {1002, "1002nd"}, {-1, "-1th"}, {-3, "-3th"}};
    for (auto c : cases)
        EXPECT_EQ(VeskExtensionMethods::GetOrderText(c.index), c.text) << c.index;
}

// An unlisted code is returned as given, so a price still shows some currency text.
TEST(ToCurrencySymbol, KnownCodesIgnoreCaseAndUnknownCodesComeBack) {
    EXPECT_EQ(VeskExtensionMethods::ToCurrencySymbol("USD"), "$");
    EXPECT_EQ(VeskExtensionMethods::ToCurrencySymbol("eur"), "€");
    EXPECT_EQ(VeskExtensionMethods::ToCurrencySymbol("Gbp"), "£");
    EXPECT_EQ(VeskExtensionMethods::ToCurrencySymbol("JPY"), "¥");
    EXPECT_EQ(VeskExtensionMethods::ToCurrencySymbol("xyz"), "xyz");
    EXPECT_EQ(VeskExtensionMethods::ToCurrencySymbol(""), "");
}

TEST(NumberFormat, FixedCutsToSignificantDigitsBeforeRounding) {
    EXPECT_EQ(NumberFormat::Fixed(1.005, 2), "1.01"); // 1.00499999… in binary
    EXPECT_EQ(NumberFormat::Fixed(0.125, 2), "0.13"); // exact tie goes away from zero
    EXPECT_EQ(NumberFormat::Fixed(-0.125, 2), "-0.13");
    EXPECT_EQ(NumberFormat::Fixed(-0.001, 2), "0.00"); // no negative zero
    EXPECT_EQ(NumberFormat::Fixed(999.999, 2), "1000.00");
    EXPECT_EQ(NumberFormat::Fixed(2.4999999f, 0), "3"); // 2.500000 at float precision
    // A double keeps more digits than a float before rounding, so the trailing nines survive and
    // the value stays below the tie.
    EXPECT_EQ(NumberFormat::Fixed(2.4999999, 0), "2");
    EXPECT_EQ(NumberFormat::Grouped(1234.5, 2), "1,234.50");
    // Zero gives empty text here; ToIntString turns the same value into "0".
    EXPECT_EQ(NumberFormat::Whole(0.0), "");
    EXPECT_EQ(NumberFormat::Grouped(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(NumberFormat, InstalledSeparatorsApplyToEveryNumberText) {
    engine::RuntimeScope runtime;
    // The decimal separator comes first, the group separator second. The scope above must already
    // exist, so that its end undoes this setting before other tests run.
    NumberFormat::SetCurrent({",", "."});
    EXPECT_EQ(NumberFormat::Grouped(1234567.891, 2), "1.234.567,89");
    EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(123456.0), "123k");
    EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(1234.0), "1,23k");
    EXPECT_EQ(VeskExtensionMethods::AbbrivateNum(12345), "12,35k");
}

// The inner block ends the runtime before the checks, which then see the default separators again.
TEST(NumberFormat, DefaultsReturnWhenTheRuntimeEnds) {
    {
        engine::RuntimeScope runtime;
        NumberFormat::SetCurrent({",", " "});
    }
    EXPECT_EQ(NumberFormat::Current().DecimalSeparator, ".");
    EXPECT_EQ(NumberFormat::Grouped(1234.0), "1,234");
}
