// Which files the SQLite store writes into: its own profiles (marked in their header, older
// unmarked ones included), never another program's database nor something that is not a file,
// and never a profile another store or process has open.
#include "engine/prefs/PrefsTestSupport.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;
using discturf::platform::SqlitePreferenceStore;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr const char* kOurApplicationId = "1146376262"; // 0x44545046

// Runs SQL on a file, creating the database if it is missing, and closes it again so that no
// connection of the test's own is left when a store opens it. The ASSERT leaves only this helper;
// the calling test continues.
void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns the first column of the first row as text, "NULL" for a null value, and "" if the query
// fails or finds no row. The read-only connection neither creates the file nor changes what a test
// is about to compare.
std::string One(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out = t ? t : "NULL";
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Lists the names directly inside dir. As a set it compares equal whatever order the directory is
// read in, and an extra file left beside the database shows up as a difference.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// The table of an older profile, without the application id that marks newer ones. It ends in a
// semicolon so that tests can append further statements.
constexpr const char* kLegacyTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                                     "value BLOB) WITHOUT ROWID;";

class ProfileFileTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_ / "profile.db"; }

    /// Opens path expecting a refusal that names it and says why; the store works, in memory.
    void ExpectRefused(const fs::path& path, const std::string& why) {
        // Lines from an earlier call would otherwise satisfy the Contains checks below; several
        // tests call this more than once.
        log_.Clear();
        PreferenceOpenReport report;
        auto store = SqlitePreferenceStore::Open(path, &report);
        EXPECT_FALSE(report.persistent);
        EXPECT_FALSE(report.setAsidePath.has_value()) << "another program's file is never moved";
        EXPECT_NE(report.problem.find(why), std::string::npos) << report.problem;
        // The cast must fail: the caller gets a working store, but not one backed by the file.
        EXPECT_EQ(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
        EXPECT_TRUE(log_.Contains(LogType::Error, "\"" + path.string() + "\"")) << report.problem;
        EXPECT_TRUE(log_.Contains(LogType::Error, why));
        EXPECT_FALSE(store->HasKey("level")) << "nothing of the file is read into the game";
        // Several callers have a "level" with another value in the file, so this write would be
        // noticed if it reached the disk.
        store->SetInt("level", 3);
        EXPECT_EQ(store->GetInt("level"), 3);
    }

    RuntimeScope runtime_;
    LogCapture log_;
    TempDir dir_;
};

TEST_F(ProfileFileTest, AnotherProgramsDatabaseIsLeftExactlyAsItIs) {
    // One foreign database: the SQL that builds it and a part of the refusal it must cause. The id
    // 1234 is reported in hexadecimal as 0x000004d2. Two cases contain a table called prefs, so
    // that name alone must not make a file count as the game's.
    struct Case {
        const char* label;
        std::string sql;
        const char* why;
        bool wal = false; // reading a WAL database leaves SQLite's shared-memory files beside it
    } cases[] = {
        {"its own application id", "PRAGMA application_id = 1234; CREATE TABLE notes(t);",
         "another program's database (application id 0x000004d2)"},
        {"other tables", "CREATE TABLE notes(t); INSERT INTO notes VALUES ('keep me');",
         "another program's database"},
        {"a prefs table an older version added to it",
         std::string("CREATE TABLE notes(t); ") + kLegacyTable +
             "INSERT INTO prefs VALUES ('level', 'int', 9);",
         "another program's database"},
        {"its own prefs table",
         "CREATE TABLE prefs (name TEXT, data TEXT); INSERT INTO prefs VALUES ('a', 'b');",
         "another program's database"},
        {"in WAL mode", "PRAGMA journal_mode = WAL; CREATE TABLE notes(t);", "another program's database",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without a file; otherwise Exec would add its tables to the previous
        // case's database.
        fs::remove_all(File());
        Exec(File(), c.sql);
        const std::string bytes = ReadBytes(File());
        ExpectRefused(File(), c.why);
        // Compared inside EXPECT_TRUE so that a failure does not print the binary contents of both
        // files.
        EXPECT_TRUE(ReadBytes(File()) == bytes) << "the file was written to";
        if (!c.wal) {
            EXPECT_EQ(Names(dir_.Path()), std::set<std::string>{"profile.db"});
        }
        // Clears the companion files away, since SQLite would take a leftover log or shared-memory
        // file as belonging to the next database of this name.
        for (const auto& name : Names(dir_.Path()))
            if (name != "profile.db") fs::remove(dir_ / name);
    }
}

TEST_F(ProfileFileTest, ADamagedDatabaseOfAnotherProgramIsNotMovedAside) {
    Exec(File(), "PRAGMA application_id = 77; CREATE TABLE notes(t);");
    std::string bytes = ReadBytes(File());
    // SQLite's header takes up the first 100 bytes and holds the application id, so the id 77
    // (0x4d) can still be read while the schema behind it is broken. The replacement is as long as
    // what it replaces, so the file keeps its size.
    bytes.replace(100, 200, std::string(200, '\xee')); // the schema page, past the header
    prefs_test::WriteBytes(File(), bytes);
    ExpectRefused(File(), "application id 0x0000004d");
    EXPECT_TRUE(ReadBytes(File()) == bytes);
    EXPECT_EQ(Names(dir_.Path()), std::set<std::string>{"profile.db"});
}

TEST_F(ProfileFileTest, NewAndOlderProfilesAreMarkedAsTheGamesAndKeepTheirValues) {
    {
        auto store = SqlitePreferenceStore::Open(File());
        // The store closes at the end of this block, before the marks are read from the file.
        store->SetInt("level", 2);
    }
    EXPECT_EQ(One(File(), "PRAGMA application_id"), kOurApplicationId);
    EXPECT_EQ(One(File(), "PRAGMA user_version"), "1");

    const fs::path older = dir_ / "older.db";
    Exec(older, std::string(kLegacyTable) + "INSERT INTO prefs VALUES ('level', 'int', 7);");
    // Confirms the starting point: an id that was never set reads as 0.
    ASSERT_EQ(One(older, "PRAGMA application_id"), "0");
    {
        PreferenceOpenReport report;
        auto store = SqlitePreferenceStore::Open(older, &report);
        EXPECT_TRUE(report.persistent) << report.problem;
        // The old value has to be readable in the same session that marks the file, not only after
        // a further open.
        EXPECT_EQ(store->GetInt("level"), 7);
    }
    EXPECT_EQ(One(older, "PRAGMA application_id"), kOurApplicationId);
    EXPECT_EQ(One(older, "PRAGMA user_version"), "1");
    EXPECT_EQ(One(older, "SELECT value FROM prefs WHERE key = 'level'"), "7");

    // A later version's schema number is not lowered.
    Exec(older, "PRAGMA user_version = 5;");
    // Opens, writes and closes in one statement, so the next line reads the finished file.
    SqlitePreferenceStore::Open(older)->SetInt("level", 8);
    EXPECT_EQ(One(older, "PRAGMA user_version"), "5");
}

TEST_F(ProfileFileTest, APathThatIsNoFileIsRefusedAndNothingIsCreatedBesideIt) {
    const fs::path folder = dir_ / "folder";
    fs::create_directory(folder);
    const fs::path pipe = dir_ / "pipe";
    // Nobody writes to this pipe, so a blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path link = dir_ / "link";
    fs::create_symlink("/dev/null", link);
    // Taken after the folder, pipe and link exist, so that only what the refused opens add can
    // make a difference.
    const std::set<std::string> before = Names(dir_.Path());

    ExpectRefused(folder, "a folder");
    ExpectRefused(pipe, "a pipe");
    // Judged by what the link points to, while the message must still name the link's own path.
    ExpectRefused(link, "a device");
    ExpectRefused("/dev/null", "a device");
    EXPECT_EQ(Names(dir_.Path()), before);
    EXPECT_TRUE(fs::is_empty(folder));
    // The suffixes of the files SQLite places beside a database. Those for /dev/null would land in
    // /dev, outside the folder listed above.
    for (const char* companion : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(fs::exists(std::string("/dev/null") + companion)) << companion;
}

TEST_F(ProfileFileTest, ASecondStoreOnAProfileInUsePlaysInMemoryUntilTheFirstCloses) {
    auto first = SqlitePreferenceStore::Open(File());
    first->SetInt("level", 4);
    // This call also writes level 3 to the refused store, which the next check must not see in the
    // first one.
    ExpectRefused(File(), "in use");
    EXPECT_EQ(first->GetInt("level"), 4) << "the refused store wrote nothing into the file";
    first->SetInt("level", 5);
    // Closing the first store gives up its hold on the profile, so the open below succeeds in the
    // same process.
    first.reset();

    PreferenceOpenReport report;
    auto again = SqlitePreferenceStore::Open(File(), &report);
    EXPECT_TRUE(report.persistent) << report.problem;
    EXPECT_EQ(again->GetInt("level"), 5);
}

TEST_F(ProfileFileTest, AProfileAnotherProcessHasOpenIsInUseUntilThatProcessEnds) {
    // The child reports through this pipe once it has tried to open the profile, so the parent
    // does not depend on timing.
    int toParent[2];
    ASSERT_EQ(::pipe(toParent), 0);
    // No store is open at this point, which matters because an SQLite connection must not be
    // carried across a fork. The child opens its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(toParent[0]);
        PreferenceOpenReport report;
        auto store = SqlitePreferenceStore::Open(File(), &report);
        // Written before the answer is sent, so the value is already stored when the parent goes
        // on to kill the child.
        if (report.persistent) store->SetInt("level", 6);
        const char answer = report.persistent ? 'y' : 'n';
        // _exit ends the child without running destructors or the rest of the test program, which
        // belong to the parent.
        if (::write(toParent[1], &answer, 1) != 1) ::_exit(1);
        ::pause(); // holds the profile until killed
        ::_exit(0);
    }
    ::close(toParent[1]);
    char answer = 0;
    // Blocks until the child answers. The parent has closed its own writing end, so if the child
    // dies first the read returns 0 instead of waiting forever.
    ASSERT_EQ(::read(toParent[0], &answer, 1), 1);
    ::close(toParent[0]);
    ASSERT_EQ(answer, 'y') << "the other process could not open the profile";

    ExpectRefused(File(), "in use by another copy of the game");

    ::kill(child, SIGKILL); // the lock goes with the process, however it ends
    int status = 0;
    // kill only sends the signal; waiting for the child makes sure the process, and with it the
    // lock, is gone before the next open.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    PreferenceOpenReport report;
    auto store = SqlitePreferenceStore::Open(File(), &report);
    EXPECT_TRUE(report.persistent) << report.problem;
    // The child was killed without closing its store, so the 6 must have reached the file when it
    // was set. It also shows that the 3 written during the refusal did not.
    EXPECT_EQ(store->GetInt("level"), 6);
}

} // namespace
