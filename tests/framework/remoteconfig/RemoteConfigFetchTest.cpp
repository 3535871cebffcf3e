// The race between the remote-configuration fetch and the 8-second time-out, against a real HTTP
// server on loopback; time-outs are counted on the game clock.
#include "framework/remoteconfig/FrameworkLaunch.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "game/flow/RemoteConfigManager.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

using namespace configtest;
using engine::PlayerPrefs;
using VeskGames::Framework::RemoteConfigService;

namespace {
// Counted with LinesContaining rather than merely looked for, so a start that completed twice
// would show up as 2.
constexpr const char* InitComplete = "Tracking Regular Event : VeskFramework_Init_Complete";
} // namespace

// The fetch wins the race. The server holds the request until Release, so the game clock alone
// decides when the answer may arrive. The body carries one text and one number to show that both
// can be read as text.
TEST(RemoteConfigFetchTest, AnswerAfterTwoTenthsMakesItsValuesCurrentThen) {
    ConfigServer server(R"({"gameplayType": "1", "interstitialFrequency": 45})");
    FrameworkLaunch launch(SettingsFor(server.Url()));
    EXPECT_EQ(launch.Remote().GetValue("gameplayType").StringValue(), "")
        << "nothing is read before readiness";

    launch.StepTo(0.2);
    EXPECT_FALSE(launch.Ready());
    server.Release();
    launch.TakeAnswer();
    ASSERT_TRUE(launch.Ready());
    // The answer is taken in the frame after 0.2 s, so readiness is noted about one frame late.
    // The tolerance of 1.5 frames, 0.025 s, covers that frame and rounding.
    EXPECT_NEAR(*launch.ReadyAt(), 0.2, 1.5 * Frame);
    EXPECT_EQ(launch.Remote().GetValue("gameplayType").LongValue(), 1);
    EXPECT_EQ(launch.Remote().GetValue("interstitialFrequency").StringValue(), "45")
        << "numbers arrive as text";
    EXPECT_EQ(launch.Remote().GetValue("maxGameCountForInterstitial").StringValue(), "3")
        << "built-in default";
    EXPECT_TRUE(RemoteConfigManager::IsDirectMode());
    EXPECT_EQ(launch.LinesContaining(InitComplete), 1);
    EXPECT_EQ(launch.LinesContaining("Completed by"), 0) << "the winning fetch writes no line";

    // The time-out still comes due after the fetch has won. Running past 8 s shows that the loser
    // only writes its line and does not complete the start a second time.
    launch.StepTo(8.0 + Frame);
    EXPECT_EQ(launch.LinesContaining("Completed by Timeout but Game is already fetched!"), 1);
    // The exclamation mark matters: the line counted above continues with "but", so this fragment
    // matches only a time-out that won.
    EXPECT_EQ(launch.LinesContaining("Completed by Timeout!"), 0);
    EXPECT_EQ(launch.LinesContaining(InitComplete), 1) << "readiness is reported once";
}

// The same race with the other winner. The game clock passes 8 s while the server still holds the
// request, so the defaults become current, and the answer released at 10 s must leave them alone.
TEST(RemoteConfigFetchTest, AnswerAfterTenSecondsLosesToTheTimeOutAndChangesNothing) {
    ConfigServer server(R"({"gameplayType": "1"})");
    FrameworkLaunch launch(SettingsFor(server.Url()));
    // Checked one frame before and one frame after 8 s, so a time-out that came early or late by
    // more than a frame fails here.
    launch.StepTo(8.0 - Frame);
    EXPECT_FALSE(launch.Ready());
    launch.StepTo(8.0 + Frame);
    ASSERT_TRUE(launch.Ready());
    EXPECT_NEAR(*launch.ReadyAt(), 8.0, 1.5 * Frame);
    EXPECT_EQ(launch.LinesContaining("Completed by Timeout!"), 1);
    EXPECT_EQ(launch.Remote().GetValue("gameplayType").LongValue(), 0) << "the defaults are current";

    launch.StepTo(10.0);
    server.Release();
    // Waits in real time for the late answer to be posted and then runs a frame. Without it the
    // checks below would pass merely because the answer had not arrived yet.
    launch.TakeAnswer();
    EXPECT_EQ(launch.LinesContaining("Completed by Fetch but Game is already started!"), 1);
    EXPECT_EQ(launch.Remote().GetValue("gameplayType").LongValue(), 0) << "a late answer is not activated";
    EXPECT_FALSE(RemoteConfigManager::IsDirectMode());
    EXPECT_EQ(launch.LinesContaining(InitComplete), 1);
}

// The server outlives the launch, so its answer count can be read once the runtime has been torn
// down with the request still pending.
TEST(RemoteConfigFetchTest, QuittingDuringAStalledFetchNeitherWaitsForItNorTakesItsAnswer) {
    ConfigServer server(R"({"gameplayType": "1"})");
    // Answers by itself well within the fetch's read time-out: a teardown that waited would see it.
    server.HoldAtMost(std::chrono::seconds(5));
    {
        FrameworkLaunch launch(SettingsFor(server.Url()));
        launch.Step();
        // Frames run much faster than real time. Without this wait the launch could end before the
        // request reached the server, and a count of zero answers would prove nothing.
        server.AwaitRequest();
        launch.StepTo(8.0 + Frame);
        ASSERT_TRUE(launch.Ready());
        EXPECT_TRUE(launch.log.Contains(engine::LogType::Warning, "did not answer within 8 s"));
    }
    // The handler counts an answer only after its hold ends. A teardown that waited for the fetch
    // would last the 5 s of real time and find 1 here.
    EXPECT_EQ(server.Answers(), 0) << "quitting waited for the server";
    server.Release(); // the late answer now goes to a fetch whose runtime is gone
    // Stops the server within the test body. The destructor calls Stop again, but the thread is no
    // longer joinable by then, so the join is skipped.
    server.Stop();
}

TEST(RemoteConfigFetchTest, EveryFailedFetchCompletesAtOnceWithTheDefaultsAndCachesNothing) {
    // One way for a fetch to fail. A status of 0 means that no server is started, and the warning
    // is a fragment of the log line that must name the cause.
    struct Case {
        const char* name;
        const char* body;
        int status;
        const char* warning;
    };
    const Case cases[] = {
        {"server down", "", 0, "Remote configuration fetch from http://127.0.0.1:"},
        {"HTTP 500", R"({"gameplayType": "1"})", 500, "the server answered HTTP 500"},
        {"not JSON", "gameplayType=1", 200, "the answer is not JSON"},
        {"JSON array", R"(["gameplayType", "1"])", 200, "the answer is a JSON array, not an object"},
        {"nested object", R"({"gameplayType": {"value": 1}})", 200,
         "the value of 'gameplayType' is a JSON object"},
        {"https to a plain server", R"({"gameplayType": "1"})", 200,
         "Remote configuration fetch from https://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ConfigServer> server;
        // Starts out as a refusing address, which the "server down" case keeps. The other cases
        // replace it with their own server's URL.
        std::string url = RefusingUrl();
        if (c.status != 0) {
            server.emplace(c.body, c.status);
            // Released before the launch exists, so the handler answers as soon as the request
            // arrives.
            server->Release();
            url = server->Url();
        }
        if (std::string(c.name).starts_with("https")) url.replace(0, 4, "https");
        // Each case gets a new runtime with a fresh memory store, so a cached value found below
        // could only come from this case.
        FrameworkLaunch launch(SettingsFor(url));
        launch.TakeAnswer();
        ASSERT_TRUE(launch.Ready());
        // The wait for the failure passes in real time and moves no game clock, so readiness falls
        // within the first few frames, far from 8 s.
        EXPECT_LT(*launch.ReadyAt(), 0.1) << "a failure does not wait for the time-out";
        EXPECT_TRUE(launch.log.Contains(engine::LogType::Warning, c.warning));
        EXPECT_EQ(launch.Remote().GetValue("gameplayType").LongValue(), 0);
        EXPECT_FALSE(PlayerPrefs::HasKey(RemoteConfigService::CacheValuesKey));
        EXPECT_EQ(launch.LinesContaining("Completed by Timeout!"), 0);
    }
}

// With an empty URL one plain frame is enough and no posted answer is awaited. The log entry is
// information, not a warning, and the default from the settings becomes current.
TEST(RemoteConfigFetchTest, NoUrlIsAFailedFetchThatDoesNotDelayTheStart) {
    FrameworkLaunch launch(SettingsFor(""));
    launch.Step();
    ASSERT_TRUE(launch.Ready());
    EXPECT_TRUE(launch.log.Contains(engine::LogType::Info, "no remote configuration URL is set"));
    EXPECT_EQ(launch.Remote().GetValue("gameplayType").StringValue(), "0");
}

// The answer is valid JSON, so the fetch succeeds and "abc" becomes current as text. It fails only
// when read as a number, where the default "0" from SettingsFor takes over.
TEST(RemoteConfigFetchTest, NonNumberForTheModeFallsBackToRegularModeWithAWarning) {
    ConfigServer server(R"({"gameplayType": "abc"})");
    server.Release();
    FrameworkLaunch launch(SettingsFor(server.Url()));
    launch.TakeAnswer();
    ASSERT_TRUE(launch.Ready());
    EXPECT_EQ(launch.Remote().GetValue("gameplayType").StringValue(), "abc");
    // Reading the mode converts the value to a number, so this call comes before the search for
    // the warning.
    EXPECT_FALSE(RemoteConfigManager::IsDirectMode());
    EXPECT_TRUE(launch.log.Contains(engine::LogType::Warning,
                                    "Remote config value 'abc' is not a number; using the default 0"));
}

// Three launches share one profile file, each with its own wall clock. Each ends with its block
// before the next opens the file, as when a program is restarted.
TEST(RemoteConfigFetchTest, CacheServesTheNextLaunchWithinThreeHoursAndIsRefetchedAfter) {
    prefs_test::TempDir dir;
    const auto profile = dir / "profile.db";
    constexpr std::int64_t T0 = 1'900'000'000;
    ConfigServer server(R"({"gameplayType": "1"})");
    server.Release();
    {
        FrameworkLaunch first(SettingsFor(server.Url()),
                              discturf::platform::SqlitePreferenceStore::Open(profile), T0);
        first.TakeAnswer();
        EXPECT_EQ(first.Remote().GetValue("gameplayType").LongValue(), 1);
    }
    EXPECT_EQ(server.Requests(), 1);
    // From here the value tells its source: 1 can only come from the cache, 2 only from a new
    // request.
    server.SetBody(R"({"gameplayType": "2"})");
    {
        // 2 h 59 min is 10,740 s, one minute short of the three-hour limit of 10,800 s.
        FrameworkLaunch second(SettingsFor(server.Url()),
                               discturf::platform::SqlitePreferenceStore::Open(profile),
                               T0 + 2 * 3600 + 59 * 60);
        // A plain frame, not TakeAnswer: no request goes out, so there is no posted answer to wait
        // for.
        second.Step();
        ASSERT_TRUE(second.Ready()) << "the cache answers at once";
        EXPECT_EQ(second.Remote().GetValue("gameplayType").LongValue(), 1);
    }
    EXPECT_EQ(server.Requests(), 1) << "no request while the cache is fresh";
    {
        // Exactly three hours already counts as expired, so the limit itself belongs to the
        // refetching side.
        FrameworkLaunch third(SettingsFor(server.Url()),
                              discturf::platform::SqlitePreferenceStore::Open(profile), T0 + 3 * 3600);
        third.TakeAnswer();
        ASSERT_TRUE(third.Ready());
        EXPECT_EQ(third.Remote().GetValue("gameplayType").LongValue(), 2);
    }
    EXPECT_EQ(server.Requests(), 2);
}

TEST(RemoteConfigFetchTest, AnEarlierCacheOfTheSameUrlIsActivatedWhenTheFetchFails) {
    prefs_test::TempDir dir;
    const auto profile = dir / "profile.db";
    std::string url;
    {
        ConfigServer server(R"({"gameplayType": "1"})");
        server.Release();
        // Kept beyond the server's block, because the next launch must ask for the same URL after
        // the server has gone.
        url = server.Url();
        FrameworkLaunch first(SettingsFor(url), discturf::platform::SqlitePreferenceStore::Open(profile),
                              1000);
        first.TakeAnswer();
    }
    {
        // After five hours the cache has expired, so a fetch is tried first. When it fails, the
        // old value 1 is preferred to the default 0.
        FrameworkLaunch later(SettingsFor(url), discturf::platform::SqlitePreferenceStore::Open(profile),
                              1000 + 5 * 3600);
        later.TakeAnswer(); // the server is gone
        ASSERT_TRUE(later.Ready());
        EXPECT_EQ(later.Remote().GetValue("gameplayType").LongValue(), 1);
    }

    // Same profile and same time, but a different URL. Only the address differs from the launch
    // above, so the default 0 shows that the cache is tied to its URL.
    FrameworkLaunch elsewhere(SettingsFor(RefusingUrl()),
                              discturf::platform::SqlitePreferenceStore::Open(profile), 1000 + 5 * 3600);
    elsewhere.TakeAnswer();
    EXPECT_EQ(elsewhere.Remote().GetValue("gameplayType").LongValue(), 0)
        << "another URL's cache is not used";
}
