/*
 * Guards a profile file with two checks: a table of files locked in this process, then flock
 * against other processes. Acquire fills both and Release clears both. Table entries name a file
 * by device and inode, so a link to a locked file is recognised too. On systems without these
 * calls, Acquire succeeds and holds nothing.
 */
#include "platform/sqlite/ProfileLock.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define DISCTURF_PROFILE_LOCKS 1
#endif

namespace discturf::platform {

namespace {

struct LockedFile {
    long process; // a child made by fork inherits the table, not the locks' owner
    unsigned long long device;
    unsigned long long inode;
    bool operator==(const LockedFile&) const = default;
};

struct LockTable {
    std::mutex mutex;
    std::vector<LockedFile> files;
};

LockTable& Table() {
    static LockTable table;
    return table;
}

#ifdef DISCTURF_PROFILE_LOCKS
LockedFile Entry(const struct stat& st) {
    return {static_cast<long>(::getpid()), static_cast<unsigned long long>(st.st_dev),
            static_cast<unsigned long long>(st.st_ino)};
}

bool LockedHere(const LockedFile& file) {
    LockTable& table = Table();
    std::lock_guard lock(table.mutex);
    return std::find(table.files.begin(), table.files.end(), file) != table.files.end();
}
#endif

constexpr const char* kInUse = "it is in use by another copy of the game";

} // namespace

// The table entry names the file, not the lock object, so a move leaves it alone. The source gets
// -1 and its destructor then does nothing.
ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

bool ProfileLock::Acquire(const std::filesystem::path& path, std::string& problem) {
    // A lock already held is given up first, even if the new attempt fails.
    Release();
#ifdef DISCTURF_PROFILE_LOCKS
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && LockedHere(Entry(st))) {
        problem = kInUse;
        return false;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    // flock also works on a read-only descriptor, so a file without write permission can still be
    // locked.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read errno before close, which may overwrite it.
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd); // this process has no SQLite connection on the file yet
        if (!taken) return true;
        problem = kInUse;
        return false;
    }
    // Asks the descriptor, not the path: the path may name another file by now, and the entry must
    // match the one locked.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return true;
    }
    const LockedFile entry = Entry(st);
    {
        LockTable& table = Table();
        std::lock_guard lock(table.mutex);
        table.files.push_back(entry);
    }
    fd_ = fd;
    device_ = entry.device;
    inode_ = entry.inode;
#else
    (void)path;
    (void)problem;
#endif
    return true;
}

void ProfileLock::Release() {
    if (fd_ < 0) return;
#ifdef DISCTURF_PROFILE_LOCKS
    {
        LockTable& table = Table();
        std::lock_guard lock(table.mutex);
        // In a forked child the process id differs, so no entry matches. Closing the child's copy
        // of the descriptor leaves the parent's lock in place.
        const LockedFile entry{static_cast<long>(::getpid()), device_, inode_};
        if (auto it = std::find(table.files.begin(), table.files.end(), entry); it != table.files.end())
            table.files.erase(it);
    }
    ::close(fd_);
#endif
    fd_ = -1;
}

} // namespace discturf::platform
