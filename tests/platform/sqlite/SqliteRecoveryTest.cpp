// Files the SQLite store cannot use: never overwritten, moved aside under a dated name the log
// names, and a fresh file started in their place; where even that is impossible, memory.
#include "engine/prefs/PrefsTestSupport.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <random>
#include <regex>
#include <string>
#include <vector>

using namespace engine;
using discturf::platform::SqlitePreferenceStore;
using namespace std::string_literals;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;
namespace fs = std::filesystem;

namespace {

// The seed fixes the sequence, so every run tests the same bytes and a failure can be repeated.
// Each character takes the low eight bits of one generator output.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out)
        c = static_cast<char>(rng() & 0xff);
    return out;
}

/// A database in WAL mode with some preferences, closed.
std::string MakeDatabase(const fs::path& file, int keys) {
    auto store = SqlitePreferenceStore::Open(file);
    for (int i = 0; i < keys; ++i)
        store->SetString("key " + std::to_string(i), std::string(200, 'a' + i % 26));
    // Closing the last connection to a WAL database moves its log into the main file. Reading the
    // bytes before this could miss keys still held only in the log.
    store.reset();
    return ReadBytes(file);
}

// Gives each test a folder of its own, a captured log and one shared check for the set-aside path.
// Tests prepare the bytes at File(), then pass those bytes to OpenExpectingSetAside, or call Open
// themselves where another outcome is expected.
class SqliteRecoveryTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_ / "prefs.db"; }

    /// Opens the file expecting it to be set aside; checks the report, the store and the log, and
    /// returns where the file went.
    fs::path OpenExpectingSetAside(const std::string& originalBytes) {
        // A test may call this more than once, so messages from an earlier opening must not
        // satisfy or spoil the checks below.
        log_.Clear();
        PreferenceOpenReport report;
        auto store = SqlitePreferenceStore::Open(File(), &report);
        EXPECT_TRUE(report.persistent) << report.problem;
        EXPECT_TRUE(report.setAsidePath.has_value());
        // EXPECT lets the function run on, and ASSERT cannot be used in a function that returns a
        // value, so the missing path has to be handled by hand. The caller then gets an empty
        // path.
        if (!report.setAsidePath) return {};
        const fs::path aside = *report.setAsidePath;
        EXPECT_FALSE(report.problem.empty());

        // Named after the original, dated, next to it.
        EXPECT_EQ(aside.parent_path(), File().parent_path());
        // Eight digits of date, six of time, then an optional counter for a name already in use,
        // as in prefs.db.corrupt-20240102-030405-1.
        EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                     std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)")))
            << aside;
        // The original bytes, intact.
        EXPECT_TRUE(fs::is_regular_file(aside));
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not kilobytes
        // of binary data.
        EXPECT_TRUE(ReadBytes(aside) == originalBytes) << "the set-aside file differs from the original";
        // The warning says exactly where it went.
        EXPECT_TRUE(log_.Contains(LogType::Warning, "\"" + aside.string() + "\"")) << aside;
        EXPECT_TRUE(log_.Contains(LogType::Warning, "\"" + File().string() + "\""));
        for (const auto& e : log_.Entries())
            EXPECT_NE(e.type, LogType::Error) << "unexpected error line: " << e.message;

        // The store is on a fresh file at the original path, and knows what happened.
        auto* sqlite = dynamic_cast<SqlitePreferenceStore*>(store.get());
        // The cast gives null if Open fell back to another kind of store. The calls below need the
        // concrete type, hence the early return.
        EXPECT_NE(sqlite, nullptr);
        if (!sqlite) return aside;
        EXPECT_TRUE(sqlite->WasSetAside());
        EXPECT_EQ(sqlite->SetAsidePath(), report.setAsidePath);
        EXPECT_EQ(sqlite->Path(), File());
        // An empty store shows that nothing was carried over from the unusable file.
        EXPECT_FALSE(store->HasKey("kept"));
        store->SetInt("kept", 11);
        store->SetString("name", "fresh");
        EXPECT_EQ(store->GetInt("kept"), 11);
        // Closed before the second opening, so the values read back below must come from the file
        // and not from this store's memory.
        store.reset();

        // Reopening finds a healthy file: nothing more is set aside, the values are there.
        log_.Clear();
        PreferenceOpenReport again;
        store = SqlitePreferenceStore::Open(File(), &again);
        EXPECT_TRUE(again.persistent) << again.problem;
        EXPECT_FALSE(again.setAsidePath.has_value());
        EXPECT_EQ(store->GetInt("kept"), 11);
        EXPECT_EQ(store->GetString("name"), "fresh");
        EXPECT_TRUE(log_.Entries().empty());
        // Checked a second time because the first comparison came before the fresh store had
        // written, closed and reopened beside it.
        EXPECT_TRUE(ReadBytes(aside) == originalBytes) << "the set-aside file changed after reopening";
        // The reopened store is a local and closes on return, so a caller may then overwrite or
        // delete the file at File().
        return aside;
    }

    // Members are destroyed in reverse order: the folder goes first, then the log capture, and the
    // runtime last.
    RuntimeScope runtime_;
    LogCapture log_;
    TempDir dir_;
};

TEST_F(SqliteRecoveryTest, FilesThatAreNotDatabasesAreSetAsideIntact) {
    // The bytes are std::string because several cases hold zeros. The s suffix keeps the one that
    // ends the 16-byte SQLite header string, so 16 + (4096 - 16) bytes make exactly one page of
    // 4096.
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"random bytes", RandomBytes(3 * 4096 + 17, 1)},
        {"one random page", RandomBytes(4096, 2)},
        {"short text", "hello, this is not a database\n"},
        {"a single byte", "x"},
        {"zeros", std::string(8192, '\0')},
        {"json save", R"({"volume": 0.8, "name": "Zoë"})"},
        {"sqlite magic then junk", "SQLite format 3\0"s + RandomBytes(4096 - 16, 3)},
        {"sqlite magic only", "SQLite format 3\0"s},
        {"sqlite magic, too short", "SQLite format 3\0"s + std::string(200, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(File(), c.bytes);
        OpenExpectingSetAside(c.bytes);
        // The paths are gathered before anything is removed, since deleting entries during a
        // directory walk leaves it unspecified what the iterator still visits. Emptying the folder
        // gives the next case a clean start, with no set-aside file or companion left over.
        std::vector<fs::path> left;
        for (const auto& e : fs::directory_iterator(dir_.Path()))
            left.push_back(e.path());
        for (const auto& f : left)
            fs::remove(f);
    }
}

TEST_F(SqliteRecoveryTest, ADatabaseWithCorruptPagesIsSetAside) {
    std::string bytes = MakeDatabase(File(), 400);
    // 400 values of 200 characters come to at least 80,000 bytes, more than the 65,536 required
    // here. The junk written from offset 32,768 to 40,960 therefore replaces existing pages and
    // leaves the header at the start intact.
    ASSERT_GT(bytes.size(), 16u * 4096u);
    const std::string junk = RandomBytes(2 * 4096, 4);
    bytes.replace(8 * 4096, junk.size(), junk);
    WriteBytes(File(), bytes);
    OpenExpectingSetAside(bytes);
}

TEST_F(SqliteRecoveryTest, ADatabaseWithAnUnreadableSchemaIsSetAside) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // With writable_schema on, SQLite lets the stored CREATE statement be overwritten with one
        // that breaks off in the middle. The pages stay well formed, but the next connection fails
        // when it parses the schema.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value BLOB);"
                         "INSERT INTO prefs VALUES ('a', 'int', 1);"
                         "PRAGMA writable_schema = ON;"
                         "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs (key TEXT PRIMARY' "
                         "WHERE name = 'prefs';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The argument is evaluated before the helper opens the store, so it holds the file as it was
    // before the store touched it.
    OpenExpectingSetAside(ReadBytes(File()));
}

TEST_F(SqliteRecoveryTest, AProfileWhosePrefsTableHasAnotherLayoutIsSetAsideNotChanged) {
    MakeDatabase(File(), 1); // marked as the game's
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // The result is a sound SQLite file whose prefs table merely has other columns. No check
        // is made here, but the query at the end finds its row only if these statements took
        // effect.
        sqlite3_exec(db,
                     "DROP TABLE prefs; CREATE TABLE prefs (name TEXT, data TEXT); "
                     "INSERT INTO prefs VALUES ('a', 'b');",
                     nullptr, nullptr, nullptr);
        // As the last connection, this one brings the changes from the log into the main file, so
        // the bytes read next include the new table.
        sqlite3_close(db);
    }
    const fs::path aside = OpenExpectingSetAside(ReadBytes(File()));
    sqlite3* db = nullptr;
    // Opened read-only so that looking at the set-aside file cannot alter it.
    ASSERT_EQ(sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT data FROM prefs WHERE name = 'a'", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is stepped again or finalized,
    // so it is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "b");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(SqliteRecoveryTest, JournalFilesGoAlongWithTheFileTheyBelongTo) {
    // A file SQLite is never let near keeps all its companions as they were.
    {
        const std::string bytes = RandomBytes(4096, 5);
        const std::string wal = RandomBytes(1000, 6);
        const std::string journal = RandomBytes(700, 11);
        WriteBytes(File(), bytes);
        WriteBytes(dir_ / "prefs.db-wal", wal);
        WriteBytes(dir_ / "prefs.db-journal", journal);
        const fs::path aside = OpenExpectingSetAside(bytes);
        // Path += appends plain text without a separator, which gives a sibling such as
        // prefs.db.corrupt-20240102-030405-wal. The / operator would give a file inside a folder
        // of that name.
        fs::path asideWal = aside, asideJournal = aside;
        asideWal += "-wal";
        asideJournal += "-journal";
        EXPECT_TRUE(ReadBytes(asideWal) == wal);
        EXPECT_TRUE(ReadBytes(asideJournal) == journal);
        // SQLite finds a journal by the database's name, so one left here could be taken as
        // belonging to the fresh prefs.db.
        EXPECT_FALSE(fs::exists(dir_ / "prefs.db-journal"));
    }
    // A WAL database found corrupt keeps its write-ahead log: closing the connection that read
    // it does not checkpoint the log into it or delete it.
    {
        // The database is built under another name, so prefs.db and its log are put in place as
        // plain bytes that no connection has handled. Only one page at offset 32,768 is spoiled,
        // which leaves a valid header for SQLite to start from.
        std::string bytes = MakeDatabase(dir_ / "other.db", 400);
        bytes.replace(8 * 4096, 4096, RandomBytes(4096, 10));
        const std::string wal = RandomBytes(1000, 12);
        WriteBytes(File(), bytes);
        WriteBytes(dir_ / "prefs.db-wal", wal);
        const fs::path aside = OpenExpectingSetAside(bytes);
        fs::path asideWal = aside;
        asideWal += "-wal";
        EXPECT_TRUE(ReadBytes(asideWal) == wal);
    }
}

// Both openings can fall within the same second, where the date alone would give the same name
// twice. The first file is read again at the end to show that the second move did not replace it.
TEST_F(SqliteRecoveryTest, EachSetAsideGetsItsOwnName) {
    const std::string first = RandomBytes(5000, 7);
    const std::string second = RandomBytes(6000, 8);
    WriteBytes(File(), first);
    const fs::path a = OpenExpectingSetAside(first);
    WriteBytes(File(), second);
    const fs::path b = OpenExpectingSetAside(second);
    EXPECT_NE(a, b);
    EXPECT_TRUE(ReadBytes(a) == first);
    EXPECT_TRUE(ReadBytes(b) == second);
}

TEST_F(SqliteRecoveryTest, SetAsideNamesAreDatedAndCountedPastTakenOnes) {
    // Years count from 1900 and months from 0, so this is 2 January 2024, 03:04:05. With tm_isdst
    // at -1, mktime itself works out whether summer time applies. It reads the fields as local
    // time, so the expected name holds in any time zone if the store formats local time too.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 3;
    when.tm_min = 4;
    when.tm_sec = 5;
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    const fs::path base = dir_ / "prefs.db.corrupt-20240102-030405";
    EXPECT_EQ(SqlitePreferenceStore::SetAsidePathFor(File(), t), base);
    WriteBytes(base, "taken");
    EXPECT_EQ(SqlitePreferenceStore::SetAsidePathFor(File(), t), dir_ / "prefs.db.corrupt-20240102-030405-1");
    // No file named ...-1 exists, only its -wal companion, yet the name counts as taken. Otherwise
    // a database moved there with its own log would collide with this one.
    WriteBytes(dir_ / "prefs.db.corrupt-20240102-030405-1-wal", "a companion takes the name too");
    EXPECT_EQ(SqlitePreferenceStore::SetAsidePathFor(File(), t), dir_ / "prefs.db.corrupt-20240102-030405-2");
}

TEST_F(SqliteRecoveryTest, AFolderInTheWayMeansMemoryAndAnErrorButNothingMoved) {
    // Creating the inner folder makes prefs.db itself a folder, and one that is not empty.
    fs::create_directories(File() / "inside");
    PreferenceOpenReport report;
    auto store = SqlitePreferenceStore::Open(File(), &report);
    EXPECT_FALSE(report.persistent);
    EXPECT_FALSE(report.setAsidePath.has_value());
    // The null result shows that the returned store is not the SQLite one, though it must still
    // accept and return values.
    EXPECT_EQ(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, File().string())) << report.problem;
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    store->SetInt("still works", 1);
    EXPECT_EQ(store->GetInt("still works"), 1);
}

TEST_F(SqliteRecoveryTest, AFolderThatCannotBeMadeMeansMemoryAndAnError) {
    WriteBytes(dir_ / "file", "a file where a folder should be");
    // A regular file stands where a parent folder is needed, so "sub" cannot be created beneath
    // it.
    const fs::path path = dir_ / "file" / "sub" / "prefs.db";
    PreferenceOpenReport report;
    auto store = SqlitePreferenceStore::Open(path, &report);
    EXPECT_FALSE(report.persistent);
    EXPECT_FALSE(report.problem.empty());
    EXPECT_TRUE(log_.Contains(LogType::Error, path.string()));
    EXPECT_EQ(ReadBytes(dir_ / "file"), "a file where a folder should be");
    store->SetString("s", "memory");
    EXPECT_EQ(store->GetString("s"), "memory");
}

TEST_F(SqliteRecoveryTest, AnUnmovableUnreadableFileMeansMemoryAndTheFileUntouched) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string bytes = RandomBytes(4096, 9);
    WriteBytes(File(), bytes);
    // Without write permission on the folder, entries can be neither renamed nor created in it.
    // The junk file itself can still be read.
    fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    PreferenceOpenReport report;
    auto store = SqlitePreferenceStore::Open(File(), &report);
    // Restored before any check, so the temporary folder can be cleaned up whatever the outcome.
    fs::permissions(dir_.Path(), fs::perms::owner_all);
    EXPECT_FALSE(report.persistent);
    EXPECT_TRUE(log_.Contains(LogType::Error, File().string()));
    EXPECT_TRUE(ReadBytes(File()) == bytes);
    store->SetInt("x", 1);
    EXPECT_EQ(store->GetInt("x"), 1);
}

TEST_F(SqliteRecoveryTest, AFileThatMayNotBeReadIsSetAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string bytes = MakeDatabase(File(), 3);
    // Renaming needs write permission on the folder, not on the file, so a file that cannot be
    // opened can still be moved out of the way.
    fs::permissions(File(), fs::perms::none);
    PreferenceOpenReport report;
    auto store = SqlitePreferenceStore::Open(File(), &report);
    EXPECT_TRUE(report.persistent) << report.problem;
    ASSERT_TRUE(report.setAsidePath.has_value());
    EXPECT_TRUE(log_.Contains(LogType::Warning, report.setAsidePath->string()));
    // A rename keeps the file's mode, so the permissions must be given back before its bytes can
    // be compared.
    fs::permissions(*report.setAsidePath, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(ReadBytes(*report.setAsidePath) == bytes);
    store->SetInt("fresh", 1);
    EXPECT_EQ(store->GetInt("fresh"), 1);
}

TEST_F(SqliteRecoveryTest, AReadOnlyFileIsReadIntoMemoryAndLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    {
        auto store = SqlitePreferenceStore::Open(File());
        store->SetInt("level", 4);
        store->SetString("name", "ro");
    }
    const std::string bytes = ReadBytes(File());
    // The folder stays writable, so the file could be moved. The test requires that it is not,
    // because its contents are still readable.
    fs::permissions(File(), fs::perms::owner_read);
    PreferenceOpenReport report;
    auto store = SqlitePreferenceStore::Open(File(), &report);
    EXPECT_FALSE(report.persistent);
    EXPECT_FALSE(report.setAsidePath.has_value());
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(store->GetString("name"), "ro");
    // Closed first, so that a write made on closing would show up in the comparison too.
    store.reset();
    EXPECT_TRUE(ReadBytes(File()) == bytes);
}

} // namespace
