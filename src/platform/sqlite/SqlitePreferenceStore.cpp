#include "platform/sqlite/SqlitePreferenceStore.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace discturf::platform {

using engine::Log;
using engine::MemoryPreferenceStore;
using engine::PreferenceOpenReport;
using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 5000;
/// What a profile of this game holds in its header: PRAGMA application_id ("DTPF") and
/// PRAGMA user_version (the layout of the prefs table).
constexpr std::uint32_t kApplicationId = 0x44545046;
constexpr int kSchemaVersion = 1;
constexpr const char* kCompanions[] = {"-wal", "-journal", "-shm"};

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "kind TEXT NOT NULL, "
                                     "value BLOB) WITHOUT ROWID";

std::string Quoted(const fs::path& p) {
    std::string quoted = "\"";
    quoted += p.string();
    quoted += '"';
    return quoted;
}

/// The file name as SQLite wants it: UTF-8, and never taken for a "file:" URI (this SQLite may
/// be built to accept URIs in plain open calls).
std::string SqliteName(const fs::path& path) {
#if defined(_WIN32)
    auto u8 = path.u8string();
    std::string name(u8.begin(), u8.end());
#else
    std::string name = path.string();
#endif
    if (name.rfind("file:", 0) == 0) name = "./" + name;
    return name;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

/// Renames from to to unless to exists (atomically where the system allows it).
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::string& error) {
#if defined(__linux__) && defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
        error = std::strerror(errno);
        return false;
    }
#endif
    if (Exists(to)) {
        error = Quoted(to) + " already exists";
        return false;
    }
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

/// Whether a file is there that this process may not read (SQLite says only "unable to open").
bool ExistsButUnreadable(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
#if defined(__unix__) || defined(__APPLE__)
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM;
#else
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (f) std::fclose(f);
    return f == nullptr;
#endif
}

/// Why the file at path is plainly not an SQLite database, judged from its size and header
/// without SQLite: SQLite takes a very short file for an empty database (and would write over
/// it), and opening a file it cannot read may still delete or rewrite its "-wal" companion.
/// Empty when there is no regular file, it is empty, cannot be read here, or looks like one.
std::string NotADatabase(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    unsigned char header[100] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    constexpr unsigned char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                          'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    if (in.gcount() < 16 || std::memcmp(header, kMagic, sizeof kMagic) != 0) return "file is not a database";
    if (size < 512) return "file is too short to be a database (" + std::to_string(size) + " bytes)";
    const unsigned pageSize = header[16] << 8 | header[17];
    const bool powerOfTwo = (pageSize & (pageSize - 1)) == 0;
    if (!(pageSize == 1 || (pageSize >= 512 && pageSize <= 32768 && powerOfTwo)))
        return "database header is corrupt (page size " + std::to_string(pageSize) + ")";
    return {};
}

std::string ApplicationIdText(std::uint32_t id) {
    return fmt::format("0x{:08x}", id);
}

/// Why the file at path is, by its header alone, another program's database: one that carries
/// another application id. Read without SQLite, so that even a damaged file of another program
/// is neither opened nor moved. Empty otherwise.
std::string ForeignHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[100] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {};
    // The magic and the payload fractions every database has (64, 32, 32): a damaged header says
    // nothing about its owner.
    if (std::memcmp(header, "SQLite format 3", 16) != 0 || header[21] != 64 || header[22] != 32 ||
        header[23] != 32)
        return {};
    const std::uint32_t id = std::uint32_t{header[68]} << 24 | std::uint32_t{header[69]} << 16 |
                             std::uint32_t{header[70]} << 8 | std::uint32_t{header[71]};
    if (id == 0 || id == kApplicationId) return {};
    return "it is another program's database (application id " + ApplicationIdText(id) + ")";
}

/// Why path names something other than a regular file (following links); empty when it names a
/// regular file or nothing.
std::string NotARegularFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    switch (status.type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
        return {};
    case fs::file_type::directory:
        return "it is a folder, not a file";
    case fs::file_type::character:
    case fs::file_type::block:
        return "it is a device, not a file";
    case fs::file_type::fifo:
        return "it is a pipe, not a file";
    case fs::file_type::socket:
        return "it is a socket, not a file";
    default:
        return ec ? "it cannot be examined: " + ec.message() : "it is not a regular file";
    }
}

/// Codes that mean "this file is not (or no longer) a database we can read".
bool IsUnreadableCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

/// Resets a statement and drops its bindings when the call using it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* s_;
};

int BindText(sqlite3_stmt* s, int index, const std::string& text) {
    // SQLITE_STATIC is safe: every statement's bindings are cleared before the call returns.
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// Unreadable: ours, or no one's, but damaged (set aside). Foreign: another program's (left alone).
enum class Outcome { Ok, Unreadable, Foreign, Failed };

} // namespace

struct SqlitePreferenceStore::Statements {
    Statement get, has, set, erase, eraseAll;

    /// Prepares every statement; SQLITE_OK or the first error (message in error).
    int Prepare(sqlite3* db, std::string& error) {
        struct Item {
            Statement* out;
            const char* sql;
        } items[] = {
            {&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&set, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&erase, "DELETE FROM prefs WHERE key = ?1"},
            {&eraseAll, "DELETE FROM prefs"},
        };
        for (auto& item : items) {
            sqlite3_stmt* s = nullptr;
            int rc = sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
            item.out->reset(s);
            if (rc != SQLITE_OK) {
                error = sqlite3_errmsg(db);
                return rc;
            }
        }
        return SQLITE_OK;
    }
};

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string problem;
    Db db; // open when outcome is Ok (or read-only, for salvage)
    std::unique_ptr<SqlitePreferenceStore::Statements> statements; // ready when outcome is Ok
    std::string journalMode;
    bool salvageable = false; // Failed, but db can still be read (a read-only file)
};

/// Runs sql to its end; SQLITE_OK or the error (message in error). Calls onRow for each row.
template <class F> int Run(sqlite3* db, const char* sql, std::string& error, F&& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement s(raw);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        onRow(s.get());
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    return SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

Attempt Fail(Outcome outcome, std::string problem) {
    Attempt a;
    a.outcome = outcome;
    a.problem = std::move(problem);
    return a;
}

/// Opens and checks the file at path. Writes nothing to it unless it proved to be a readable
/// preference database (or a readable database without a prefs table, or a new file).
Attempt TryOpen(const fs::path& path) {
    if (std::string problem = NotADatabase(path); !problem.empty()) return Fail(Outcome::Unreadable, problem);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(SqliteName(path).c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        if (ExistsButUnreadable(path)) return Fail(Outcome::Unreadable, "no permission to read it");
        return Fail(IsUnreadableCode(rc) ? Outcome::Unreadable : Outcome::Failed, message);
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // The file comes from outside: its schema may not run functions with side effects, and
    // nothing may write to it behind SQLite's back.
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif
#ifdef SQLITE_DBCONFIG_DEFENSIVE
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#endif
    // Until the file proved readable, closing must not checkpoint (and then delete) a "-wal"
    // companion: if the file is set aside, the companion goes with it as it was.
#ifdef SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
#endif

    // 1. Every page readable and consistent (read only; rolls back an interrupted write).
    std::string error;
    std::string verdict;
    rc = Run(db.get(), "PRAGMA quick_check", error, [&](sqlite3_stmt* s) {
        if (verdict.empty()) verdict = ColumnText(s, 0);
    });
    if (rc != SQLITE_OK) {
        if (IsUnreadableCode(rc)) return Fail(Outcome::Unreadable, error);
        if ((rc & 0xff) == SQLITE_CANTOPEN && ExistsButUnreadable(path))
            return Fail(Outcome::Unreadable, "no permission to read it");
        if ((rc & 0xff) == SQLITE_BUSY)
            return Fail(Outcome::Failed, "locked by another process (" + error + ")");
        return Fail(Outcome::Failed, error);
    }
    if (verdict != "ok") return Fail(Outcome::Unreadable, "database is corrupt: " + verdict);

    // 2. Whose file it is: ours when its header carries our application id, or, unmarked, when
    //    it is empty or holds nothing but a prefs table of ours (written before files were marked).
    std::int64_t applicationId = 0;
    std::int64_t userVersion = 0;
    std::int64_t otherObjects = 0;
    rc = Run(db.get(), "PRAGMA application_id", error,
             [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int64(s, 0) & 0xffffffff; });
    if (rc == SQLITE_OK)
        rc = Run(db.get(), "PRAGMA user_version", error,
                 [&](sqlite3_stmt* s) { userVersion = sqlite3_column_int64(s, 0); });
    if (rc == SQLITE_OK)
        rc = Run(db.get(),
                 "SELECT count(*) FROM sqlite_schema WHERE name <> 'prefs' AND name NOT LIKE 'sqlite\\_%' "
                 "ESCAPE '\\'",
                 error, [&](sqlite3_stmt* s) { otherObjects = sqlite3_column_int64(s, 0); });
    if (rc != SQLITE_OK) return Fail(IsUnreadableCode(rc) ? Outcome::Unreadable : Outcome::Failed, error);
    const bool marked = applicationId == kApplicationId;
    if (!marked && applicationId != 0)
        return Fail(Outcome::Foreign, "it is another program's database (application id " +
                                          ApplicationIdText(static_cast<std::uint32_t>(applicationId)) + ")");
    if (!marked && otherObjects > 0)
        return Fail(Outcome::Foreign, "it is another program's database (it holds tables that are not the "
                                      "game's)");

    // 3. The prefs table, when there is one, has the columns this version reads and writes.
    std::vector<std::string> columns;
    rc = Run(db.get(), "SELECT name FROM pragma_table_info('prefs')", error,
             [&](sqlite3_stmt* s) { columns.push_back(ColumnText(s, 0)); });
    if (rc != SQLITE_OK) return Fail(IsUnreadableCode(rc) ? Outcome::Unreadable : Outcome::Failed, error);
    bool tableExists = !columns.empty();
    if (tableExists) {
        for (const char* needed : {"key", "kind", "value"}) {
            if (std::find(columns.begin(), columns.end(), needed) != columns.end()) continue;
            // An unmarked file with a table of another layout under that name is someone else's.
            return Fail(marked ? Outcome::Unreadable : Outcome::Foreign,
                        std::string(marked ? "its" : "it is another program's database: its") +
                            " prefs table has no \"" + needed + "\" column");
        }
    }

    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        Attempt a = Fail(Outcome::Failed, "the file is read-only");
        a.db = std::move(db);
        a.salvageable = tableExists;
        return a;
    }

    auto statements = std::make_unique<SqlitePreferenceStore::Statements>();
    if (tableExists) {
        // Still before any write: a table these statements cannot run on is not ours to change.
        rc = statements->Prepare(db.get(), error);
        if (rc != SQLITE_OK)
            return Fail(marked ? Outcome::Unreadable : Outcome::Foreign,
                        std::string(marked ? "its" : "it is another program's database: its") +
                            " prefs table has an unexpected layout: " + error);
    }

    // 4. Durable autocommit: WAL with a full sync on every commit.
    std::string journalMode;
    rc = Run(db.get(), "PRAGMA journal_mode = WAL", error,
             [&](sqlite3_stmt* s) { journalMode = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return Fail(Outcome::Failed, "cannot set the journal mode: " + error);
    for (char& c : journalMode)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (journalMode != "wal" && journalMode != "delete" && journalMode != "truncate" &&
        journalMode != "persist") {
        // Whatever it is (memory, off) it would not survive a crash: use a plain rollback journal.
        rc = Run(db.get(), "PRAGMA journal_mode = DELETE", error,
                 [&](sqlite3_stmt* s) { journalMode = ColumnText(s, 0); });
        if (rc != SQLITE_OK || journalMode != "delete")
            return Fail(Outcome::Failed, "no crash-safe journal mode is available (" + journalMode + ")");
    }
    rc = Run(db.get(), "PRAGMA synchronous = FULL", error, [](sqlite3_stmt*) {});
    if (rc != SQLITE_OK) return Fail(Outcome::Failed, "cannot set synchronous = FULL: " + error);

    // 5. The table and the marks, in one transaction: a file is never left marked without its
    //    table. A later version's schema number is kept.
    if (!tableExists || !marked || userVersion < kSchemaVersion) {
        const std::string mark =
            fmt::format("BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; "
                        "PRAGMA user_version = {}; COMMIT",
                        kCreateTable, kApplicationId, std::max<std::int64_t>(userVersion, kSchemaVersion));
        char* message = nullptr;
        rc = sqlite3_exec(db.get(), mark.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            std::string why = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return Fail(Outcome::Failed, "cannot mark the file as the game's profile: " + why);
        }
    }
    if (!tableExists) {
        rc = statements->Prepare(db.get(), error);
        if (rc != SQLITE_OK) return Fail(Outcome::Failed, error);
    }

#ifdef SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
#endif
    Attempt a;
    a.outcome = Outcome::Ok;
    a.db = std::move(db);
    a.statements = std::move(statements);
    a.journalMode = journalMode;
    return a;
}

/// Copies what a readable (but unwritable) file holds into memory.
void Salvage(sqlite3* db, MemoryPreferenceStore& memory) {
    std::string error;
    Run(db, "SELECT key, kind, value FROM prefs", error, [&](sqlite3_stmt* s) {
        std::string key = ColumnText(s, 0);
        std::string kind = ColumnText(s, 1);
        int type = sqlite3_column_type(s, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v >= INT_MIN && v <= INT_MAX) memory.SetInt(key, static_cast<int>(v));
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            memory.SetFloat(key, static_cast<float>(sqlite3_column_double(s, 2)));
        } else if (kind == "float" && type == SQLITE_NULL) {
            memory.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        } else if (kind == "text" && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            memory.SetString(key, ColumnText(s, 2));
        }
    });
}

std::unique_ptr<PreferenceStore> FallBackToMemory(const fs::path& path, const std::string& problem,
                                                  PreferenceOpenReport& report,
                                                  sqlite3* salvageFrom = nullptr) {
    report.persistent = false;
    report.problem = problem;
    auto memory = std::make_unique<MemoryPreferenceStore>();
    if (salvageFrom) Salvage(salvageFrom, *memory);
    Log::Error("Preferences cannot be saved to " + Quoted(path) + " (" + problem +
               "); they are kept in memory for this session only.");
    return memory;
}

} // namespace

fs::path SqlitePreferenceStore::SetAsidePathFor(const fs::path& path, std::time_t when) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path base = WithSuffix(path, std::string(".corrupt-") + stamp);
    auto taken = [](const fs::path& candidate) {
        if (Exists(candidate)) return true;
        for (const char* companion : kCompanions)
            if (Exists(WithSuffix(candidate, companion))) return true;
        return false;
    };
    fs::path candidate = base;
    for (int n = 1; taken(candidate) && n < 100000; ++n)
        candidate = WithSuffix(base, fmt::format("-{}", n));
    return candidate;
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const fs::path& path,
                                                             PreferenceOpenReport* reportOut) {
    PreferenceOpenReport local;
    PreferenceOpenReport& report = reportOut ? *reportOut : local;
    report = {};

    if (path.empty()) return FallBackToMemory(path, "no file name was given", report);
    // Nothing is created beside a path that is no file: no folder, journal or lock.
    if (std::string problem = NotARegularFile(path); !problem.empty())
        return FallBackToMemory(path, problem, report);
    if (fs::path parent = path.parent_path(); !parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec)
            return FallBackToMemory(path, "cannot create the folder " + Quoted(parent) + ": " + ec.message(),
                                    report);
    }

    // The lock outlives every connection below: it is released only once they are closed.
    ProfileLock lock;
    std::string lockProblem;
    if (!lock.Acquire(path, lockProblem)) return FallBackToMemory(path, lockProblem, report);
    if (NotADatabase(path).empty())
        if (std::string foreign = ForeignHeader(path); !foreign.empty())
            return FallBackToMemory(path, foreign, report);

    Attempt attempt = TryOpen(path);
    if (attempt.outcome == Outcome::Unreadable) {
        const std::string reason = attempt.problem;
        attempt = {}; // close the file before moving it
        const fs::path aside = SetAsidePathFor(path, std::time(nullptr));
        std::string error;
        if (!RenameNoReplace(path, aside, error))
            return FallBackToMemory(path,
                                    "it cannot be read (" + reason + ") and cannot be moved aside to " +
                                        Quoted(aside) + ": " + error,
                                    report);
        lock.Release(); // it locked the file now at aside
        report.setAsidePath = aside;
        report.problem = reason;
        // Its journal files belong with it: left here they would be played into the new file.
        for (const char* companion : kCompanions) {
            const fs::path from = WithSuffix(path, companion);
            if (!Exists(from)) continue;
            if (!RenameNoReplace(from, WithSuffix(aside, companion), error))
                return FallBackToMemory(path,
                                        "the unreadable file was moved aside to " + Quoted(aside) +
                                            " but its " + Quoted(from) + " could not follow: " + error,
                                        report);
        }
        Log::Warning("Preferences file " + Quoted(path) + " could not be read (" + reason +
                     "); it was moved aside to " + Quoted(aside) +
                     " and a new preferences file was started.");
        if (!lock.Acquire(path, lockProblem)) return FallBackToMemory(path, lockProblem, report);
        attempt = TryOpen(path);
        if (attempt.outcome != Outcome::Ok) {
            std::string problem = "a new file cannot be started after moving the unreadable one aside to " +
                                  Quoted(aside) + ": " + attempt.problem;
            return FallBackToMemory(path, problem, report);
        }
    }
    if (attempt.outcome != Outcome::Ok)
        return FallBackToMemory(path, attempt.problem, report,
                                attempt.salvageable ? attempt.db.get() : nullptr);

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(
        path, attempt.db.release(), std::move(attempt.statements), std::move(attempt.journalMode)));
    store->setAsidePath_ = report.setAsidePath;
    store->lock_ = std::move(lock);
    report.persistent = true;
    return store;
}

void SqlitePreferenceStore::UseForProfiles() {
    engine::ProfileStore::SetOpener(
        [](const fs::path& path, PreferenceOpenReport* report) { return Open(path, report); });
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path path, sqlite3* db,
                                             std::unique_ptr<Statements> statements, std::string journalMode)
    : path_(std::move(path)), journalMode_(std::move(journalMode)), db_(db),
      statements_(std::move(statements)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    statements_.reset(); // finalize before closing
    sqlite3_close_v2(db_);
    lock_.Release(); // after the connection: closing its descriptor drops this process's record locks
}

void SqlitePreferenceStore::Write(sqlite3_stmt* statement, const char* what, const std::string* key) {
    if (sqlite3_step(statement) == SQLITE_DONE) return;
    Log::Error(std::string("Preferences: cannot ") + what + (key ? " \"" + *key + "\"" : std::string()) +
               " in " + Quoted(path_) + ": " + sqlite3_errmsg(db_));
}

int SqlitePreferenceStore::SynchronousLevel() const {
    std::lock_guard lock(mutex_);
    std::string error;
    int level = -1;
    Run(db_, "PRAGMA synchronous", error, [&](sqlite3_stmt* s) { level = sqlite3_column_int(s, 0); });
    return level;
}

bool SqlitePreferenceStore::Found(sqlite3_stmt* statement, const std::string& key) const {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Log::Error("Preferences: cannot read \"" + key + "\" from " + Quoted(path_) + ": " +
                   sqlite3_errmsg(db_));
    return false;
}

template <class BindValue>
void SqlitePreferenceStore::Save(const std::string& key, const char* type, BindValue bindValue) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->set.get();
    StatementUse use(s);
    BindText(s, 1, key);
    sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
    bindValue(s, 3);
    Write(s, "save", &key);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    Save(key, "int", [value](sqlite3_stmt* s, int column) { sqlite3_bind_int64(s, column, value); });
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    // Every float widens to a double exactly; SQLite stores a NaN as NULL.
    Save(key, "float", [value](sqlite3_stmt* s, int column) {
        sqlite3_bind_double(s, column, static_cast<double>(value));
    });
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    Save(key, "text", [&value](sqlite3_stmt* s, int column) { BindText(s, column, value); });
}

std::optional<int> SqlitePreferenceStore::FindInt(const std::string& key) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->get.get();
    StatementUse use(s);
    BindText(s, 1, key);
    if (!Found(s, key)) return std::nullopt;
    if (ColumnText(s, 0) != "int" || sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 v = sqlite3_column_int64(s, 1);
    return v >= INT_MIN && v <= INT_MAX ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
}

std::optional<float> SqlitePreferenceStore::FindFloat(const std::string& key) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->get.get();
    StatementUse use(s);
    BindText(s, 1, key);
    if (!Found(s, key) || ColumnText(s, 0) != "float") return std::nullopt;
    switch (sqlite3_column_type(s, 1)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        return static_cast<float>(sqlite3_column_double(s, 1));
    case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN();
    default:
        return std::nullopt;
    }
}

std::optional<std::string> SqlitePreferenceStore::FindString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->get.get();
    StatementUse use(s);
    BindText(s, 1, key);
    if (!Found(s, key) || ColumnText(s, 0) != "text") return std::nullopt;
    int type = sqlite3_column_type(s, 1);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
    return ColumnText(s, 1);
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return FindInt(key).value_or(defaultValue);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return FindFloat(key).value_or(defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return FindString(key).value_or(defaultValue);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->has.get();
    StatementUse use(s);
    BindText(s, 1, key);
    return Found(s, key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->erase.get();
    StatementUse use(s);
    BindText(s, 1, key);
    Write(s, "delete", &key);
}

void SqlitePreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->eraseAll.get();
    StatementUse use(s);
    Write(s, "delete every preference", nullptr);
}

} // namespace discturf::platform
