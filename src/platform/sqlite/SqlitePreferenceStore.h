// Preference store kept in one SQLite file: the backend of the game.
//
// File layout: one table
//     prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value BLOB) WITHOUT ROWID
// where kind is 'int' (value INTEGER), 'float' (value REAL, NULL for NaN) or 'text' (value TEXT).
// The value column has no type affinity, so SQLite keeps each value exactly as bound (a float is
// stored as the double it widens to, -0 and denormals included). Rows of an unknown kind (a later
// version) count for HasKey but every getter gives its default.
//
// Durability: every setter and deleter is one autocommitted statement on a connection in WAL mode
// with synchronous=FULL (rollback journal with synchronous=FULL where the file system cannot do
// WAL), so once a call returned its effect survives the process being killed, and an interrupted
// write is rolled back when the file is next opened. Every statement is prepared once and runs
// with bound parameters only: keys and values are outside input and never become SQL text.
//
// Whose file: a profile carries PRAGMA application_id 0x44545046 and PRAGMA user_version 1 (the
// layout above). A file without an application id is taken for a profile when it is empty or
// holds nothing but such a prefs table (profiles written before files were marked), and is marked
// on opening. Any other file - another application id, other tables, a prefs table of another
// layout - is another program's: it is neither written, nor moved, nor read into the game, and Open
// logs an error and returns an empty MemoryPreferenceStore. So is a path that is not a regular
// file (a folder, a device such as /dev/null, a pipe): nothing at all is created beside it.
//
// One store per profile: the store holds an advisory lock on its file (flock) while it lives. A
// second store on the same file, in this process or another (a second window of the game), logs
// that the profile is in use and returns an empty MemoryPreferenceStore.
//
// Unreadable files: a profile (or an unmarked file) that exists but cannot be used as a
// preference database (not a database, corrupt pages, an unreadable schema, a marked file whose
// "prefs" table lacks the columns above, no permission to read it) is never written to. (Its
// header is checked before SQLite opens it, so a file that is no database at all is not touched
// by SQLite either; of a file that is one, SQLite may first roll back a hot journal, its own crash
// recovery.) It is renamed to "<path>.corrupt-<YYYYMMDD-HHMMSS>" (local time; "-1", "-2", ...
// appended when that name is taken), together with its "-wal", "-journal" and "-shm" companions,
// engine::Log::Warning names the new place, and the store starts on a fresh file at the original
// path. When even that fails (or the file cannot be opened for other reasons: locked by another
// process, read-only, no room, a directory that cannot be made) Open logs an error and returns a
// MemoryPreferenceStore (holding whatever could still be read), so the game goes on without saving.
//
// A store may be used from several threads (calls are serialised).
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/ProfileStore.h"
#include "platform/sqlite/ProfileLock.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace discturf::platform {

class SqlitePreferenceStore : public engine::PreferenceStore {
public:
    /// The store on the file at path (created with its missing parent directories when absent).
    /// Never fails: see the header comment for unreadable files and the memory fallback. When
    /// report is given it tells which of these happened.
    static std::unique_ptr<engine::PreferenceStore> Open(const std::filesystem::path& path,
                                                         engine::PreferenceOpenReport* report = nullptr);
    /// Makes this the profile backend of the process (engine::ProfileStore); the program's main
    /// calls it once.
    static void UseForProfiles();

    /// The name an unreadable file at path is moved to at time when: the first of
    /// "<path>.corrupt-<YYYYMMDD-HHMMSS>", then "...-1", "...-2", ... for which neither the name
    /// nor its "-wal", "-journal" or "-shm" companions exist.
    static std::filesystem::path SetAsidePathFor(const std::filesystem::path& path, std::time_t when);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    std::optional<int> FindInt(const std::string& key) const override;
    std::optional<float> FindFloat(const std::string& key) const override;
    std::optional<std::string> FindString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    /// The file this store keeps its values in.
    const std::filesystem::path& Path() const { return path_; }
    /// Whether Open found an unreadable file at Path() and moved it aside, and where to.
    bool WasSetAside() const { return setAsidePath_.has_value(); }
    const std::optional<std::filesystem::path>& SetAsidePath() const { return setAsidePath_; }
    /// The journal mode in use ("wal", or "delete" where the file system cannot do WAL).
    const std::string& JournalMode() const { return journalMode_; }
    /// The connection's PRAGMA synchronous level, as SQLite reports it now (2: FULL).
    int SynchronousLevel() const;

    struct Statements; // implementation detail (the prepared statements)

private:
    SqlitePreferenceStore(std::filesystem::path path, sqlite3* db, std::unique_ptr<Statements> statements,
                          std::string journalMode);
    void Write(sqlite3_stmt* statement, const char* what, const std::string* key);
    /// Stores key with its type name; bindValue(statement, column) binds the value.
    template <class BindValue> void Save(const std::string& key, const char* type, BindValue bindValue);
    bool Found(sqlite3_stmt* statement, const std::string& key) const;

    std::filesystem::path path_;
    std::optional<std::filesystem::path> setAsidePath_;
    std::string journalMode_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    mutable std::mutex mutex_;
    ProfileLock lock_;
};

} // namespace discturf::platform
