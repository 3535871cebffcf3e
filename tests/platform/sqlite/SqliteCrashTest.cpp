// A writer killed with SIGKILL at a random moment loses no write whose call had returned, and
// leaves a file that opens cleanly.
#include "engine/prefs/PrefsTestSupport.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace engine;
using discturf::platform::SqlitePreferenceStore;
using prefs_test::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kReady = -1;
constexpr std::int32_t kOpenFailed = -2;

std::string Key(std::int32_t i) {
    return "key/" + std::to_string(i);
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

/// The child: opens the store, then writes key i -> i for ever, telling the parent each i whose
/// write has returned. Never returns.
[[noreturn]] void Writer(const fs::path& file, int ackFd) {
    PreferenceOpenReport report;
    auto store = SqlitePreferenceStore::Open(file, &report);
    std::int32_t signal = report.persistent ? kReady : kOpenFailed;
    if (!WriteAll(ackFd, &signal, sizeof signal) || !report.persistent) ::_exit(1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30); // parent gone
    for (std::int32_t i = 0; std::chrono::steady_clock::now() < giveUp; ++i) {
        store->SetInt(Key(i), i);
        if (!WriteAll(ackFd, &i, sizeof i)) ::_exit(2);
    }
    ::_exit(3);
}

/// What the parent heard from the child: the acknowledged writes, in order.
class Acks {
public:
    explicit Acks(int fd) : fd_(fd) {}
    /// Reads what is available within timeoutMs; false at end of stream.
    bool Pump(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        int r = ::poll(&p, 1, timeoutMs);
        if (r <= 0) return true;
        char buffer[4096];
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(n));
        while (pending_.size() >= sizeof(std::int32_t)) {
            std::int32_t v;
            std::memcpy(&v, pending_.data(), sizeof v);
            pending_.erase(0, sizeof v);
            Take(v);
        }
        return true;
    }
    bool ready = false;
    bool openFailed = false;
    bool outOfOrder = false;
    std::int32_t last = -1; // the highest acknowledged index (-1: none)

private:
    void Take(std::int32_t v) {
        if (v == kReady)
            ready = true;
        else if (v == kOpenFailed)
            openFailed = true;
        else if (v != last + 1)
            outOfOrder = true;
        else
            last = v;
    }
    int fd_;
    std::string pending_;
};

TEST(SqliteCrashTest, EveryAcknowledgedWriteSurvivesSigkill) {
    RuntimeScope runtime;
    LogCapture log;
    std::int64_t totalAcked = 0;
    // DISCTURF_PREFS_CRASH_SEEDS=N runs seeds 1..N instead of 1..5 (for soaking the test).
    unsigned seeds = 5;
    if (const char* env = std::getenv("DISCTURF_PREFS_CRASH_SEEDS"))
        seeds = static_cast<unsigned>(std::atoi(env));
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        std::mt19937 rng(seed);
        const int killAfterMs = std::uniform_int_distribution<int>(3, 200)(rng);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            ::close(fds[0]);
            Writer(file, fds[1]);
        }
        ::close(fds[1]);
        Acks acks(fds[0]);

        // Wait until the child has its store open, then let it write for killAfterMs.
        const auto openDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!acks.ready && !acks.openFailed && std::chrono::steady_clock::now() < openDeadline)
            if (!acks.Pump(50)) break;
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
        bool open = acks.ready;
        while (open && std::chrono::steady_clock::now() < killAt) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                killAt - std::chrono::steady_clock::now());
            open = acks.Pump(static_cast<int>(std::max<std::int64_t>(0, left.count())));
        }
        ::kill(child, SIGKILL);
        while (acks.Pump(1000)) {
        } // what was acknowledged before the kill, up to end of stream
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        ASSERT_TRUE(acks.ready) << "the child could not open the store";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own: " << status;
        EXPECT_FALSE(acks.outOfOrder);

        PreferenceOpenReport report;
        auto store = SqlitePreferenceStore::Open(file, &report);
        ASSERT_TRUE(report.persistent) << report.problem;
        EXPECT_FALSE(report.setAsidePath.has_value())
            << "the file was set aside after the crash: " << report.problem;
        std::int32_t lost = 0;
        for (std::int32_t i = 0; i <= acks.last; ++i) {
            if (store->GetInt(Key(i), -1) != i) {
                if (lost++ < 5)
                    ADD_FAILURE() << "acknowledged write " << i << " of " << acks.last << " was lost";
            }
        }
        EXPECT_EQ(lost, 0) << "of " << acks.last + 1 << " acknowledged writes";
        // The write in flight may or may not have landed, but nothing after it can exist.
        EXPECT_FALSE(store->HasKey(Key(acks.last + 2)));
        // And the store goes on writing.
        store->SetInt("after crash", 1);
        EXPECT_EQ(store->GetInt("after crash"), 1);
        totalAcked += acks.last + 1;
        std::printf("[ seed %u ] killed after %d ms, %d writes acknowledged\n", seed, killAfterMs,
                    acks.last + 1);
    }
    EXPECT_GT(totalAcked, 0) << "no write was acknowledged before any kill: the test proved nothing";
    for (const auto& e : log.Entries())
        if (e.type != LogType::Info) ADD_FAILURE() << "unexpected log line: " << e.message;
}

} // namespace
