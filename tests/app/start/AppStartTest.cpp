// The headless start path: framework scene -> main scene with its permanent scene -> "GameScene"
// -> MainMenu (or Gameplay while the tutorial is unfinished), timed on the game clock.
#include "app/AppStart.h"

#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "framework/core/VeskFrameworkHandler.h"
#include "framework/loading/LoadingManager.h"
#include "framework/pooling/ObjectPooler.h"
#include "framework/remoteconfig/ConfigServer.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/flow/FlowTestSupport.h"
#include "game/flow/GameManager.h"
#include "game/flow/RemoteConfigManager.h"
#include "game/flow/UserDataManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

using discturf::AppStart;
using discturf::AppStartOptions;

using engine::SceneManager;
using VeskGames::Framework::VeskFrameworkHandler;

namespace {

// Length of one frame in seconds; the time limits below are given in multiples of it.
constexpr double Frame = 1.0 / 60.0;

/// Options whose game scene is the flow's stand-in scene.
AppStartOptions Options(std::string configUrl = "", std::string profilePath = "") {
    // The profile path and the URL default to empty, which leaves the URL to the environment or
    // the settings.
    AppStartOptions options;
    options.configUrl = std::move(configUrl);
    options.profilePath = std::move(profilePath);
    options.registerGameScene = [] { flowtest::RegisterGameScene(); };
    return options;
}

// False while no manager exists, so it can be polled from the first frame, before the game scene
// is loaded.
bool InState(GameStates state) {
    GameManager* gm = GameManager::CurrentInstance();
    return gm && gm->CurrentState() == state;
}

// Fixture with a new runtime, whose clock starts with the test, so the time read after the start
// is the time the start took.
struct AppStartTest : ::testing::Test {
    engine::RuntimeScope rt;
    engine::LogCapture log;

    // The variable belongs to the whole process, so it is cleared before and after each test. A
    // value from the developer's shell or an earlier test would change which URL is fetched.
    AppStartTest() { ::unsetenv(AppStart::ConfigUrlVariable); }
    ~AppStartTest() override { ::unsetenv(AppStart::ConfigUrlVariable); }

    /// Starts the app (the game scene is the flow's stand-in scene) and runs frames until the game
    /// scene has chosen its state; the game time it took.
    double StartUntil(GameStates state, const AppStartOptions& options = Options(), double longest = 20) {
        AppStart::Start(options);
        // The limit is game time, so a start that hangs ends the loop instead of blocking the test
        // run. The check that follows then fails, and the time is still returned.
        while (!InState(state) && engine::Time::timeAsDouble() < longest)
            rt->Step();
        EXPECT_TRUE(InState(state));
        return engine::Time::timeAsDouble();
    }
};

} // namespace

TEST_F(AppStartTest, WithoutAUrlTheMenuComesAFewFramesAfterStart) {
    // Must be stored before the start, because the game scene chooses between menu and play when
    // it comes up.
    VeskGames::UserDataManager::SetTutorialState(flowtest::TutorialFinished);
    const double took = StartUntil(GameStates::MainMenu);
    // One frame for the failed fetch's answer, one for the main scene to start, one for the game
    // scene to load and its manager's one-frame start-up wait: no time-out is waited for.
    EXPECT_LT(took, 5 * Frame);
    // All three scenes stay loaded side by side, while the framework scene that began the start
    // must be gone.
    for (const char* scene : {AppStart::MainScene, AppStart::PermanentScene, AppStart::GameScene})
        EXPECT_NE(SceneManager::GetSceneByName(scene), nullptr) << scene;
    EXPECT_EQ(SceneManager::GetSceneByName(AppStart::FrameworkScene), nullptr);
    // Fatal and separate from the scene checks: the handler was made in the framework scene and
    // must survive its unloading.
    ASSERT_NE(VeskFrameworkHandler::Instance(), nullptr) << "the handler outlives its first scene";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), AppStart::GameScene);
    EXPECT_NE(VeskGames::ObjectPooler::Instance(), nullptr);
}

TEST_F(AppStartTest, AnUnfinishedTutorialStartsInGameplay) {
    // No tutorial state is stored here, so this covers the default of an empty profile.
    StartUntil(GameStates::Gameplay);
}

TEST_F(AppStartTest, AnUnreachableUrlDelaysTheStartByAtMostTheTimeOut) {
    VeskGames::UserDataManager::SetTutorialState(flowtest::TutorialFinished);
    configtest::ConfigServer silent; // accepts the request and never answers
    const double took = StartUntil(GameStates::MainMenu, Options(silent.Url()));
    // The lower limit shows that the start really waited for the answer; the upper one allows the
    // time-out and the same five frames as a start without a URL.
    EXPECT_GE(took, 8.0);
    EXPECT_LT(took, 8.0 + 5 * Frame);
    EXPECT_TRUE(log.Contains("Completed by Timeout!"));
}

TEST_F(AppStartTest, ARefusedConnectionStartsWithoutWaitingForTheTimeOut) {
    VeskGames::UserDataManager::SetTutorialState(flowtest::TutorialFinished);
    AppStart::Start(Options(configtest::RefusingUrl()));
    // Waits for the refusal to arrive before stepping. Frames here run faster than real time, so
    // the game clock could otherwise pass the eight seconds before the network has answered.
    configtest::AwaitPosted();
    ASSERT_TRUE(rt->StepUntil([] { return InState(GameStates::MainMenu); }, 10));
    EXPECT_LT(engine::Time::timeAsDouble(), 8.0);
    EXPECT_FALSE(log.Contains("Completed by Timeout!"));
}

TEST_F(AppStartTest, TheFetchedModeIsTheOneTheGameSceneSees) {
    configtest::ConfigServer server(R"({"gameplayType": "1"})");
    // Lets the server answer; without this call it stays silent, as in the time-out test.
    server.Release();
    ::setenv(AppStart::ConfigUrlVariable, server.Url().c_str(), 1);
    // The options carry no URL, so a request can reach the server by way of the environment
    // variable alone.
    AppStart::Start(Options());
    ASSERT_TRUE(AppStart::StepUntilStarted(*rt)) << "frames leave the fetch the real time it needs";
    EXPECT_LT(engine::Time::timeAsDouble(), 8.0);
    EXPECT_EQ(server.Requests(), 1) << "the environment variable names the URL";
    // The value "1" sent by the server must be in force by the time the game scene has started,
    // not just stored for the next run.
    EXPECT_TRUE(RemoteConfigManager::IsDirectMode());
}

TEST_F(AppStartTest, TheFlagWinsOverTheEnvironmentWhichWinsOverTheSettings) {
    // The fixture has cleared the variable, so an empty flag falls through to the settings, which
    // name no URL.
    EXPECT_EQ(AppStart::ConfigUrl(""), "");
    ::setenv(AppStart::ConfigUrlVariable, "http://env/config", 1);
    EXPECT_EQ(AppStart::ConfigUrl(""), "http://env/config");
    EXPECT_EQ(AppStart::ConfigUrl("http://flag/config"), "http://flag/config");
}

TEST_F(AppStartTest, AnalyticsAreWrittenBesideTheProfile) {
    prefs_test::TempDir dir;
    // The state awaited is Gameplay because the new profile has no finished tutorial.
    StartUntil(GameStates::Gameplay, Options("", (dir / "profile.db").string()));
    std::ifstream file(dir / "analytics.jsonl");
    ASSERT_TRUE(file) << "analytics.jsonl beside the profile";
    // The file is read while the app is still running, so the events must have been written out by
    // now and not held back until exit.
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"name\":\"VeskFramework_Init_Start\""), std::string::npos);
    EXPECT_NE(all.find("\"name\":\"VeskFramework_Init_Complete\""), std::string::npos);
}

TEST_F(AppStartTest, ALevelReloadKeepsTheMainAndPermanentScenes) {
    VeskGames::UserDataManager::SetTutorialState(flowtest::TutorialFinished);
    StartUntil(GameStates::MainMenu);
    // Becomes empty when the old manager is destroyed. The wait below needs that: the menu is
    // already showing, so its state alone would be true at once.
    engine::Ref<GameManager> old = GameManager::CurrentInstance();
    engine::Ref<VeskGames::LoadingManager> loading = VeskGames::LoadingManager::Instance();
    GameManager::CurrentInstance()->ReloadLevel();
    ASSERT_TRUE(rt->StepUntil([&] { return !old && InState(GameStates::MainMenu); }, 20));
    // This reference would be empty if the reload had destroyed the main scene's loading manager.
    EXPECT_TRUE(loading) << "the main scene stays";
    EXPECT_NE(SceneManager::GetSceneByName(AppStart::PermanentScene), nullptr);
    // Exactly one entry: the reload must neither lose the scene from the list nor add it a second
    // time.
    EXPECT_EQ(VeskGames::LoadingManager::LoadedScenes(), std::vector<std::string>{"GameScene"});
}

TEST_F(AppStartTest, TheGamesOwnSceneStartsToTheMenuAndReloadsWithoutLeftovers) {
    VeskGames::UserDataManager::SetTutorialState(flowtest::TutorialFinished);
    AppStart::Start(AppStartOptions{});
    ASSERT_TRUE(AppStart::StepUntilStarted(*rt));
    EXPECT_TRUE(InState(GameStates::MainMenu));
    EXPECT_LT(engine::Time::timeAsDouble(), 5 * Frame);
    // Warnings are allowed, but a single logged error fails the test with its text.
    for (const auto& e : log.Entries())
        EXPECT_NE(e.type, engine::LogType::Error) << e.message;

    // Counts the objects of the two scenes that outlive a reload. An object that the level puts
    // there and does not take along would raise the count with every reload.
    auto objectsOutsideTheLevel = [] {
        std::size_t n = 0;
        for (const char* scene : {AppStart::MainScene, AppStart::PermanentScene})
            n += SceneManager::GetSceneByName(scene)->GetAllGameObjects().size();
        return n;
    };
    // Taken once the menu is up, so both counts are made at the same point of the level's life.
    const std::size_t before = objectsOutsideTheLevel();
    engine::Ref<GameManager> old = GameManager::CurrentInstance();
    old->ReloadLevel();
    ASSERT_TRUE(rt->StepUntil([&] { return !old && InState(GameStates::MainMenu); }, 30));
    EXPECT_EQ(objectsOutsideTheLevel(), before) << "what the level made at run time went with it";
}
