/*
 * Checks the arithmetic of FormulaHelper and then the item built on it, which turns a level into a
 * price and a power. An item loads its level from PlayerPrefs and caches it along with the price
 * and powers derived from it. Setting a level writes the store and recomputes, while a value
 * written directly to the store is noticed only after Reset or Init. The items of a test mostly
 * share one save key, so a later item starts from the level an earlier one stored unless the test
 * sets or clears it.
 */
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/FormulaHelper.h"
#include "game/economy/UpgradeUserDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using engine::PlayerPrefs;
using VeskGames::Economy::FormulaHelper;
using VeskGames::Economy::UpgradeableItem;
using VeskGames::Economy::UpgradeableItemSetup;
using VeskGames::Economy::Upgrade::UpgradeUserDetail;

namespace {
// The untouched defaults matter to the expected numbers: prices of 100 × 1.1^n rounded up,
// MaxLevel 10 and default level -1.
UpgradeableItemSetup DefaultSetup(const char* key = "ItemLevel") {
    UpgradeableItemSetup s;
    s.SaveKey = key;
    return s;
}

/// Exposes the protected GetValue.
struct ProbeItem : UpgradeableItem<UpgradeableItemSetup> {
    using UpgradeableItem::GetValue;
    using UpgradeableItem::UpgradeableItem;
};

struct ItemTest : ::testing::Test {
    engine::RuntimeScope rt;
};
} // namespace

TEST(FormulaHelperTest, FormulasMatchTheirDefinitions) {
    struct Case {
        // One signature for all four formulas. The lambdas below capture nothing, so they convert
        // to this function pointer type.
        double (*formula)(double, double, int);
        double a, b;
        int level;
        double expected;
    };
    auto value = [](double base, double m, int l) { return FormulaHelper::CalculateValue(base, m, l); };
    auto precise = [](double base, double m, int l) {
        return FormulaHelper::CalculateValuePrecise(base, m, l);
    };
    // This formula and the next take the level before the multiplier, so the wrappers swap the two
    // to fit the table.
    auto linear = [](double init, double m, int l) {
        return FormulaHelper::CalculateLinearValue(init, l, m);
    };
    auto gauss = [](double init, double m, int l) {
        return FormulaHelper::CalculateGaussSumValue(init, l, m);
    };
    // The value formula is base × multiplier^level rounded up, so level -1 gives 90.9 and then 91;
    // the precise one skips the rounding. The linear one is the plain product, 3 × 4 × 0.5 = 6.
    // The Gauss one multiplies by 1 + 2 + ... + level, 3 × 10 = 30, and ignores the multiplier, as
    // the row with 99 shows.
    const Case cases[] = {
        {value, 100.0, 1.1, 1, 111.0}, // 1.1 × 100 is a hair above 110 in double precision
        {value, 100.0, 1.1, 0, 100.0},
        {value, 100.0, 2.0, 3, 800.0},
        {value, 2.5, 1.0, 7, 3.0},
        {value, 100.0, 1.1, -1, 91.0},
        {precise, 100.0, 2.0, 3, 800.0},
        {precise, 2.5, 1.0, 7, 2.5},
        {precise, 100.0, 1.1, 1, 1.1 * 100.0},
        {linear, 3.0, 0.5, 4, 6.0},
        {linear, 3.0, 2.0, 0, 0.0},
        {gauss, 3.0, 0.0, 4, 30.0},
        {gauss, 3.0, 99.0, 4, 30.0},
        {gauss, 1.5, 1.0, 3, 9.0},
        {gauss, 2.0, 1.0, 0, 0.0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.formula(c.a, c.b, c.level), c.expected) << "case " << i;
    }
}

TEST_F(ItemTest, DefaultSetupPricesFromLevelMinusOneToNine) {
    // Entry level + 1 belongs to a level, because the list starts at -1. Each price is for the
    // step to the following level, hence 100 × 1.1^(level + 1).
    const double expected[] = {100, 111, 122, 134, 147, 162, 178, 195, 215, 236, 260};
    ProbeItem item(DefaultSetup());
    for (int level = -1; level <= 9; ++level) {
        item.SetCurrentLevel(level);
        EXPECT_EQ(item.GetCurrentPrice(), expected[level + 1]) << "level " << level;
    }
}

TEST_F(ItemTest, PriceFormulasAndGeneralMultiplier) {
    struct Case {
        bool exponential;
        double base, multiplier;
        int level;
        double generalMultiplier;
        double expected;
    };
    // An exponential price is never below the number of the level being bought. The general
    // multiplier comes last and is not rounded: 111 × 0.5 stays 55.5, and the linear (100 + 2.5 ×
    // 2) × 2 gives 210.
    const Case cases[] = {
        {true, 2.0, 1.0, 4, 1.0, 5.0},      // 2 is raised to the level priced, 5
        {true, 100.0, 1.1, -1, 1.0, 100.0}, // level -1 prices the ceiling of the base
        {true, 99.2, 1.1, -1, 1.0, 100.0},
        {true, 100.0, 1.1, 0, 0.5, 55.5}, // the cached 111 times the general multiplier
        {false, 100.0, 10.0, -1, 1.0, 100.0},
        {false, 100.0, 10.0, 4, 1.0, 150.0},
        {false, 100.0, 2.5, 1, 2.0, 210.0},
        {false, 0.0, 0.0, 7, 1.0, 0.0}, // a linear price is not raised to the level
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        UpgradeableItemSetup s = DefaultSetup();
        s.IsPriceExponential = c.exponential;
        s.PriceBaseValue = c.base;
        s.PriceMultiplier = c.multiplier;
        ProbeItem item(s);
        // The arguments are the key prefix, the general price multiplier and the general power
        // multiplier.
        item.Init("", c.generalMultiplier, 1.0);
        item.SetCurrentLevel(c.level);
        EXPECT_DOUBLE_EQ(item.GetCurrentPrice(), c.expected) << "case " << i;
    }
    ProbeItem item(DefaultSetup());
    // GetValue takes the exponent as it is, without the extra level that prices add. 2 × 1^5 is 2,
    // which is then raised to 5.
    EXPECT_EQ(item.GetValue(2.0, 1.0, 5), 5.0);
    EXPECT_EQ(item.GetValue(100.0, 1.1, 1), 111.0);
}

TEST_F(ItemTest, LinearPowerStepDoublesPerThresholdPassed) {
    UpgradeableItemSetup s = DefaultSetup();
    s.PowerBaseValue = 1.0;
    s.PowerIncreaseValue = 0.5;
    // A threshold counts as passed once level + 1 reaches it, so 5 takes effect at level 4 and 10
    // at level 9.
    s.PowerMultiplierLevels = {5, 10};
    ProbeItem item(s);
    struct Case {
        int level;
        int index;
        double current, next;
    };
    // Levels up to 3 step by 0.5, 4 to 8 by 1, higher ones by 2; the next power looks one level
    // further for its step.
    const Case cases[] = {
        {-1, 0, 1.0, 1.5}, {0, 0, 1.0, 1.5},   {3, 0, 2.5, 5.0},    {4, 1, 5.0, 6.0},
        {8, 1, 9.0, 19.0}, {9, 2, 19.0, 21.0}, {12, 2, 25.0, 27.0},
    };
    for (const Case& c : cases) {
        item.SetCurrentLevel(c.level);
        EXPECT_EQ(item.GetTargetPowerMultiplierIndex(0), c.index) << "level " << c.level;
        EXPECT_DOUBLE_EQ(item.GetCurrentPower(), c.current) << "level " << c.level;
        EXPECT_DOUBLE_EQ(item.GetNextPower(), c.next) << "level " << c.level;
    }
    // With no thresholds there is none to pass, whatever offset is added to the level.
    item.Setup.PowerMultiplierLevels.clear();
    EXPECT_EQ(item.GetTargetPowerMultiplierIndex(0), 0);
    EXPECT_EQ(item.GetTargetPowerMultiplierIndex(5), 0);
}

TEST_F(ItemTest, ExponentialPowerAndGeneralPowerMultiplier) {
    UpgradeableItemSetup s = DefaultSetup();
    s.IsPowerExponential = true;
    s.PowerBaseValue = 10.0;
    s.PowerIncreaseValue = 2.0;
    ProbeItem item(s);
    item.Init("", 1.0, 0.5);
    struct Case {
        int level;
        double current, next;
    };
    // The power is 10 × 2^level, with -1 taken as 0, times the general 0.5. Level 3 gives 80 × 0.5
    // = 40, and the next power uses level 4.
    const Case cases[] = {{-1, 5.0, 10.0}, {0, 5.0, 10.0}, {1, 10.0, 20.0}, {3, 40.0, 80.0}};
    for (const Case& c : cases) {
        item.SetCurrentLevel(c.level);
        EXPECT_DOUBLE_EQ(item.GetCurrentPower(), c.current) << "level " << c.level;
        EXPECT_DOUBLE_EQ(item.GetNextPower(), c.next) << "level " << c.level;
    }
    // A factor near 1 is rounded up and raised to the level.
    item.Setup.PowerBaseValue = 1.0;
    item.Setup.PowerIncreaseValue = 1.05;
    // Init makes the item compute its powers again, so the changed setup counts. At level 3 the
    // power is 1.05^3 = 1.16, rounded up to 2 and then raised to 3.
    item.Init("", 1.0, 1.0);
    item.SetCurrentLevel(3);
    EXPECT_DOUBLE_EQ(item.GetCurrentPower(), 3.0);
}

TEST_F(ItemTest, LevelReadsDefaultThenPersistsUnderPrefixedKey) {
    UpgradeableItemSetup s = DefaultSetup();
    s.DefaultLevel = 2;
    {
        ProbeItem item(s);
        EXPECT_FALSE(PlayerPrefs::HasKey("ItemLevel"));
        EXPECT_EQ(item.CurrentLevel(), 2);
        EXPECT_EQ(PlayerPrefs::GetInt("ItemLevel", -9), 2) << "the first read stores the level";
        item.IncreaseLevel(3);
        EXPECT_EQ(PlayerPrefs::GetInt("ItemLevel"), 5);
    }
    ProbeItem again(s);
    EXPECT_EQ(again.CurrentLevel(), 5);

    ProbeItem prefixed(s);
    // Init finds the level 5 under the bare key, stores it under the prefixed one and deletes the
    // old key, so later changes go to the new key alone.
    prefixed.Init("slot1_", 1.0, 1.0);
    EXPECT_EQ(prefixed.CurrentLevel(), 5) << "the bare key moved under the prefix";
    EXPECT_FALSE(PlayerPrefs::HasKey("ItemLevel"));
    EXPECT_EQ(PlayerPrefs::GetInt("slot1_ItemLevel"), 5);
    prefixed.IncreaseLevel(1);
    EXPECT_EQ(PlayerPrefs::GetInt("slot1_ItemLevel"), 6);
}

TEST_F(ItemTest, InitWithoutStoredLevelWritesNothing) {
    UpgradeableItemSetup s = DefaultSetup("Gone");
    s.DefaultLevel = 3;
    ProbeItem item(s);
    // Init loads the default level without storing it, and the read that follows finds it loaded.
    // An item that was never initialised stores the default on its first read instead.
    item.Init("p_", 1.0, 1.0);
    EXPECT_EQ(item.CurrentLevel(), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("p_Gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));

    // A level already stored under the prefixed key is simply read, as the item named stored shows
    // at the end.
    PlayerPrefs::SetInt("p_Gone", 7);
    PlayerPrefs::SetInt("   ", 4);
    ProbeItem blank(DefaultSetup("   "));
    blank.Init("p_", 1.0, 1.0);
    EXPECT_EQ(blank.CurrentLevel(), -1) << "a blank save key reads prefix + key, not the bare key";
    EXPECT_EQ(PlayerPrefs::GetInt("   "), 4);
    ProbeItem stored(s);
    stored.Init("p_", 1.0, 1.0);
    EXPECT_EQ(stored.CurrentLevel(), 7);
}

TEST_F(ItemTest, SettingTheSameLevelStillWritesAndRecomputes) {
    ProbeItem item(DefaultSetup());
    item.SetCurrentLevel(0);
    EXPECT_EQ(item.GetCurrentPrice(), 111.0);
    // Changing the setup does not touch the cache. Only the next level write brings the new base
    // in, and 200 × 1.1 is a hair above 220, hence 221.
    item.Setup.PriceBaseValue = 200.0;
    EXPECT_EQ(item.GetCurrentPrice(), 111.0) << "the price is cached until the level changes";
    // Deleting the key makes the write visible: it can only come back if setting an unchanged
    // level still stores it.
    PlayerPrefs::DeleteKey("ItemLevel");
    item.SetCurrentLevel(0);
    EXPECT_TRUE(PlayerPrefs::HasKey("ItemLevel"));
    EXPECT_EQ(item.GetCurrentPrice(), 221.0);
}

TEST_F(ItemTest, CapLockAndReset) {
    UpgradeableItemSetup s = DefaultSetup();
    s.MaxLevel = 5;
    s.DefaultLevel = 1;
    s.PowerBaseValue = 1.0;
    s.PowerIncreaseValue = 0.25;
    s.PriceBaseValue = 99.5;
    ProbeItem item(s);
    for (int level : {-1, 0, 3}) {
        item.SetCurrentLevel(level);
        EXPECT_FALSE(item.IsCompleted()) << level;
    }
    // MaxLevel 5 makes 4 the last level. SetCurrentLevel does not cut higher values down, so 30
    // stays and also counts as completed.
    for (int level : {4, 5, 30}) {
        item.SetCurrentLevel(level);
        EXPECT_TRUE(item.IsCompleted()) << level;
    }
    item.MaxItem();
    EXPECT_EQ(PlayerPrefs::GetInt("ItemLevel"), 4);
    // Locking stores -1, where the power is the bare base value and the price is the base 99.5
    // rounded up.
    item.LockItem();
    EXPECT_EQ(PlayerPrefs::GetInt("ItemLevel"), -1);
    EXPECT_DOUBLE_EQ(item.GetCurrentPower(), 1.0);
    EXPECT_DOUBLE_EQ(item.GetCurrentPrice(), 100.0);
    // ResetLevel goes back to the default level and stores it, while Reset further down drops the
    // cached level and reads the store again.
    item.ResetLevel();
    EXPECT_EQ(item.CurrentLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ItemLevel"), 1);
    EXPECT_DOUBLE_EQ(item.GetCurrentPower(), 1.25);

    PlayerPrefs::SetInt("ItemLevel", 3);
    EXPECT_EQ(item.CurrentLevel(), 1) << "the level is read from the store only once";
    item.Reset();
    EXPECT_EQ(item.CurrentLevel(), 3);
    EXPECT_DOUBLE_EQ(item.GetCurrentPower(), 1.75);
    PlayerPrefs::DeleteKey("ItemLevel");
    item.Reset();
    EXPECT_EQ(item.CurrentLevel(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("ItemLevel")) << "Reset reads without writing";
}

TEST_F(ItemTest, MaxPowerIsComputedOnceLinearAndWithoutGeneralMultiplier) {
    UpgradeableItemSetup s = DefaultSetup();
    s.MaxLevel = 20;
    s.PowerBaseValue = 1.0;
    s.PowerIncreaseValue = 0.05;
    s.IsPowerExponential = true;
    s.PowerMultiplierLevels = {5};
    ProbeItem item(s);
    item.Init("", 1.0, 3.0);
    item.SetCurrentLevel(0);
    // The value is 1 + 20 × 0.05 = 2: it counts MaxLevel steps and uses neither the exponential
    // flag nor the general multiplier 3.
    EXPECT_DOUBLE_EQ(item.GetMaxPower(), 2.0) << "step doubling taken at the level of the first call";
    item.IncreaseLevel(10);
    // Level, step and general multiplier have all changed by the second call, and the first result
    // must still stand.
    item.Setup.PowerIncreaseValue = 1.0;
    item.Init("", 1.0, 1.0);
    EXPECT_DOUBLE_EQ(item.GetMaxPower(), 2.0);

    ProbeItem late(s);
    // At level 10 the threshold 5 is passed before the first call, so the step is 0.1 and the
    // result 1 + 20 × 0.1 = 3.
    late.SetCurrentLevel(10);
    EXPECT_DOUBLE_EQ(late.GetMaxPower(), 3.0);

    UpgradeableItemSetup negative = s;
    // A negative MaxLevel counts as no steps at all, which leaves the base value.
    negative.MaxLevel = -3;
    ProbeItem noLevels(negative);
    EXPECT_DOUBLE_EQ(noLevels.GetMaxPower(), 1.0);
}

TEST_F(ItemTest, UserDetailKeepsItsUpgradeInfo) {
    VeskGames::Economy::Upgrade::UpgradeInfo info;
    info.SaveKey = "Detail";
    info.Id = 7;
    info.Name = "Speed";
    UpgradeUserDetail detail(info);
    // From the default level -1, two levels up is 1.
    detail.IncreaseLevel(2);
    EXPECT_EQ(detail.Setup.Id, 7);
    EXPECT_EQ(detail.CurrentLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Detail"), 1);
    EXPECT_TRUE(detail.Setup.HighlightEnabled);
    EXPECT_EQ(detail.Setup.HighlightSpeed, 0.25f);
    EXPECT_EQ(detail.Setup.HighlightEaseType, engine::Ease::InOutSine);
}

TEST_F(ItemTest, ReloadingTheLevelRefreshesPriceAndBothPowers) {
    UpgradeableItemSetup s = DefaultSetup();
    s.PowerBaseValue = 1.0;
    s.PowerIncreaseValue = 0.5;
    struct Reload {
        const char* name;
        void (*reload)(ProbeItem&);
    };
    const Reload reloads[] = {
        {"Reset", [](ProbeItem& item) { item.Reset(); }},
        {"Init", [](ProbeItem& item) { item.Init("", 1.0, 1.0); }},
    };
    for (const Reload& r : reloads) {
        ProbeItem item(s);
        item.SetCurrentLevel(2);
        // These reads fill the caches for level 2. Without them the checks after the reload would
        // pass even if old values were kept.
        EXPECT_EQ(item.GetCurrentPrice(), 134.0);
        EXPECT_DOUBLE_EQ(item.GetCurrentPower(), 2.0);
        EXPECT_DOUBLE_EQ(item.GetNextPower(), 2.5);
        // Written past the item, which keeps level 2 until it is told to reload.
        PlayerPrefs::SetInt("ItemLevel", 5);
        r.reload(item);
        EXPECT_EQ(item.CurrentLevel(), 5) << r.name;
        EXPECT_EQ(item.GetCurrentPrice(), 178.0) << r.name;
        EXPECT_DOUBLE_EQ(item.GetCurrentPower(), 3.5) << r.name;
        EXPECT_DOUBLE_EQ(item.GetNextPower(), 4.0) << r.name;
    }
}

namespace {

// A stored level that is no level of the item (out of range, or not a number at all) reads as a
// safe level with one warning naming the key and the value; the stored value stays as it was.
TEST_F(ItemTest, StoredLevelsThatAreNoLevelReadAsASafeLevelWithAWarning) {
    struct Case {
        const char* name;
        // Held as a function so that the bad value is stored inside the loop, after the
        // preferences have been cleared.
        std::function<void()> store;
        int expected;
    };
    UpgradeableItemSetup s = DefaultSetup();
    s.DefaultLevel = 2; // MaxLevel 10: levels -1 (locked) to 9
    const Case cases[] = {
        {"above the last level", [] { PlayerPrefs::SetInt("ItemLevel", 999); }, 9},
        {"below locked", [] { PlayerPrefs::SetInt("ItemLevel", -50); }, -1},
        {"not a number", [] { PlayerPrefs::SetString("ItemLevel", "lots"); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        c.store();
        // The capture has to exist before the item first reads its level, as that read gives the
        // warning.
        engine::LogCapture log;
        ProbeItem item(s);
        EXPECT_EQ(item.CurrentLevel(), c.expected);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ItemLevel")) << "the warning names the key";
        EXPECT_GT(item.GetCurrentPrice(), 0);
    }
}

} // namespace
