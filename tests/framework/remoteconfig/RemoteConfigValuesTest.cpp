// Defaults, first-launch user properties and the typed reading of values.
#include "framework/remoteconfig/FrameworkLaunch.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "framework/analytics/AppAnalytics.h"
#include "framework/remoteconfig/VeskConfigValue.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

using namespace configtest;
using engine::PlayerPrefs;
using VeskGames::Framework::VeskConfigValue;
using VeskGames::Framework::Analytics::AppAnalytics;

// Three layers meet here: the settings override interstitialFrequency, the two delays keep their
// built-in values, and gameplayType is listed twice to show that its last entry, "0", wins.
TEST(RemoteConfigValuesTest, SettingsDefaultsReplaceBuiltInOnesAndALaterEntryWins) {
    VeskFrameworkSettings settings = SettingsFor("");
    settings.DefaultValues = {{"interstitialFrequency", "40"}, {"gameplayType", "1"}, {"gameplayType", "0"}};
    FrameworkLaunch launch(settings);
    // The empty URL makes the fetch fail in this frame. Values can be read only after readiness,
    // so the frame has to come first.
    launch.Step();
    VeskRemoteConfig& remote = launch.Remote();
    EXPECT_EQ(remote.GetValue("interstitialFrequency").StringValue(), "40");
    EXPECT_EQ(remote.GetValue("timeBeforeFirstInterstitial").StringValue(), "10");
    EXPECT_EQ(remote.GetValue("delayBetweenRewardedVideoAndInterstitial").StringValue(), "5");
    EXPECT_EQ(remote.GetValue("gameplayType").StringValue(), "0");
    // A key without any default still yields a usable value object, which reads as empty text,
    // false and 0.
    VeskConfigValue unknown = remote.GetValue("neverHeardOf");
    EXPECT_EQ(unknown.StringValue(), "");
    EXPECT_FALSE(unknown.BooleanValue());
    EXPECT_EQ(unknown.LongValue(), 0);
}

// Two launches on one profile file. No frame is stepped in either, since the user properties are
// set by the time the constructor has loaded the scene.
TEST(RemoteConfigValuesTest, FirstLaunchMarksTheNewUserUnderItsOwnKey) {
    prefs_test::TempDir dir;
    // Opens the file anew on each call, because a launch takes ownership of the store it is given.
    auto store = [&] { return discturf::platform::SqlitePreferenceStore::Open(dir / "profile.db"); };
    {
        FrameworkLaunch first(SettingsFor(""), store());
        const AppAnalytics& app = AppAnalytics::Current();
        EXPECT_TRUE(app.CollectionEnabled());
        ASSERT_EQ(app.Events().size(), 1u);
        EXPECT_EQ(app.Events()[0], (AppAnalytics::Event{"sign_up", {{"first_login", "true"}}}));
        EXPECT_EQ(app.UserProperties().at("is_eligible"), "true");
        // The fallback of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(PlayerPrefs::GetInt(VeskRemoteConfig::IsNewUserKey, -1), 0);
        EXPECT_TRUE(first.log.Contains("VeskFramework/VeskRemoteConfig: Set new user properties."));
        EXPECT_FALSE(PlayerPrefs::HasKey("IsNewUser")) << "the player profile's flag is not touched";
    }
    // The stored 0 now marks a returning user: no sign_up event is sent and is_eligible turns to
    // "false".
    FrameworkLaunch second(SettingsFor(""), store());
    EXPECT_TRUE(AppAnalytics::Current().Events().empty());
    EXPECT_EQ(AppAnalytics::Current().UserProperties().at("is_eligible"), "false");
}

// Text is not trimmed here: "true " with its trailing space is false, although LongValue accepts "
// 42 " below. A number other than 1, such as "2", is false too.
TEST(RemoteConfigValuesTest, BooleanValueMatchesTheWholeTextIgnoringCase) {
    for (const char* yes : {"YES", "On", "t", "1", "true", "Y"})
        EXPECT_TRUE(VeskConfigValue(yes).BooleanValue()) << yes;
    for (const char* no : {"2", "true ", "", "false", "yess", "0"})
        EXPECT_FALSE(VeskConfigValue(no).BooleanValue()) << '"' << no << '"';
}

// Valid numbers must leave the log empty, and each failed conversion must add one warning. The log
// is therefore checked after each group.
TEST(RemoteConfigValuesTest, NumbersParseWholeTextsAndFallBackToTheDefault) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    EXPECT_EQ(VeskConfigValue(" 42 ").LongValue(), 42);
    EXPECT_DOUBLE_EQ(VeskConfigValue("2.5").DoubleValue(), 2.5) << "a dot whatever the locale";
    EXPECT_TRUE(log.Entries().empty());

    // The third argument is the default, itself a text that has to be parsed. "12abc" is rejected
    // as a whole rather than read as 12, so the result is 7.
    EXPECT_EQ(VeskConfigValue("12abc", true, "7").LongValue(), 7);
    EXPECT_DOUBLE_EQ(VeskConfigValue("2,5", true, "1.5").DoubleValue(), 1.5);
    // Neither the value nor its default is a number, which leaves 0 as the last resort.
    EXPECT_EQ(VeskConfigValue("abc", true, "not a number either").LongValue(), 0);
    EXPECT_EQ(VeskConfigValue("abc").LongValue(), 0);
    // One warning for each of the four conversions above.
    EXPECT_EQ(log.Entries().size(), 4u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'12abc' is not a number; using the default 7"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'abc' is not a number; using 0"));

    log.Clear();
    // With false as the second argument the value counts as absent, so the empty text gives 0
    // without a warning.
    EXPECT_EQ(VeskConfigValue("", false).LongValue(), 0);
    EXPECT_TRUE(log.Entries().empty()) << "an absent value is no surprise";
}
