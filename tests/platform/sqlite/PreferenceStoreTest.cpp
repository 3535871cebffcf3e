// The behaviour every preference store shares, run over each backend (memory and SQLite), then
// what only the SQLite file adds: persistence, the file's layout, several stores on one file.
#include "engine/prefs/PrefsTestSupport.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using discturf::platform::SqlitePreferenceStore;
using namespace std::string_literals;
using prefs_test::TempDir;
namespace fs = std::filesystem;

namespace {

// ---- the tables ---------------------------------------------------------------------------

struct KeyCase {
    // Shown in traces and failure messages in place of the key, which may be empty, contain a nul
    // or run to thousands of bytes.
    const char* label;
    // A std::string rather than a C string, because two of the keys contain a nul byte and are
    // told apart only by what follows it.
    std::string key;
};

// Keys that are hard to store exactly. The entries must stay distinct, since
// KeysAreDistinctByEveryByte gives each one its own value. The s suffix on the nul entries
// matters: without it the literal would end at the nul, and "nul\0inside", "nul\0other" and "nul"
// would all become the same three-byte key. The order matters too, because some tests derive the
// stored value from an entry's position.
const std::vector<KeyCase>& Keys() {
    static const std::vector<KeyCase> keys = {
        {"plain", "volume"},
        {"empty", ""},
        {"dotted path", "audio.music.volume"},
        {"unicode", "Lautstärke 音量 🎵 громкость"},
        {"single quote", "player's name"},
        {"double quotes", "say \"hi\""},
        {"sql injection", "x'); DROP TABLE prefs; --"},
        {"sql wildcards", "100% _of_ it"},
        {"backslash and newline", "a\\b\nc\td"},
        {"blanks around", "  spaced  "},
        {"embedded nul", "nul\0inside"s},
        {"embedded nul, other tail", "nul\0other"s},
        {"prefix of the nul keys", "nul"},
        {"upper case twin", "VOLUME"},
        {"long", std::string(5000, 'k') + "end"},
    };
    return keys;
}

// Includes both ends of the int range, so a store that narrows or shifts the number on its way
// through shows up, and 0, which must still count as a present value.
const std::vector<int>& IntValues() {
    static const std::vector<int> v = {0, 1, -1, 42, INT_MAX, INT_MIN};
    return v;
}

// Values that a detour through decimal text or a plain comparison would lose: negative zero, the
// smallest denormal, both infinities and NaN. Compare them with SameFloat, since == calls -0 equal
// to 0 and NaN unequal to itself.
const std::vector<float>& FloatValues() {
    static const std::vector<float> v = {0.0f,
                                         -0.0f,
                                         1.5f,
                                         0.1f,
                                         -273.15f,
                                         std::numeric_limits<float>::max(),
                                         std::numeric_limits<float>::lowest(),
                                         std::numeric_limits<float>::min(),
                                         std::numeric_limits<float>::denorm_min(),
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::quiet_NaN()};
    return v;
}

// Text that must come back byte for byte. "12" and "1.5" look like numbers and must stay text, the
// nul entry must not be cut at its nul, and the empty string must be told apart from a missing
// key. The last entry is 100000 bytes long.
const std::vector<std::string>& StringValues() {
    static const std::vector<std::string> v = {"",
                                               "hello",
                                               "Grüße, 世界 ✓",
                                               "it's \"quoted\" `too`",
                                               "'; DELETE FROM prefs; --",
                                               "line1\nline2\r\n\ttab",
                                               "nul\0inside"s,
                                               "12",
                                               "1.5",
                                               std::string(100000, 'v')};
    return v;
}

/// Same float, bit for bit (so -0 differs from 0); any NaN equals any NaN.
::testing::AssertionResult SameFloat(float expected, float actual) {
    // NaN has many bit patterns, and == is false even for the same one, so this case is settled
    // before the bits are compared.
    if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
    // Comparing the bits is stricter than ==: 0.0f and -0.0f have different sign bits and
    // therefore fail here.
    if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual))
        return ::testing::AssertionSuccess();
    // The bit patterns are printed as well because two different floats can show the same rounded
    // decimal text. std::hex stays in force for the second pattern and does not change how the
    // floats print.
    return ::testing::AssertionFailure()
           << "expected " << expected << " (bits " << std::hex << std::bit_cast<std::uint32_t>(expected)
           << ") but got " << actual << " (bits " << std::bit_cast<std::uint32_t>(actual) << ")";
}

// Makes a string fit for a failure message: a nul becomes the two characters \0, and anything over
// 60 bytes is cut and gets "...", so the 100000-byte value prints as 63 characters. The cut counts
// bytes and may split a UTF-8 character, so use the result for display and not for comparison.
std::string Printable(const std::string& key) {
    std::string out;
    for (char c : key)
        out += c == '\0' ? "\\0"s : std::string(1, c);
    return out.size() > 60 ? out.substr(0, 60) + "..." : out;
}

// ---- the backends -------------------------------------------------------------------------

struct Backend {
    // Also becomes the suffix of the test's name, so it may contain only letters, digits and
    // underscores and must differ between backends.
    const char* name;
    // Whether values survive closing and reopening; the reopen test skips itself when this is
    // false.
    bool persistent;
    // Makes a store on the given file. The fixture calls it again for each reopen, so it must not
    // keep state between calls.
    std::function<std::unique_ptr<PreferenceStore>(const fs::path& file)> open;
};

// GoogleTest finds this function by argument-dependent lookup when it prints the test parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const Backend& b, std::ostream* os) {
    *os << b.name;
}

// Ignores the path, so every open yields a new, empty store.
const Backend kMemory{"Memory", false,
                      [](const fs::path&) { return std::make_unique<MemoryPreferenceStore>(); }};
// Checks each open as well as performing it. Open can also return a store that works in memory,
// and most of the shared tests would pass on that, so the report has to confirm that the file is
// really in use. The checks are EXPECT because ASSERT returns without a value and cannot be used
// in a lambda that returns the store.
const Backend kSqlite{"Sqlite", true, [](const fs::path& file) {
                          PreferenceOpenReport report;
                          auto store = SqlitePreferenceStore::Open(file, &report);
                          EXPECT_TRUE(report.persistent) << report.problem;
                          EXPECT_FALSE(report.setAsidePath.has_value());
                          return store;
                      }};

// Runs each TEST_P once per backend, on a store opened in a folder of the test's own. Tests reach
// the store through Store(), which follows a Reopen; a reference kept from before a Reopen
// dangles.
class PreferenceStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store_ = GetParam().open(File()); }
    fs::path File() const { return dir_ / "prefs.db"; }
    PreferenceStore& Store() { return *store_; }
    /// Closes the store and opens it again (a new memory store forgets everything).
    void Reopen() {
        // The old store has to go first. A plain assignment would call open while the old store
        // still held the file, and a profile that is in use is refused.
        store_.reset();
        store_ = GetParam().open(File());
    }

    // Members are destroyed in reverse order, so store_ closes its file while the folder, the log
    // capture and the runtime still exist. Keep store_ last.
    RuntimeScope runtime_;
    LogCapture log_;
    TempDir dir_;
    std::unique_ptr<PreferenceStore> store_;
};

// Names the runs after the backend, as in
// Backends/PreferenceStoreTest.NormalUseLogsNothing/Sqlite, instead of by index.
INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreTest, ::testing::Values(kMemory, kSqlite),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param.name);
                         });

// ---- behaviour of every backend -----------------------------------------------------------

TEST_P(PreferenceStoreTest, MissingKeysGiveTheDefaults) {
    // Nothing is written in this test, so each read must report the key as missing and return the
    // caller's default, or 0, 0.0f or "" when none is given.
    for (const auto& k : Keys()) {
        SCOPED_TRACE(k.label);
        EXPECT_FALSE(Store().HasKey(k.key));
        EXPECT_EQ(Store().GetInt(k.key), 0);
        EXPECT_EQ(Store().GetInt(k.key, -7), -7);
        EXPECT_EQ(Store().GetFloat(k.key), 0.0f);
        EXPECT_EQ(Store().GetFloat(k.key, 2.5f), 2.5f);
        EXPECT_EQ(Store().GetString(k.key), "");
        EXPECT_EQ(Store().GetString(k.key, "fallback"), "fallback");
    }
}

TEST_P(PreferenceStoreTest, EveryKindRoundTripsUnderEveryKey) {
    // Each key takes all 28 values in turn (6 ints, 12 floats, 10 strings) without being deleted
    // in between, so the first float replaces an int and the first string replaces a float.
    for (const auto& k : Keys()) {
        SCOPED_TRACE(k.label);
        for (int v : IntValues()) {
            Store().SetInt(k.key, v);
            EXPECT_TRUE(Store().HasKey(k.key));
            // The default 12345 is not among the tested ints, so a value that was not stored
            // cannot pass for one that was. The floats and strings below use 12345.0f and "unset"
            // the same way.
            EXPECT_EQ(Store().GetInt(k.key, 12345), v);
        }
        for (float v : FloatValues()) {
            Store().SetFloat(k.key, v);
            EXPECT_TRUE(Store().HasKey(k.key));
            // SameFloat instead of EXPECT_EQ, which would reject a correctly stored NaN and accept
            // 0 in place of -0.
            EXPECT_TRUE(SameFloat(v, Store().GetFloat(k.key, 12345.0f))) << v;
        }
        for (const auto& v : StringValues()) {
            Store().SetString(k.key, v);
            EXPECT_TRUE(Store().HasKey(k.key));
            EXPECT_EQ(Store().GetString(k.key, "unset"), v) << Printable(v);
        }
    }
}

TEST_P(PreferenceStoreTest, WrongKindGivesTheDefault) {
    // The same number is stored as three kinds, so any conversion between kinds would return 5
    // instead of the default. Even the text "5" must not be parsed as an int.
    Store().SetInt("i", 5);
    Store().SetFloat("f", 5.0f);
    Store().SetString("s", "5");
    EXPECT_EQ(Store().GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Store().GetString("i", "d"), "d");
    EXPECT_EQ(Store().GetInt("f", -1), -1);
    EXPECT_EQ(Store().GetString("f", "d"), "d");
    EXPECT_EQ(Store().GetInt("s", -1), -1);
    EXPECT_EQ(Store().GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(Store().GetInt("s"), 0);
    EXPECT_EQ(Store().GetFloat("s"), 0.0f);
    EXPECT_EQ(Store().GetString("i"), "");
    // The value read as its own kind is untouched by the failed reads.
    EXPECT_EQ(Store().GetInt("i"), 5);
    EXPECT_EQ(Store().GetFloat("f"), 5.0f);
    EXPECT_EQ(Store().GetString("s"), "5");
}

TEST_P(PreferenceStoreTest, OverwritingReplacesValueAndKind) {
    // One write to the key "k" and what each getter must then return. Where a column holds -1,
    // -1.0f or "-", the stored kind does not match that getter and the default passed below comes
    // back.
    struct Step {
        const char* what;
        std::function<void(PreferenceStore&)> write;
        int asInt;
        float asFloat;
        std::string asString;
    } steps[] = {
        {"int 1", [](PreferenceStore& s) { s.SetInt("k", 1); }, 1, -1.0f, "-"},
        {"int 2", [](PreferenceStore& s) { s.SetInt("k", 2); }, 2, -1.0f, "-"},
        {"float", [](PreferenceStore& s) { s.SetFloat("k", 0.25f); }, -1, 0.25f, "-"},
        {"text", [](PreferenceStore& s) { s.SetString("k", "two"); }, -1, -1.0f, "two"},
        {"empty text", [](PreferenceStore& s) { s.SetString("k", ""); }, -1, -1.0f, ""},
        {"int again", [](PreferenceStore& s) { s.SetInt("k", -3); }, -3, -1.0f, "-"},
    };
    // The steps build on each other: every write lands on what the previous one left, so a
    // leftover of the old kind would show up in one of the three reads. After "empty text",
    // GetString must give "" and not "-", because an empty string is a stored value.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.write(Store());
        EXPECT_TRUE(Store().HasKey("k"));
        EXPECT_EQ(Store().GetInt("k", -1), step.asInt);
        EXPECT_EQ(Store().GetFloat("k", -1.0f), step.asFloat);
        EXPECT_EQ(Store().GetString("k", "-"), step.asString);
    }
}

TEST_P(PreferenceStoreTest, KeysAreDistinctByEveryByte) {
    // All keys are written before any is read, so two keys that the store confuses overwrite each
    // other. "volume" is entry 0 and holds 0, "VOLUME" is entry 13 and holds 130; a store that
    // ignored case would return 130 for both.
    const auto& keys = Keys();
    for (size_t i = 0; i < keys.size(); ++i)
        Store().SetInt(keys[i].key, static_cast<int>(i) * 10);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Store().GetInt(keys[i].key, -1), static_cast<int>(i) * 10) << keys[i].label;
    // Near misses of stored keys: another case, a trailing blank, and "nul" followed by a single
    // nul byte, which matches neither the plain "nul" nor the longer nul keys.
    EXPECT_FALSE(Store().HasKey("Volume"));
    EXPECT_FALSE(Store().HasKey("volume "));
    EXPECT_FALSE(Store().HasKey("nul\0"s));
}

TEST_P(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
    for (const auto& k : Keys()) {
        SCOPED_TRACE(k.label);
        Store().SetString(k.key, "value of " + k.key);
        // A second key that must survive each delete, even when the deleted key holds SQL
        // wildcards or quotes.
        Store().SetInt("neighbour", 9);
        Store().DeleteKey(k.key);
        EXPECT_FALSE(Store().HasKey(k.key));
        EXPECT_EQ(Store().GetString(k.key, "gone"), "gone");
        EXPECT_EQ(Store().GetInt("neighbour"), 9);
        Store().DeleteKey(k.key); // deleting a missing key is harmless
        EXPECT_FALSE(Store().HasKey(k.key));
        Store().SetInt(k.key, 3); // and the key can be used again
        EXPECT_EQ(Store().GetInt(k.key), 3);
        // Leaves the store without this key before the next one is tried.
        Store().DeleteKey(k.key);
    }
}

TEST_P(PreferenceStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    for (const auto& k : Keys())
        Store().SetInt(k.key, 1);
    Store().SetFloat("f", 1.0f);
    // Must remove every kind, hence the float beside the ints.
    Store().DeleteAll();
    for (const auto& k : Keys())
        EXPECT_FALSE(Store().HasKey(k.key)) << k.label;
    EXPECT_FALSE(Store().HasKey("f"));
    Store().DeleteAll(); // on an empty store too
    Store().SetString("after", "yes");
    EXPECT_EQ(Store().GetString("after"), "yes");
}

TEST_P(PreferenceStoreTest, PersistsAcrossReopenWhenTheBackendPersists) {
    if (!GetParam().persistent) GTEST_SKIP() << "memory stores do not persist";
    const auto& keys = Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i].key;
        // The kind follows from the position: entries 0, 3, 6 are ints, 1, 4, 7 floats and 2, 5, 8
        // strings. The value is picked by the position modulo the size of its table. Entry 10, the
        // first key with a nul, is a float (10 % 3 = 1) and takes FloatValues()[10 % 12], negative
        // infinity.
        switch (i % 3) {
        case 0:
            Store().SetInt(k, IntValues()[i % IntValues().size()]);
            break;
        case 1:
            Store().SetFloat(k, FloatValues()[i % FloatValues().size()]);
            break;
        default:
            Store().SetString(k, StringValues()[i % StringValues().size()]);
            break;
        }
    }
    // A deletion and a change of kind have to reach the file too, not just the values that were
    // added.
    Store().SetInt("deleted", 1);
    Store().DeleteKey("deleted");
    Store().SetInt("overwritten", 1);
    Store().SetString("overwritten", "last");

    Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].label);
        const auto& k = keys[i].key;
        ASSERT_TRUE(Store().HasKey(k));
        // Must select kinds and values exactly as the writing loop does; change both together.
        switch (i % 3) {
        case 0:
            EXPECT_EQ(Store().GetInt(k, 777), IntValues()[i % IntValues().size()]);
            break;
        case 1:
            EXPECT_TRUE(SameFloat(FloatValues()[i % FloatValues().size()], Store().GetFloat(k, 777.0f)));
            break;
        default:
            EXPECT_EQ(Store().GetString(k, "777"), StringValues()[i % StringValues().size()]);
            break;
        }
    }
    EXPECT_FALSE(Store().HasKey("deleted"));
    EXPECT_EQ(Store().GetString("overwritten"), "last");
    // The int written first must not survive beside the text that replaced it.
    EXPECT_EQ(Store().GetInt("overwritten", -1), -1);

    // The second reopen shows that the emptied state is stored as well.
    Store().DeleteAll();
    Reopen();
    for (const auto& k : keys)
        EXPECT_FALSE(Store().HasKey(k.key)) << k.label;
}

TEST_P(PreferenceStoreTest, NormalUseLogsNothing) {
    Store().SetInt("a", 1);
    Store().GetInt("a");
    Store().GetString("missing");
    Store().DeleteKey("a");
    Store().DeleteAll();
    // The fixture creates log_ before SetUp opens the store, so a line logged while opening counts
    // too.
    for (const auto& e : log_.Entries())
        ADD_FAILURE() << "unexpected log line: " << e.message;
}

TEST_P(PreferenceStoreTest, PlayerPrefsForwardsToTheRuntimeStore) {
    // Taken before the move, because the runtime owns the store afterwards and store_ is null;
    // from here on Store() must not be called. The pointer stays valid while the runtime keeps
    // this store.
    PreferenceStore* raw = store_.get();
    runtime_->SetPrefs(std::move(store_));
    // Stops the test if the runtime uses a different store, since the comparisons through raw
    // would then mean nothing.
    ASSERT_EQ(&Runtime::Current().Prefs(), raw);

    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(raw->GetInt("i"), 3);
    EXPECT_EQ(raw->GetFloat("f"), 0.5f);
    EXPECT_EQ(raw->GetString("s"), "text");
    // Written behind PlayerPrefs' back: it has to read through to the store and not answer from a
    // copy of its own.
    raw->SetInt("direct", 8);
    EXPECT_EQ(PlayerPrefs::GetInt("direct"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
    // Defaults: 0, 0.0f, "" unless given.
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    // "s" holds text, "i" an int and "f" a float, so each of these reads asks for the wrong kind
    // and must pass the caller's default through.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 4.0f), 4.0f);
    EXPECT_EQ(PlayerPrefs::GetString("f", "four"), "four");
    PlayerPrefs::DeleteKey("s");
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
    EXPECT_FALSE(raw->HasKey("s"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(raw->HasKey("i"));
    EXPECT_FALSE(PlayerPrefs::HasKey("direct"));
}

// ---- what only the SQLite file adds -------------------------------------------------------

class SqliteFileTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_ / "prefs.db"; }

    RuntimeScope runtime_;
    LogCapture log_;
    TempDir dir_;
};

/// A raw connection to inspect or hand-edit the file behind the store's back.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        // Opened without SQLITE_OPEN_CREATE, so a missing file fails here instead of turning into
        // a new, empty database. It is an EXPECT because ASSERT cannot be used in a constructor.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << sql;
        sqlite3_free(error);
    }
    // Returns the first column of each row as text, converted by SQLite, with "NULL" for a null
    // value. A statement that fails to compile leaves s null and gives an empty list.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // Copied at once, because SQLite's text pointer is valid only until the next step or
            // the finalize.
            out.push_back(t ? t : "NULL");
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(SqliteFileTest, CreatesMissingParentFolders) {
    const fs::path file = dir_ / "a" / "b" / "c" / "prefs.db";
    PreferenceOpenReport report;
    auto store = SqlitePreferenceStore::Open(file, &report);
    EXPECT_TRUE(report.persistent) << report.problem;
    store->SetInt("x", 1);
    EXPECT_TRUE(fs::is_regular_file(file));
    auto* sqlite = dynamic_cast<SqlitePreferenceStore*>(store.get());
    // A null here would mean that Open returned some other kind of store; stop before it is
    // dereferenced.
    ASSERT_NE(sqlite, nullptr);
    EXPECT_EQ(sqlite->Path(), file);
    EXPECT_FALSE(sqlite->WasSetAside());
}

TEST_F(SqliteFileTest, FileHoldsOneRowPerKeyWithKindAndValueInCrashSafeJournalMode) {
    {
        auto store = SqlitePreferenceStore::Open(File());
        auto* sqlite = dynamic_cast<SqlitePreferenceStore*>(store.get());
        ASSERT_NE(sqlite, nullptr);
        EXPECT_EQ(sqlite->JournalMode(), "wal");
        EXPECT_EQ(sqlite->SynchronousLevel(), 2); // FULL
        store->SetInt("i", 7);
        store->SetFloat("f", 0.5f);
        store->SetString("s", "text");
        // A second write to the same key must replace its row: the listing below shows only text2,
        // and the final count is 4 rows for 5 writes.
        store->SetString("s", "text2");
        // SQLite stores a NaN as NULL, so the kind column is what still tells this row from a
        // missing value. The ifnull in the query below is needed because joining text with NULL
        // would make the whole line NULL.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // Read while the store is still open: what it wrote is in the file already.
        RawDb raw(File());
        EXPECT_EQ(
            raw.Column("SELECT key || '=' || kind || ':' || typeof(value) || ':' || ifnull(value, 'NULL') "
                       "FROM prefs ORDER BY key"),
            (std::vector<std::string>{"f=float:real:0.5", "i=int:integer:7", "nan=float:null:NULL",
                                      "s=text:text:text2"}));
        EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    }
    // Closed: the log was checkpointed into the file and removed.
    EXPECT_FALSE(fs::exists(File().string() + "-wal"));
    RawDb raw(File());
    EXPECT_EQ(raw.Column("SELECT count(*) FROM prefs"), std::vector<std::string>{"4"});
}

TEST_F(SqliteFileTest, RowsWrittenByOtherVersionsOrByHandReadSafely) {
    // The temporary store creates the file and its table and is closed at the end of this
    // statement, before the rows are edited.
    SqlitePreferenceStore::Open(File())->SetInt("seed", 1);
    {
        RawDb raw(File());
        // Rows whose kind is unknown, whose number exceeds INT_MAX (9000000000 against
        // 2147483647), or whose stored type disagrees with the kind column.
        raw.Exec("INSERT INTO prefs VALUES ('future', 'bool', 1), ('huge', 'int', 9000000000), "
                 "('whole float', 'float', 3), ('int as text', 'int', '12'), ('text as number', 'text', 5)");
    }
    auto store = SqlitePreferenceStore::Open(File());
    // A row of an unknown kind still counts as present, although every getter gives its default.
    EXPECT_TRUE(store->HasKey("future"));
    EXPECT_EQ(store->GetInt("future", -1), -1);
    EXPECT_EQ(store->GetString("future", "d"), "d");
    EXPECT_EQ(store->GetInt("huge", -1), -1);
    // The one mismatch that is accepted: a whole number stored as an integer under the kind float
    // reads as 3.0.
    EXPECT_EQ(store->GetFloat("whole float"), 3.0f);
    EXPECT_EQ(store->GetInt("int as text", -1), -1);
    EXPECT_EQ(store->GetString("text as number", "d"), "d");
    EXPECT_EQ(store->GetInt("seed"), 1);
    for (const auto& e : log_.Entries())
        ADD_FAILURE() << "unexpected log line: " << e.message;
}

TEST_F(SqliteFileTest, ThroughTheRuntimeTheGameKeepsItsSettings) {
    {
        // Each scope stands for one run of the game. Its end destroys the runtime together with
        // the store it owns, which frees the file for the second session.
        RuntimeScope session;
        session->SetPrefs(SqlitePreferenceStore::Open(File()));
        PlayerPrefs::SetFloat("audio.volume", 0.8f);
        PlayerPrefs::SetString("player.name", "Zoë");
    }
    RuntimeScope session;
    EXPECT_FALSE(PlayerPrefs::HasKey("audio.volume")); // a fresh runtime starts on memory
    session->SetPrefs(SqlitePreferenceStore::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetFloat("audio.volume"), 0.8f);
    EXPECT_EQ(PlayerPrefs::GetString("player.name"), "Zoë");
}

} // namespace
