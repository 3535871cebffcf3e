// The haptics switch, the entry point and the vibration primitives, on a recording backend.
#include "framework/haptics/VeskHapticManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "framework/core/VeskLog.h"
#include "framework/haptics/DesktopHapticsBackend.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace VeskGames::Haptic;
using Kind = HapticPulse::Kind;
using M = VeskHapticManager;

namespace {

// The runtime scope is declared before the log capture, so it is built first and destroyed last.
// Each test gets its own pair.
struct HapticsTest : ::testing::Test {
    engine::RuntimeScope rt;
    engine::LogCapture log;

    /// Installs a desktop backend that calls itself that operating system.
    DesktopHapticsBackend& UseBackend(const std::string& os = "Desktop API-26") {
        auto backend = std::make_unique<DesktopHapticsBackend>(os);
        // The reference must be taken before the move, because the unique pointer is empty
        // afterwards. Ownership goes with the move, so the reference is good only while that
        // backend exists.
        DesktopHapticsBackend& ref = *backend;
        M::SetBackend(std::move(backend));
        return ref;
    }
};

} // namespace

TEST_F(HapticsTest, SwitchIsOnByDefaultAndItsSettingOutlivesTheRun) {
    prefs_test::TempDir dir;
    {
        // This inner scope stands for the first run of the game. It ends at the closing brace, so
        // the second run below can know the setting only through the database file that both open.
        engine::RuntimeScope run;
        run->SetPrefs(discturf::platform::SqlitePreferenceStore::Open(dir / "profile.db"));
        EXPECT_FALSE(M::IsDisabled());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(M::PrefsKey)) << "reading writes nothing";
        M::SetIsDisabled(true);
        // The setting is stored inverted: switching haptics off writes 0, switching them on writes
        // 1. The fallback of -1 is neither, so a key that was never written cannot pass for one of
        // them.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(M::PrefsKey, -1), 0) << "the stored value means enabled";
    }
    engine::RuntimeScope later;
    later->SetPrefs(discturf::platform::SqlitePreferenceStore::Open(dir / "profile.db"));
    EXPECT_TRUE(M::IsDisabled());
    M::SetIsDisabled(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(M::PrefsKey, -1), 1);
}

// Five calls give two pulses. Success and Selection play; LightImpact is held back by its second
// argument, Failure by the switch and None by its type. All five are still recorded as requests.
TEST_F(HapticsTest, HapticPlaysTheKindsPulseOnlyWhenSwitchedOnAndNotAskedForARegularVibration) {
    DesktopHapticsBackend& backend = UseBackend();
    // The level is set before the first call because the last expectation looks for the line that
    // a played haptic logs.
    VeskGames::Framework::VeskLog::SetLogLevel(VeskGames::Framework::VeskLogLevel::DEBUG);
    M::Haptic(HapticTypes::Success);
    M::Haptic(HapticTypes::LightImpact, true);
    M::SetIsDisabled(true);
    M::Haptic(HapticTypes::Failure);
    M::SetIsDisabled(false);
    M::Haptic(HapticTypes::None);
    M::Haptic(HapticTypes::Selection);

    EXPECT_EQ(M::Requests().size(), 5u) << "every call is a request";
    ASSERT_EQ(backend.Pulses().size(), 2u);
    EXPECT_EQ(backend.Pulses()[0].kind, Kind::Feedback);
    EXPECT_EQ(backend.Pulses()[0].type, HapticTypes::Success);
    EXPECT_EQ(backend.Pulses()[0].pattern, M::SuccessPattern());
    EXPECT_EQ(backend.Pulses()[1].pattern, (HapticPattern{{0, 20}, {0, 40}}));
    EXPECT_TRUE(log.Contains("VeskFramework/VeskHapticManager: Haptic feedback 1"));
}

TEST_F(HapticsTest, WaveformsAreBuiltFromTheConstants) {
    // A timing and the amplitude at the same index belong together: success is 20 ms at 40, a
    // pause of 20 ms at 0, then 50 ms at 200. The leading 0 means no wait before the first pulse.
    EXPECT_EQ(M::SuccessPattern(), (HapticPattern{{0, 20, 20, 50}, {0, 40, 0, 200}}));
    EXPECT_EQ(M::WarningPattern(), (HapticPattern{{0, 50, 20, 35}, {0, 200, 0, 100}}));
    EXPECT_EQ(M::FailurePattern(),
              (HapticPattern{{0, 35, 20, 35, 20, 50, 20, 20}, {0, 100, 0, 100, 0, 200, 0, 40}}));
}

TEST_F(HapticsTest, PrimitivesFollowTheApiLevel) {
    const std::vector<std::int64_t> pattern = M::WarningPattern().timings;
    const std::vector<int> amplitudes = M::WarningPattern().amplitudes;
    struct Case {
        const char* os;
        HapticPulse oneShot;
        bool keepsAmplitudes;
    };
    // This is the expected pulse where no amplitude can be passed on: 35 ms, with the amplitude
    // left at its default. The effect is copied from it before its own kind and amplitude are set.
    HapticPulse plain;
    plain.kind = Kind::Timed;
    plain.milliseconds = 35;
    HapticPulse effect = plain;
    effect.kind = Kind::OneShot;
    effect.amplitude = 100;
    // The two descriptions sit on either side of the boundary: 25 gives a plain timed pulse and
    // drops the amplitudes, 26 gives a one-shot effect and keeps them.
    for (const Case& c : {Case{"Android OS 7.1.2 / API-25 (NJH47F)", plain, false},
                          Case{"Android OS 8.0.0 / API-26 (OPR6)", effect, true}}) {
        SCOPED_TRACE(c.os);
        // A new backend for each case starts with no pulses, so the indices 0 to 3 below match the
        // four calls in order.
        DesktopHapticsBackend& backend = UseBackend(c.os);
        M::AndroidVibrate(35, 100);
        M::AndroidVibrate(pattern, amplitudes, -1);
        M::Vibrate();
        M::AndroidCancelVibrations();
        ASSERT_EQ(backend.Pulses().size(), 4u);
        EXPECT_EQ(backend.Pulses()[0], c.oneShot);
        EXPECT_EQ(backend.Pulses()[1].kind, Kind::Waveform);
        EXPECT_EQ(backend.Pulses()[1].pattern.timings, pattern);
        EXPECT_EQ(backend.Pulses()[1].pattern.amplitudes,
                  c.keepsAmplitudes ? amplitudes : std::vector<int>{});
        EXPECT_EQ(backend.Pulses()[1].repeat, -1);
        // This is compared with the plain pulse at both levels: even at 26, Vibrate stays a timed
        // pulse without an amplitude.
        EXPECT_EQ(backend.Pulses()[2], plain) << "Vibrate is one medium pulse";
        EXPECT_EQ(backend.Pulses()[3].kind, Kind::Cancel);
    }
}

TEST_F(HapticsTest, ApiLevelIsReadAfterTheFirstDashAndAMissingOneIsTheLegacyLevel) {
    // The 10 before the dash in the first text is passed over. In "x- 9 y" the blank after the
    // dash is skipped and reading stops after the 9. No dash, or no digits behind it, gives 0.
    for (auto [os, level] : {std::pair{"Android OS 10 / API-29 (QKQ1)", 29}, std::pair{"x- 9 y", 9},
                             std::pair{"Linux 6.1", 0}, std::pair{"Android-abc", 0}}) {
        UseBackend(os);
        EXPECT_EQ(M::AndroidSDKVersion(), level) << os;
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "No API level in the operating system description 'Linux 6.1'"));
}

TEST_F(HapticsTest, ControllerRumbleFollowsThePulses) {
    DesktopHapticsBackend& backend = UseBackend();
    std::vector<std::pair<float, std::int64_t>> rumbles;
    // The callback writes to a local vector by reference, so no pulse may reach this backend after
    // the test body has ended.
    backend.SetRumble([&](float strength, std::int64_t ms) { rumbles.emplace_back(strength, ms); });
    M::Haptic(HapticTypes::Failure);
    M::AndroidVibrate(20, 51);
    ASSERT_EQ(rumbles.size(), 2u);
    // The failure pattern peaks at amplitude 200 of 255, and its timings add up to 35 + 20 + 35 +
    // 20 + 50 + 20 + 20 = 200 ms, pauses included. The single pulse gives 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(rumbles[0].first, 200.0f / 255.0f) << "a waveform rumbles at its peak";
    EXPECT_EQ(rumbles[0].second, 200) << "for its whole length";
    EXPECT_FLOAT_EQ(rumbles[1].first, 0.2f);
    EXPECT_EQ(rumbles[1].second, 20);
}

// A whole run of the game asks for pulses without end; what is kept of them stays bounded.
TEST_F(HapticsTest, ALongRunKeepsOnlyTheLatestRequestsAndPulses) {
    DesktopHapticsBackend& backend = UseBackend();
    // Three times the capacity makes sure that old entries are dropped. Only the last call asks
    // for Failure, so finding it at the back shows that the newest entry is the one kept.
    const std::size_t calls = 3 * engine::RecentLog<HapticRequest>::DefaultCapacity;
    for (std::size_t i = 0; i < calls; ++i)
        M::Haptic(i + 1 == calls ? HapticTypes::Failure : HapticTypes::Selection);
    // Total also counts entries that were dropped, while size stops at the capacity.
    EXPECT_EQ(M::Requests().Total(), calls);
    EXPECT_EQ(M::Requests().size(), M::Requests().Capacity());
    EXPECT_EQ(M::Requests().back().type, HapticTypes::Failure);
    EXPECT_EQ(backend.Pulses().Total(), calls);
    EXPECT_EQ(backend.Pulses().size(), backend.Pulses().Capacity());
    EXPECT_EQ(backend.Pulses().back().type, HapticTypes::Failure);
}
