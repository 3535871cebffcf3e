// An advisory lock on a profile file, held for the life of the store that uses it, so that a
// second copy of the game (or a second store in this process) does not write into a profile in
// use. It is a BSD lock (flock) on the file itself: independent of SQLite's own POSIX record
// locks, released by the system when the process ends, however it ends.
//
// Within one process the lock is known from a table of locked files and the file is not even
// opened: closing another descriptor of a file SQLite has open would drop SQLite's record locks.
#pragma once

#include <filesystem>
#include <string>

namespace discturf::platform {

class ProfileLock {
public:
    ProfileLock() = default;
    ~ProfileLock() { Release(); }
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    /// Locks the file at path, creating it empty when it is missing. False, with the reason in
    /// problem, when another store or process holds it. True without a lock when the file cannot
    /// be opened here or the file system keeps no such locks (whoever reads it next says why).
    bool Acquire(const std::filesystem::path& path, std::string& problem);
    /// Lets go of the lock. Only once no SQLite connection of this process has the file open.
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

} // namespace discturf::platform
