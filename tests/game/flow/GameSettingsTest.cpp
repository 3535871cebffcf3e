/*
 * Checks how the tuning values get from JSON text, a file or the shipped asset into GameSettings,
 * and how SettingsManager serves them. Parsing works field by field: a bad value is logged and
 * falls back to its default while its neighbours still load, but a file that cannot be used as a
 * whole gives defaults throughout. Most settings tests therefore look at both the values and the
 * captured log. The last two tests cover the remote game mode, which is read once per runtime and
 * then kept.
 */
#include "FlowTestSupport.h"

#include "engine/Log.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/flow/RemoteConfigManager.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace flowtest;

namespace {
// Needs no scene, only a runtime and a log. The capture is declared second, so it starts inside
// the runtime and ends before it.
struct GameSettingsTest : ::testing::Test {
    engine::RuntimeScope rt;
    engine::LogCapture log;

    // Both fragments must occur in the same message, so a file name in one entry and a field name
    // in another do not count as a match.
    bool Logged(engine::LogType type, const std::string& a, const std::string& b) const {
        for (const auto& e : log.Entries())
            if (e.type == type && e.message.find(a) != std::string::npos &&
                e.message.find(b) != std::string::npos)
                return true;
        return false;
    }
};

// Spells the numbers out, so changing a default in the code fails here too. The two target
// positions are compared with a default-constructed object instead, which ties the shipped asset
// to the defaults in the code.
void ExpectDefaults(const GameSettings& s) {
    const GameSettings d;
    EXPECT_EQ(s.MinimumAreaThreshold, 0.15f);
    EXPECT_EQ(s.InputSensitivity, 1.0f);
    EXPECT_EQ(s.SplashHueDistortionRate, 0.1f);
    EXPECT_EQ(s.ChestVeskAmounts, (std::vector<int>{25, 30, 45, 50, 60, 75, 90, 100}));
    EXPECT_EQ(s.VeskRewardOnWin, 25);
    EXPECT_EQ(s.TutorialLevelLimit, 3);
    EXPECT_EQ(s.DifficultyChangeOnWin, 0.2f);
    EXPECT_EQ(s.DifficultyChangeOnLose, -0.4f);
    EXPECT_EQ(s.TutorialTargetPosition1, d.TutorialTargetPosition1);
    EXPECT_EQ(s.TutorialTargetPosition2, d.TutorialTargetPosition2);
}
} // namespace

TEST_F(GameSettingsTest, ShippedAssetHoldsTheTuningWithoutComplaint) {
    const GameSettings& s = GameSettings::Asset();
    ExpectDefaults(s);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    for (engine::Vector3 p : {s.TutorialTargetPosition1, s.TutorialTargetPosition2}) {
        EXPECT_EQ(p.y, 0.0f) << "a floor point";
        EXPECT_GT(p.x, -3.5f);
        EXPECT_LT(p.x, 3.5f);
        EXPECT_GT(p.z, 1.8f) << "ahead of the human start";
        EXPECT_LT(p.z, 6.0f) << "on the human half";
    }
    EXPECT_EQ(SettingsManager().settings.VeskRewardOnWin, s.VeskRewardOnWin)
        << "a new manager holds the asset";
}

TEST_F(GameSettingsTest, ReadsEveryField) {
    // The scalar numbers and the chest list differ from their defaults, so a field that was
    // silently skipped would show.
    const GameSettings s = GameSettings::FromJsonText(R"({
        "MinimumAreaThreshold": 0.2, "InputSensitivity": 1.5, "SplashHueDistortionRate": 0.3,
        "ChestVeskAmounts": [5, 10], "VeskRewardOnWin": 40, "TutorialLevelLimit": 2,
        "DifficultyChangeOnWin": 0.1, "DifficultyChangeOnLose": -0.3,
        "TutorialTargetPosition1": [-1, 0, 4], "TutorialTargetPosition2": [1, 0, 2.5], "IsDirectMode": true
    })",
                                                      "tuning.json");
    EXPECT_EQ(s.MinimumAreaThreshold, 0.2f);
    EXPECT_EQ(s.InputSensitivity, 1.5f);
    EXPECT_EQ(s.SplashHueDistortionRate, 0.3f);
    EXPECT_EQ(s.ChestVeskAmounts, (std::vector<int>{5, 10}));
    EXPECT_EQ(s.VeskRewardOnWin, 40);
    EXPECT_EQ(s.TutorialLevelLimit, 2);
    EXPECT_EQ(s.DifficultyChangeOnWin, 0.1f);
    EXPECT_EQ(s.DifficultyChangeOnLose, -0.3f);
    EXPECT_EQ(s.TutorialTargetPosition1, engine::Vector3(-1, 0, 4));
    EXPECT_EQ(s.TutorialTargetPosition2, engine::Vector3(1, 0, 2.5f));
    EXPECT_TRUE(s.IsDirectMode);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameSettingsTest, BadFieldIsNamedAndKeepsItsDefaultWhileTheOthersLoad) {
    struct Case {
        const char* field;
        const char* value;
    };
    // The rows cover wrong types, values out of range and numbers the field cannot hold: 2.5 and
    // 30000000000 do not fit an int, 1e60 does not fit a float. One bad element, as in [10, -5],
    // rejects the whole list. A threshold of exactly 0.5 is already refused.
    const Case cases[] = {
        {"MinimumAreaThreshold", "\"0.2\""},
        {"MinimumAreaThreshold", "0.5"},
        {"MinimumAreaThreshold", "-0.1"},
        {"InputSensitivity", "0"},
        {"SplashHueDistortionRate", "2"},
        {"ChestVeskAmounts", "[]"},
        {"ChestVeskAmounts", "[10, \"x\"]"},
        {"ChestVeskAmounts", "[10, -5]"},
        {"ChestVeskAmounts", "25"},
        {"VeskRewardOnWin", "2.5"},
        {"VeskRewardOnWin", "-1"},
        {"VeskRewardOnWin", "30000000000"},
        {"TutorialLevelLimit", "null"},
        {"DifficultyChangeOnWin", "3"},
        {"DifficultyChangeOnLose", "1e60"},
        {"TutorialTargetPosition1", "[1, 0]"},
        {"TutorialTargetPosition2", "{\"x\": 1}"},
        {"IsDirectMode", "1"},
    };
    for (const Case& c : cases) {
        // Without this an error from an earlier row for the same field could satisfy the check.
        log.Clear();
        const std::string name = c.field;
        // The companion must be another field than the one under test, or the object would hold
        // the same key twice.
        const std::string other = name == "VeskRewardOnWin" ? "TutorialLevelLimit" : "VeskRewardOnWin";
        // For the InputSensitivity row this builds {"InputSensitivity": 0, "VeskRewardOnWin": 7}.
        // The 7 differs from both possible defaults, 25 and 3.
        const std::string text = "{\"" + name + "\": " + c.value + ", \"" + other + "\": 7}";
        const GameSettings s = GameSettings::FromJsonText(text, "settings/bad.json");
        SCOPED_TRACE(text);
        EXPECT_TRUE(Logged(engine::LogType::Error, "settings/bad.json", "\"" + name + "\""));
        const GameSettings d;
        EXPECT_EQ(s.MinimumAreaThreshold, d.MinimumAreaThreshold);
        EXPECT_EQ(s.ChestVeskAmounts, d.ChestVeskAmounts);
        EXPECT_EQ(s.TutorialTargetPosition1, d.TutorialTargetPosition1);
        EXPECT_EQ(s.TutorialTargetPosition2, d.TutorialTargetPosition2);
        EXPECT_EQ(s.IsDirectMode, d.IsDirectMode);
        EXPECT_EQ(other == "VeskRewardOnWin" ? s.VeskRewardOnWin : s.TutorialLevelLimit, 7)
            << "the good field loads";
    }
}

TEST_F(GameSettingsTest, MissingAndUnknownFieldsAreWarnedAbout) {
    // The misspelled key lacks an "h". It causes two warnings, one for the unknown name and one
    // for the real field that is now missing, and its 0.3 is not applied.
    const GameSettings s =
        GameSettings::FromJsonText(R"({"VeskRewardOnWin": 30, "MinimumAreaTreshold": 0.3})", "typo.json");
    EXPECT_EQ(s.VeskRewardOnWin, 30);
    EXPECT_EQ(s.MinimumAreaThreshold, 0.15f);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "typo.json", "\"MinimumAreaTreshold\""));
    EXPECT_TRUE(Logged(engine::LogType::Warning, "typo.json", "\"MinimumAreaThreshold\" is missing"));
    EXPECT_FALSE(Logged(engine::LogType::Error, "", ""));
}

TEST_F(GameSettingsTest, BrokenOrMissingFileGivesDefaultsAndNamesTheFile) {
    // The process id keeps test runs that share the temporary directory apart.
    const auto dir = std::filesystem::temp_directory_path() / ("flow-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string broken = (dir / "broken.json").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded. The first field is readable, yet 0.2 must not survive, because the text as a whole
    // does not parse.
    std::ofstream(broken) << "{\"MinimumAreaThreshold\": 0.2,";
    const std::string notObject = (dir / "list.json").string();
    // Valid JSON, but a list where an object is needed.
    std::ofstream(notObject) << "[0.2]";
    const std::string absent = (dir / "absent.json").string();

    for (const std::string& path : {broken, notObject, absent}) {
        log.Clear();
        SCOPED_TRACE(path);
        ExpectDefaults(GameSettings::LoadFromFile(path));
        EXPECT_TRUE(Logged(engine::LogType::Error, path, "default settings"));
    }
    std::filesystem::remove_all(dir);
}

TEST_F(GameSettingsTest, MissingManagerIsReportedOnceAndTheAssetServed) {
    EXPECT_EQ(SettingsManager::Settings().VeskRewardOnWin, GameSettings::Asset().VeskRewardOnWin);
    // The call before this one has already reported the missing manager; this one must stay silent
    // for the count to be 1.
    SettingsManager::Settings();
    int errors = 0;
    for (const auto& e : log.Entries())
        errors += e.type == engine::LogType::Error;
    EXPECT_EQ(errors, 1);

    auto* manager = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    // Differs from the default of 1.0, so the next check shows that the manager's own copy is now
    // served and not the asset.
    manager->settings.InputSensitivity = 2.0f;
    EXPECT_EQ(SettingsManager::Settings().InputSensitivity, 2.0f);
}

TEST(RemoteConfigManagerTest, OnlyGameplayTypeOneIsDirectMode) {
    for (auto [text, direct] : {std::pair{"1", true}, {"0", false}, {"2", false}, {"-1", false}}) {
        // A new runtime per value is required, since the first read would otherwise fix the mode
        // for the remaining ones.
        engine::RuntimeScope rt;
        VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", text}});
        EXPECT_EQ(RemoteConfigManager::IsDirectMode(), direct) << "gameplayType " << text;
    }
}

TEST(RemoteConfigManagerTest, FirstReadFixesTheModeForTheRuntime) {
    engine::RuntimeScope rt;
    VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "1"}});
    EXPECT_TRUE(RemoteConfigManager::IsDirectMode());
    // Comes after the first read and so has no effect in this runtime. Anything that changes the
    // mode has to run before it is first asked for.
    VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "0"}});
    EXPECT_TRUE(RemoteConfigManager::IsDirectMode());
    engine::RuntimeScope next;
    EXPECT_FALSE(RemoteConfigManager::IsDirectMode()) << "a new process reads the value again";
}
