/*
 * Checks a registry that keeps services by type for the current runtime, and the static facade
 * that finds analytics and remote configuration through it. Locate fills the registry. Before
 * that, the facade still serves configuration defaults but drops analytics calls without a log
 * line. The last test uses an analytics object directly to check its log lines and recorded
 * events. Each test gets its own runtime and log capture from the fixture.
 */
#include "framework/core/VeskServices.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/VeskFramework.h"
#include "framework/analytics/VeskAnalytics.h"
#include "framework/core/VeskLog.h"
#include "framework/core/VeskServiceLocator.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"

#include <gtest/gtest.h>

using namespace VeskGames::Framework;
using Analytics::AnalyticsEventKind;
using Analytics::VeskAnalytics;

namespace {
// Serves as a key in the registry. Its place in the unnamed namespace shows up in the type name of
// the error message.
struct Clock {
    int ticks = 0;
};
// A second type, to show that entries of different types do not affect each other.
struct Radio {};

// The order of the members matters: the log capture starts once the runtime exists and, since
// members are destroyed in reverse, ends before it.
struct VeskServicesTest : ::testing::Test {
    engine::RuntimeScope rt;
    engine::LogCapture log;
};
} // namespace

// A missing type and a stored null both yield a null pointer from GetService. They differ in the
// log, where only the missing type is an error, and in HasService.
TEST_F(VeskServicesTest, RegistryStoresOneServicePerTypeAndReportsMissingTypes) {
    EXPECT_EQ(VeskServices::GetService<Clock>(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "No service registered for type (anonymous namespace)::Clock"));

    auto first = std::make_shared<Clock>();
    auto second = std::make_shared<Clock>();
    VeskServices::AddService(first);
    EXPECT_EQ(VeskServices::GetService<Clock>(), first.get());
    // Adding a second service of the same type replaces the first one instead of failing or
    // keeping both.
    VeskServices::AddService(second);
    EXPECT_EQ(VeskServices::GetService<Clock>(), second.get());
    EXPECT_EQ(VeskServices::FindService<Radio>(), nullptr);

    // Drops the error of the first lookup, so the empty log below speaks only for the stored null.
    log.Clear();
    VeskServices::AddService<Radio>(nullptr);
    EXPECT_TRUE(VeskServices::HasService<Radio>());
    EXPECT_EQ(VeskServices::GetService<Radio>(), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "a stored null is not an error";

    VeskServices::Reset();
    EXPECT_FALSE(VeskServices::HasService<Clock>());
    EXPECT_EQ(VeskServices::GetService<Clock>(), nullptr);
    // The log was empty before Reset, so this error comes from the lookup just above.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Clock"));
}

// An inner runtime starts with an empty registry, and once it ends the outer registry is current
// again with its entry intact.
TEST_F(VeskServicesTest, RegistryBelongsToItsRuntime) {
    VeskServices::AddService(std::make_shared<Clock>());
    {
        engine::RuntimeScope other;
        EXPECT_FALSE(VeskServices::HasService<Clock>());
    }
    EXPECT_TRUE(VeskServices::HasService<Clock>());
}

// Follows values and events through the facade to the registered objects, comparing the facade's
// configuration with the registered one by address.
TEST_F(VeskServicesTest, LocateRegistersServicesThatTheFacadeThenUses) {
    // Set before Locate, when no remote configuration is registered yet. Locate must carry this
    // default over to the service it registers.
    VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "1"}});
    VeskServiceLocator::Locate();
    auto* analytics = VeskServices::GetService<VeskAnalytics>();
    auto* remote = VeskServices::GetService<VeskRemoteConfig>();
    ASSERT_NE(analytics, nullptr);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(&VeskFramework::RemoteConfig(), remote);
    EXPECT_EQ(VeskFramework::GetConfigValue("gameplayType").LongValue(), 1) << "earlier defaults carry over";
    // The other direction: a default set on the service itself is visible through the facade.
    remote->SetDefaults({{"interstitialDelay", "30"}});
    EXPECT_EQ(VeskFramework::GetConfigValue("interstitialDelay").StringValue(), "30");

    VeskFramework::OnGameStarted("Level_0001");
    VeskFramework::TrackRegularEvent("shop_opened");
    VeskFramework::TrackRegularEvent("rewarded_trigger", {{"placement", "gift"}});
    VeskFramework::OnGameFinished(true, "Level_0002", true, 250.0f);
    const auto& events = analytics->Events();
    // Each facade call records one event, in call order, so the indexes below follow the four
    // calls above.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Kind, AnalyticsEventKind::GameStarted);
    EXPECT_EQ(events[0].Parameters.at("levelId"), "Level_0001");
    EXPECT_EQ(events[1].Name, "shop_opened");
    EXPECT_EQ(events[2].Parameters.at("placement"), "gift");
    EXPECT_EQ(events[3].Kind, AnalyticsEventKind::GameFinished);
    EXPECT_EQ(events[3].Parameters.at("hasPassedLevel"), "True");
}

// Locate is not called here. Game code may therefore report events before the services exist, and
// they are lost without an error.
TEST_F(VeskServicesTest, FacadeWithoutServicesServesDefaultsAndDropsAnalyticsQuietly) {
    VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "0"}});
    VeskFramework::OnGameStarted("Level_0001");
    VeskFramework::OnGameFinished(false, "Level_0001", false, 0.0f);
    VeskFramework::TrackRegularEvent("x");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(VeskFramework::GetConfigValue("gameplayType").StringValue(), "0");
}

// The object is created directly and not registered, so the test sets the log level itself and
// sees only this object's events.
TEST_F(VeskServicesTest, AnalyticsLogsGamesAtDebugAndRegularEventsAtAnyLevel) {
    VeskAnalytics analytics;
    analytics.TrackRegularEvent("VeskFramework_Init_Start");
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Tracking Regular Event : VeskFramework_Init_Start"));
    analytics.OnGameStarted("Level_0003");
    EXPECT_FALSE(log.Contains("Game has started")) << "game lines need the DEBUG level";

    VeskLog::SetLogLevel(VeskLogLevel::DEBUG);
    // Repeats the earlier call, so the only thing that has changed is the log level.
    analytics.OnGameStarted("Level_0003");
    EXPECT_TRUE(log.Contains(engine::LogType::Info,
                             "VeskFramework/VeskFramework.VeskAnalytics: Game has started "
                             "levelId: Level_0003 "));
    // 774 frames at 60 per second are 12.9 s. The duration is cut to whole seconds, not rounded,
    // so 12 is expected and not 13.
    rt->Steps(774); // 12.9 s
    analytics.OnGameFinished(false, "Level_0003", false, 41.5f);
    EXPECT_TRUE(log.Contains("Game finished isPlayerHappy: False levelId: Level_0003  hasPassedLevel: False  "
                             "score: 41.5  totalDuration: 12"));
    EXPECT_EQ(analytics.Events().back().Parameters.at("totalDuration"), "12");

    analytics.OnApplicationPause(true);
    EXPECT_EQ(analytics.Events().back().Kind, AnalyticsEventKind::ApplicationPause);
    EXPECT_EQ(analytics.Events().back().Parameters.at("paused"), "True");
}
