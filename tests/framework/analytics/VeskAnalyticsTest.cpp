// The game analytics service: counters in the preference store, progression scores and the
// analytics file.
#include "framework/analytics/VeskAnalytics.h"
#include "framework/analytics/AppAnalytics.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

using nlohmann::json;
using VeskGames::Framework::Analytics::VeskAnalytics;

namespace {

// A line that is not complete JSON makes the parser throw and so fails the test. A file that
// cannot be opened gives an empty list.
std::vector<json> Lines(const std::filesystem::path& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

// Every test gets its own runtime, log capture and folder. The exact counts expected below rely on
// counters that start at zero.
struct VeskAnalyticsTest : ::testing::Test {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    prefs_test::TempDir dir;
};

} // namespace

TEST_F(VeskAnalyticsTest, CountsGamesStartedAndRewardedVideosCompleted) {
    // Neither a file path nor Init is given here: the counters work without them.
    VeskAnalytics analytics;
    analytics.OnGameStarted("Level_0001");
    analytics.OnGameStarted("Level_0002");
    analytics.OnRewardedShown("gift");
    analytics.OnRewardedComplete("gift");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(VeskAnalytics::PrefsGameCount), 2);
    // One video was both shown and completed, yet the count is 1, so only one of the two calls
    // raises it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(VeskAnalytics::RewardedShownCount), 1);
}

TEST_F(VeskAnalyticsTest, WritesOneFlushedJsonLinePerEventWithWholeSecondScores) {
    const auto path = dir / "analytics.jsonl";
    VeskAnalytics analytics;
    // The path is set before Init, the order kept by all the tests here that use a file.
    analytics.SetFilePath(path.string());
    analytics.Init(true);
    analytics.OnGameStarted("Level_0003");
    // At 60 frames a second, 774 steps make 774 / 60 = 12.9 seconds. The score expected below is
    // the whole part, 12.
    rt->Steps(774); // 12.9 s
    analytics.OnGameFinished(false, "Level_0003", false, 41.5f);
    // A new start sets the score's clock back. No frame passes before the finish, so that score is
    // 0 even though 80 is passed in.
    analytics.OnGameStarted("Level_0003");
    analytics.OnGameFinished(true, "Level_0004", true, 80.0f);
    analytics.OnBannerRefresh();
    analytics.OnInterstitialShown();
    analytics.OnRewardedShown("gift");

    // Read while the service is alive: every line is on disk as soon as it is reported.
    std::vector<json> lines = Lines(path);
    // Two starts, two finishes and three ad events make seven lines, in the order of the calls.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["type"], "progression");
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[0]["level"], "Level_0003");
    EXPECT_EQ(lines[1]["status"], "fail");
    EXPECT_EQ(lines[1]["score"], 12) << "whole seconds since the start, not the score passed in";
    EXPECT_EQ(lines[3]["status"], "complete");
    EXPECT_EQ(lines[3]["level"], "Level_0004");
    EXPECT_EQ(lines[3]["score"], 0);
    // Unlike the score, the game time keeps its fraction.
    EXPECT_NEAR(lines[1]["gameTime"].get<double>(), 12.9, 1e-3);
    // The first four lines are progression events; from index 4 on, events are told apart by their
    // name.
    std::vector<std::string> names;
    for (std::size_t i = 4; i < lines.size(); ++i)
        names.push_back(lines[i]["name"]);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_banner_shown", "ad_interstitial_shown", "rewarded_trigger"}));
    EXPECT_EQ(lines[6]["parameters"], json({{"placement", "gift"}}));
}

TEST_F(VeskAnalyticsTest, AnotherLaunchAppendsToTheSameFile) {
    const auto path = dir / "analytics.jsonl";
    // The service is destroyed at the end of each pass, so the second pass opens a file that
    // already has a line, as a new launch would.
    for (const char* level : {"Level_0001", "Level_0002"}) {
        VeskAnalytics analytics;
        analytics.SetFilePath(path.string());
        analytics.Init(true);
        analytics.OnGameStarted(level);
    }
    std::vector<json> lines = Lines(path);
    // Had the second service emptied the file, only one line would be left.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["level"], "Level_0002");
}

TEST_F(VeskAnalyticsTest, AnUnwritableFileIsReportedAndEventsStillFlow) {
    const auto blocker = dir / "not-a-folder";
    // A regular file stands where the path needs a folder, so opening the analytics file fails
    // whatever the user's permissions. The temporary stream closes at the end of this statement,
    // before the path is used.
    std::ofstream(blocker) << "x";
    VeskAnalytics analytics;
    analytics.SetFilePath((blocker / "analytics.jsonl").string());
    analytics.Init(true);
    analytics.TrackRegularEvent("shop_opened");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot be opened; events are only logged"));
    EXPECT_EQ(analytics.Events().back().Name, "shop_opened");
    EXPECT_TRUE(log.Contains("Tracking Regular Event : shop_opened"));
}

// Level after level the game reports events without end; what is kept in memory stays bounded.
TEST_F(VeskAnalyticsTest, ALongRunKeepsOnlyTheLatestEvents) {
    using VeskGames::Framework::Analytics::AppAnalytics;
    VeskAnalytics analytics;
    AppAnalytics& app = AppAnalytics::Current();
    // Each level adds two events to the service and one to the app log, so both receive more than
    // they can hold. The int only serves to name the constant.
    const std::size_t levels = 2 * engine::RecentLog<int>::DefaultCapacity;
    for (std::size_t level = 1; level <= levels; ++level) {
        analytics.OnGameStarted("Level_" + std::to_string(level));
        analytics.OnGameFinished(true, "Level_" + std::to_string(level), true, 0);
        app.LogEvent("level_end", {{"level", std::to_string(level)}});
    }
    // Total counts every event ever added, while size counts those still kept, which here equals
    // the capacity.
    EXPECT_EQ(analytics.Events().Total(), 2 * levels);
    EXPECT_EQ(analytics.Events().size(), analytics.Events().Capacity());
    EXPECT_EQ(analytics.Events().back().Kind,
              VeskGames::Framework::Analytics::AnalyticsEventKind::GameFinished);
    EXPECT_EQ(app.Events().Total(), levels);
    EXPECT_EQ(app.Events().size(), app.Events().Capacity());
    // The oldest entries are the ones dropped: the last level is still there.
    EXPECT_EQ(app.Events().back().parameters.at("level"), std::to_string(levels));
}
