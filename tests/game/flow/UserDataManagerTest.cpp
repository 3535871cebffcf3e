/*
 * Checks the static profile accessors of UserDataManager against the PlayerPrefs keys they write,
 * so a test usually changes a value on one side and reads it on the other. Doubles travel as text
 * while ints and floats keep their own store types, and several tests plant a value of the wrong
 * type or range to see how it is read. Creating the component runs the start-up step, which
 * settles the new-user flag, rewrites an old balance and raises the update event. Event recorders
 * and log captures therefore have to exist before the profile is created.
 */
#include "FlowTestSupport.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/prefs/DoubleText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/flow/DifficultyManager.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

using namespace flowtest;
using engine::PlayerPrefs;
using VeskGames::CurrencySetType;
using VeskGames::UserDataManager;

namespace {
/// Records the three currency events.
struct CurrencyEvents {
    // New balances in the order raised. The callbacks below capture this, so a recorder must stay
    // where it was built and not be copied or moved. Members are destroyed in reverse order, which
    // ends the subscriptions before the vectors they write to.
    std::vector<double> updates;
    // The requested change and whether it shows at once: true for Instant, false for Animated.
    std::vector<std::pair<double, bool>> visible;
    // The change, the object it comes from and a count; null and 0 when the caller gives neither.
    std::vector<std::tuple<double, engine::Transform*, unsigned>> flows;
    engine::Subscription a =
        UserDataManager::OnCurrencyUpdate().Subscribe([this](double v) { updates.push_back(v); });
    engine::Subscription b = UserDataManager::OnVisibleCurrencyUpdate().Subscribe(
        [this](double change, bool instant) { visible.emplace_back(change, instant); });
    engine::Subscription c = UserDataManager::OnCurrencyUpdateVeskFlow().Subscribe(
        [this](double change, engine::Transform* sender, unsigned count) {
            flows.emplace_back(change, sender, count);
        });
};

UserDataManager* CreateProfile() {
    // Callers check the start-up results straight after this call without stepping a frame, so
    // they depend on start-up running inside AddComponent.
    return engine::GameObject::Create("UserData")->AddComponent<UserDataManager>();
}

struct UserDataManagerTest : ::testing::Test {
    // googletest builds a new fixture for each test, so stored values do not carry over from one
    // test to the next.
    engine::RuntimeScope rt;
};
} // namespace

TEST_F(UserDataManagerTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(UserDataManager::CurrentLevel(), 0);
    EXPECT_EQ(UserDataManager::Currency(), 0.0);
    EXPECT_EQ(UserDataManager::TutorialState(), 0);
    EXPECT_EQ(UserDataManager::DifficultyFactor(), 0.0f);
    EXPECT_EQ(UserDataManager::LastScore(), 0.0);
    EXPECT_EQ(UserDataManager::HighScore(), 0.0);
    EXPECT_EQ(UserDataManager::PlayerName(), "Player");
    // The rate is (10 - rank) / 9, so a missing rank read as 10 gives 0, the same as the lowest
    // place.
    EXPECT_EQ(UserDataManager::GetDifficultyRate(), 0.0f) << "\"LastRank\" reads as 10";
}

TEST_F(UserDataManagerTest, FreshInstallStartsAsANewUserWithAnEmptyBalance) {
    // Subscribed before the profile exists, because the one update expected below is raised during
    // start-up.
    CurrencyEvents events;
    EXPECT_TRUE(CreateProfile()->IsNewUser());
    EXPECT_EQ(UserDataManager::Currency(), 0.0);
    EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), "0") << "the balance is kept as text from the start";
    EXPECT_EQ(events.updates, (std::vector<double>{0.0}));
    EXPECT_EQ(UserDataManager::CurrentLevel(), 0);
    EXPECT_EQ(UserDataManager::TutorialState(), 0);
    EXPECT_EQ(UserDataManager::PlayerName(), "Player");
}

TEST_F(UserDataManagerTest, ValuesPersistUnderTheirKeysInTheirStoreTypes) {
    UserDataManager::SetCurrentLevel(7);
    UserDataManager::SetTutorialState(5);
    UserDataManager::SetDifficultyFactor(0.25f);
    UserDataManager::SetLastScore(12.5);
    UserDataManager::SetHighScore(99.75);
    UserDataManager::SetPlayerName("Ana");
    UserDataManager::SetCurrency(1234.5, CurrencySetType::Instant);
    // Reading through the typed getters pins the store type as well as the key. The three double
    // values are read as strings, since the store's float type could not hold them exactly.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialState"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("DifficultyFactorKey"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("LastScore"), "12.5");
    EXPECT_EQ(PlayerPrefs::GetString("HighScore"), "99.75");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerNameKey"), "Ana");
    EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), "1234.5");
    UserDataManager::ResetHighScore();
    EXPECT_EQ(UserDataManager::HighScore(), 0.0);
}

TEST_F(UserDataManagerTest, DoublesRoundTripExactlyThroughTheirText) {
    // Values that break a careless conversion: 0.1 + 0.2 needs 17 significant digits, 5e-324 is
    // the smallest positive double and the last one is the largest finite double. The comparisons
    // are exact on purpose.
    for (double v : {0.1 + 0.2, 1.0 / 3.0, 1e21, 123456789.123, 5e-324, 1.7976931348623157e308}) {
        UserDataManager::SetCurrency(v, CurrencySetType::Instant);
        EXPECT_EQ(UserDataManager::Currency(), v);
        // High scores may be negative, so the sign is tested here; the balance would be raised to
        // 0.
        UserDataManager::SetHighScore(-v);
        EXPECT_EQ(UserDataManager::HighScore(), -v);
    }
}

namespace {
/// A number format with a decimal comma and digit grouping, as some devices use.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The escape is a char of value 3, meaning groups of three digits, and not the character '3'.
    // A stream using this format writes 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST_F(UserDataManagerTest, DoublesAreStoredInOneFormatWhateverTheDeviceLocale) {
    // The locale object takes ownership of the new facet and deletes it with its last reference,
    // so there is no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers carry no ".0", large ones use an exponent, and 0.1 + 0.2 keeps the digits
    // needed to read back the same double.
    for (Case c : {Case{12.5, "12.5"}, Case{1234567.25, "1234567.25"}, Case{0.1 + 0.2, "0.30000000000000004"},
                   Case{25.0, "25"}, Case{1e21, "1e+21"}, Case{-0.001, "-0.001"}}) {
        SCOPED_TRACE(c.text);
        UserDataManager::SetHighScore(c.value);
        EXPECT_EQ(PlayerPrefs::GetString("HighScore"), c.text);
        EXPECT_EQ(UserDataManager::HighScore(), c.value);
        UserDataManager::SetCurrency(c.value, CurrencySetType::Instant);
        // A negative balance is stored as "0", so the text of -0.001 can be compared for the high
        // score only.
        if (c.value > 0) {
            EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), c.text);
        }
    }
    // The global locale belongs to the whole process and would leak into later tests. The loop
    // uses EXPECT rather than ASSERT, so a failed check still reaches this line.
    std::locale::global(previous);
}

TEST_F(UserDataManagerTest, EachSetTypeRaisesItsEventWithTheRequestedChange) {
    // Set before the recorder exists, so this change is missing from the expected lists.
    UserDataManager::SetCurrency(30.0, CurrencySetType::Instant);
    CurrencyEvents events;
    engine::Transform& sender = engine::GameObject::Create("chest")->transform();

    EXPECT_EQ(UserDataManager::AddCurrency(20.0, CurrencySetType::Animated), 50.0);
    EXPECT_EQ(UserDataManager::AddCurrency(-5.0, CurrencySetType::Instant), 45.0);
    EXPECT_EQ(UserDataManager::AddCurrency(15.0, CurrencySetType::VeskFlow, &sender, 7), 60.0);
    EXPECT_EQ(UserDataManager::SetCurrency(100.0, CurrencySetType::VeskFlow), 100.0);

    // The update event carries the new balance for every set type: 30 + 20 = 50, 50 - 5 = 45, 45 +
    // 15 = 60, then 100 as set.
    EXPECT_EQ(events.updates, (std::vector<double>{50.0, 45.0, 60.0, 100.0}));
    EXPECT_EQ(events.visible, (std::vector<std::pair<double, bool>>{{20.0, false}, {-5.0, true}}));
    using Flow = std::tuple<double, engine::Transform*, unsigned>;
    // These entries carry changes, not balances. Setting 100 over a balance of 60 is reported as
    // 40, with a null sender and a count of 0 because none were passed.
    EXPECT_EQ(events.flows, (std::vector<Flow>{{15.0, &sender, 7u}, {40.0, nullptr, 0u}}));

    UserDataManager::SyncCurrency();
    // A sync reports the whole balance as an instant change, although nothing was added.
    EXPECT_EQ(events.visible.back(), (std::pair<double, bool>{100.0, true}));
}

TEST_F(UserDataManagerTest, BalanceNeverGoesBelowZeroButTheChangeIsReportedInFull) {
    UserDataManager::SetCurrency(30.0, CurrencySetType::Instant);
    CurrencyEvents events;
    EXPECT_EQ(UserDataManager::AddCurrency(-50.0, CurrencySetType::Instant), 0.0);
    EXPECT_EQ(events.updates, (std::vector<double>{0.0}));
    // The sum 30 - 50 is held at 0, yet listeners get the requested -50 and not the -30 that was
    // really taken.
    EXPECT_EQ(events.visible, (std::vector<std::pair<double, bool>>{{-50.0, true}}));
    EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), "0");
    // Negative zero compares equal to zero, so a plain "less than 0" test would let it through and
    // the text could become "-0".
    UserDataManager::SetCurrency(-0.0, CurrencySetType::Instant);
    EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), "0") << "no negative zero either";
}

TEST_F(UserDataManagerTest, NewUserFlagIsReadOnceAndStoredAsSeen) {
    UserDataManager* first = CreateProfile();
    EXPECT_TRUE(first->IsNewUser());
    // The stored number is the reverse of the flag: 1 means already seen, 0 means new. It is
    // written during start-up, while this component goes on answering true for the rest of its
    // life.
    EXPECT_EQ(PlayerPrefs::GetInt("IsNewUser"), 1);
    // Removing the first profile and creating another over the same store stands for the next
    // launch of the game.
    engine::Object::DestroyImmediate(&first->gameObject());

    UserDataManager* second = CreateProfile();
    EXPECT_FALSE(second->IsNewUser());
    UserDataManager::SetNewUser(true);
    // The static setter also reaches the live component, which would otherwise keep the false it
    // read at start-up.
    EXPECT_TRUE(second->IsNewUser());
    EXPECT_EQ(PlayerPrefs::GetInt("IsNewUser"), 0);
    UserDataManager::SetNewUser(false);
    EXPECT_EQ(PlayerPrefs::GetInt("IsNewUser"), 1);
}

TEST_F(UserDataManagerTest, IntBalanceOfAnOlderVersionMovesToText) {
    // The balance key holds an int here, where the current code writes text; start-up has to
    // convert it without losing the amount.
    PlayerPrefs::SetInt("CurrencyKey", 120);
    CurrencyEvents events;
    CreateProfile();
    EXPECT_EQ(UserDataManager::Currency(), 120.0);
    EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), "120");
    EXPECT_EQ(events.updates, (std::vector<double>{120.0}));
    UserDataManager::AddCurrency(5.0, CurrencySetType::Instant);
    EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), "125");
}

TEST_F(UserDataManagerTest, InitRewritesStoredTextInTheCurrentForm) {
    struct Case {
        const char* stored;
        double value;
        const char* rewritten;
    };
    // A decimal comma and surrounding blanks are accepted and then normalised, while text already
    // in the current form comes out unchanged.
    for (Case c : {Case{"12,5", 12.5, "12.5"}, Case{"0", 0.0, "0"}, Case{" 40 ", 40.0, "40"},
                   Case{"7.25", 7.25, "7.25"}}) {
        // A scope of its own for each case, so that no stored value or warning reaches the next
        // one.
        engine::RuntimeScope fresh;
        PlayerPrefs::SetString("CurrencyKey", c.stored);
        CreateProfile();
        EXPECT_EQ(UserDataManager::Currency(), c.value) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), c.rewritten) << c.stored;
    }
}

TEST_F(UserDataManagerTest, UnreadableTextIsReportedAndKeptUntilANewValueIsWritten) {
    PlayerPrefs::SetString("CurrencyKey", "12abc");
    // Grouping and a decimal comma together are refused, unlike the lone comma of "12,5", which is
    // read as 12.5.
    PlayerPrefs::SetString("HighScore", "1.234,5");
    // Started before the profile, because start-up already reads the balance and may be the one to
    // give its warning.
    engine::LogCapture log;
    CreateProfile();
    EXPECT_EQ(UserDataManager::Currency(), 0.0);
    // The repeated read must not add a second warning; the count below would show it.
    EXPECT_EQ(UserDataManager::Currency(), 0.0);
    EXPECT_EQ(UserDataManager::HighScore(), 0.0);
    EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), "12abc")
        << "neither reads nor the start-up migration overwrite it";
    EXPECT_EQ(PlayerPrefs::GetString("HighScore"), "1.234,5");

    std::vector<std::string> warnings;
    for (const auto& e : log.Entries())
        if (e.type == engine::LogType::Warning) warnings.push_back(e.message);
    ASSERT_EQ(warnings.size(), 2u) << "one warning per key and text";
    EXPECT_NE(warnings[0].find("\"CurrencyKey\""), std::string::npos);
    EXPECT_NE(warnings[0].find("12abc"), std::string::npos);
    EXPECT_NE(warnings[1].find("\"HighScore\""), std::string::npos);
    EXPECT_NE(warnings[1].find("1.234,5"), std::string::npos);

    // The unreadable balance counts as 0, so 0 + 10 = 10 now replaces the damaged text.
    UserDataManager::AddCurrency(10.0, CurrencySetType::Instant);
    EXPECT_EQ(PlayerPrefs::GetString("CurrencyKey"), "10");
}

TEST_F(UserDataManagerTest, ExpPointsStayBetweenZeroAndThree) {
    // The limits apply to each sum before it is stored: 5 becomes 3, then 3 - 1.5 = 1.5, then 1.5
    // - 4 becomes 0. The middle result shows that the excess of the first call was dropped.
    UserDataManager::AddExpPoint(5.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("ExpPoint"), 3.0f);
    UserDataManager::AddExpPoint(-1.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("ExpPoint"), 1.5f);
    UserDataManager::AddExpPoint(-4.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("ExpPoint"), 0.0f);
}

TEST_F(UserDataManagerTest, DifficultyRateFollowsTheClampedLastRank) {
    struct Case {
        int rank;
        float rate;
    };
    // The rank is held between 1 and 10 first, then (10 - rank) / 9 is taken: rank 4 gives 6/9, 0
    // and -7 count as 1, and 25 counts as 10.
    for (Case c : {Case{1, 1.0f}, Case{4, 6.0f / 9.0f}, Case{10, 0.0f}, Case{0, 1.0f}, Case{-7, 1.0f},
                   Case{25, 0.0f}}) {
        UserDataManager::SetLastRanking(c.rank);
        EXPECT_FLOAT_EQ(UserDataManager::GetDifficultyRate(), c.rate) << "rank " << c.rank;
    }
    // The clamp belongs to reading; the store keeps the rank as it was given.
    EXPECT_EQ(PlayerPrefs::GetInt("LastRank"), 25);
}

namespace {
using Stored = std::variant<int, float, std::string>;

void Store(const std::string& key, const Stored& value) {
    // A variant holds one alternative at a time, so just one of these three writes happens, with
    // the matching store type.
    if (auto* i = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) PlayerPrefs::SetFloat(key, *f);
    if (auto* t = std::get_if<std::string>(&value)) PlayerPrefs::SetString(key, *t);
}

bool StillStored(const std::string& key, const Stored& value) {
    // The fallback ~*i differs from *i for every int, so a fallback result can never pass for the
    // stored value.
    if (auto* i = std::get_if<int>(&value)) return PlayerPrefs::GetInt(key, ~*i) == *i;
    if (auto* f = std::get_if<float>(&value)) {
        // 0.5 is not among the floats of the table, so it too marks a lost value.
        const float now = PlayerPrefs::GetFloat(key, 0.5f);
        // NaN is unequal even to itself and needs its own test.
        return std::isnan(*f) ? std::isnan(now) : now == *f;
    }
    return PlayerPrefs::GetString(key, "-") == std::get<std::string>(value);
}

std::string Text(double v) {
    // Uses the same formatter as the store, so expected texts such as "0" have no trailing
    // decimals.
    return engine::DoubleText::Format(v);
}

std::vector<std::string> Warnings(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
        if (e.type == engine::LogType::Warning) out.push_back(e.message);
    return out;
}

/// How the game reads a key, as text so that every key fits one table.
struct KeyReader {
    const char* key;
    std::function<std::string()> read;
};
const KeyReader Level{"CurrentLevel", [] { return std::to_string(UserDataManager::CurrentLevel()); }};
const KeyReader Balance{"CurrencyKey", [] { return Text(UserDataManager::Currency()); }};
const KeyReader Tutorial{"TutorialState", [] { return std::to_string(UserDataManager::TutorialState()); }};
// Read through DifficultyManager, so the value checked is the one that class hands out and not the
// bare profile accessor.
const KeyReader Difficulty{"DifficultyFactorKey",
                           [] { return Text(DifficultyManager::CurrentDifficulty()); }};
const KeyReader Last{"LastScore", [] { return Text(UserDataManager::LastScore()); }};
const KeyReader High{"HighScore", [] { return Text(UserDataManager::HighScore()); }};
const KeyReader Name{"PlayerNameKey", [] { return UserDataManager::PlayerName(); }};
// A rank is seen only through the rate it yields, so a stored 25 shows up as 0.
const KeyReader Rank{"LastRank", [] { return Text(UserDataManager::GetDifficultyRate()); }};
} // namespace

// Each stored value is one a damaged or hand-edited save may hold. It reads as a safe value, warns
// once naming the key and what is used, and stays in the store through reads and the start-up.
TEST_F(UserDataManagerTest, BadStoredValuesReadSafelyWithOneWarningAndStayStored) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr int intMax = std::numeric_limits<int>::max();
    struct Case {
        KeyReader reader;
        Stored stored;
        std::string reads;
    };
    // Finite numbers outside a range go to the nearest bound: tutorial 12 reads as 8, difficulty
    // 1.5 as 1. Wrong types, unreadable text, NaN and infinities fall back to the default, so
    // positive infinity gives difficulty 0 and not 1. "1e400" is too large for a double. The
    // highest level is one below the int maximum, so adding 1 to it cannot overflow.
    const Case cases[] = {
        {Level, -5, "0"},
        {Level, std::string("xyz"), "0"},
        {Level, 2.5f, "0"},
        {Level, intMax, std::to_string(intMax - 1)},
        {Balance, std::string("NaN"), "0"},
        {Balance, std::string("-5"), "0"},
        {Balance, std::string("inf"), "0"},
        {Balance, std::string("-inf"), "0"},
        {Balance, std::string("1e400"), "0"},
        {Balance, -3, "0"},
        {Balance, 7.0f, "0"},
        {Tutorial, -1, "0"},
        {Tutorial, 12, "8"},
        {Tutorial, std::string("done"), "0"},
        {Difficulty, inf, "0"},
        {Difficulty, -inf, "0"},
        {Difficulty, std::numeric_limits<float>::quiet_NaN(), "0"},
        {Difficulty, -7.0f, "0"},
        {Difficulty, 1.5f, "1"},
        {Difficulty, std::string("inf"), "0"},
        {Last, std::string("nan"), "0"},
        {High, std::string("-inf"), "0"},
        {High, std::string("12abc"), "0"},
        {Name, 5, "Player"},
        {Rank, std::string("x"), "0"},
        {Rank, 25, "0"},
    };
    for (const Case& c : cases) {
        engine::RuntimeScope fresh;
        const std::string key = c.reader.key;
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the case index.
        SCOPED_TRACE(key + " holding case " + std::to_string(&c - cases));
        Store(key, c.stored);
        // Covers start-up and the reads together: a warning given by the first must not be
        // repeated by the second.
        engine::LogCapture log;
        CreateProfile();
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(c.reader.read(), c.reads);
        EXPECT_TRUE(StillStored(key, c.stored)) << "reading never rewrites the store";

        const auto warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), 1u) << "one warning per key and stored value";
        EXPECT_NE(warnings[0].find("\"" + key + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("reading "), std::string::npos) << warnings[0];
    }
}

TEST_F(UserDataManagerTest, ABadValueWarnsAgainOnlyWhenTheStoredValueChanges) {
    PlayerPrefs::SetInt("CurrentLevel", -5);
    engine::LogCapture log;
    EXPECT_EQ(UserDataManager::CurrentLevel(), 0);
    EXPECT_EQ(UserDataManager::CurrentLevel(), 0);
    // Another bad value under the same key counts as new and earns its own warning, while the
    // repeated read of -5 above did not.
    PlayerPrefs::SetInt("CurrentLevel", -6);
    EXPECT_EQ(UserDataManager::CurrentLevel(), 0);
    const auto warnings = Warnings(log);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("(-5) is below the lowest valid value 0; reading 0 instead"),
              std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("(-6)"), std::string::npos) << warnings[1];

    UserDataManager::SetCurrentLevel(3);
    EXPECT_EQ(UserDataManager::CurrentLevel(), 3);
    // Storing and reading a valid level adds no warning.
    EXPECT_EQ(Warnings(log).size(), 2u);
}

// A number beyond the int range, written by another program: the file store cannot hand it over
// as an int, and the profile must say so rather than play level 1 in silence.
TEST_F(UserDataManagerTest, AnIntBeyondTheStoresRangeIsReported) {
    // The process id keeps test processes running side by side from sharing one file.
    const auto file = std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-huge.db");
    std::filesystem::remove(file);
    // Opening the store and writing once creates the file and its table, which the raw INSERT
    // below relies on.
    discturf::platform::SqlitePreferenceStore::Open(file)->SetInt("seed", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The number is 2^63 - 1, which fits SQLite's 64-bit integers but not an int. Plain SQL is
    // needed because SetInt could not pass it.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('CurrentLevel', 'int', 9223372036854775807)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // From here on PlayerPrefs reads the prepared file instead of the scope's own store.
    rt->SetPrefs(discturf::platform::SqlitePreferenceStore::Open(file));

    engine::LogCapture log;
    EXPECT_EQ(UserDataManager::CurrentLevel(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"CurrentLevel\" (no readable int)"))
        << log.Entries().size();
    // The key is still present, so the 0 above comes from an unreadable value and not from a
    // missing one.
    EXPECT_TRUE(PlayerPrefs::HasKey("CurrentLevel"));
    std::filesystem::remove(file);
}
