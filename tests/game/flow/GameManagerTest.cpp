/*
 * Plays matches through a whole game scene and checks what the flow leaves behind. A typical test
 * stores its level, difficulty and tutorial state, loads the scene, steps frames until start-up
 * has picked a state, and then invokes OnAreaChange with a share to end the level. Results are
 * read from the raised events, the analytics service, the haptic requests and the stored user
 * data. Tests that loop over several matches open a separate RuntimeScope for each pass and
 * register the scene again inside it. A reload replaces the manager, so later steps must fetch it
 * again through Instance().
 */
#include "FlowTestSupport.h"

#include "engine/Input.h"
#include "engine/Transform.h"
#include "framework/VeskFramework.h"
#include "framework/haptics/VeskHapticManager.h"
#include "framework/loading/LoadingManager.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/DifficultyManager.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

using namespace flowtest;
using VeskGames::UserDataManager;
using VeskGames::Haptic::HapticRequest;
using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;

namespace {
/// Records the static events of GameManager, in the order they were raised.
struct EventLog {
    // One entry per raised event, so comparing the whole vector checks order, count and the
    // absence of other recorded events at once.
    std::vector<std::string> lines;
    // The callbacks capture this, so an EventLog must stay where it was built; a copy would leave
    // them writing to the first object. Declared after lines, the handles are destroyed before the
    // vector their callbacks write to.
    std::vector<engine::Subscription> subs;
    EventLog() {
        subs.push_back(GameManager::OnGameSceneLoad().Subscribe([this] { lines.push_back("SceneLoad"); }));
        subs.push_back(GameManager::OnGameManagerReady().Subscribe([this] { lines.push_back("Ready"); }));
        subs.push_back(GameManager::OnGameStarted().Subscribe([this] { lines.push_back("Started"); }));
        // The new state becomes part of the text: entering the main menu adds "State:MainMenu".
        subs.push_back(GameManager::OnGameStateChange().Subscribe(
            [this](GameStates s) { lines.push_back(std::string("State:") + GameStateName(s)); }));
        // Spelling out the flag lets a comparison of lines check the event's argument as well as
        // its place in the order.
        subs.push_back(GameManager::OnGameOver().Subscribe(
            [this](bool high) { lines.push_back(high ? "GameOver(true)" : "GameOver(false)"); }));
        subs.push_back(GameManager::OnLevelComplete().Subscribe(
            [this](bool high) { lines.push_back(high ? "LevelComplete(true)" : "LevelComplete(false)"); }));
    }
};

using GameManagerTest = FlowTest;
} // namespace

TEST_F(GameManagerTest, StartUpBuildsTheStadiumThenAnnouncesReadyThenEntersTheMainMenu) {
    UserDataManager::SetTutorialState(TutorialFinished);
    // Has to exist before LoadScene, because SceneLoad is already raised during that call.
    EventLog log;
    bool subscribedBeforeSceneLoad = false;
    // Runs inside the SceneLoad event, so it sees whether area changes already have a listener at
    // that moment and not merely afterwards.
    auto probe = GameManager::OnGameSceneLoad().Subscribe(
        [&] { subscribedBeforeSceneLoad = GameManager::OnAreaChange().HasSubscribers(); });
    // Stays at -1 if Ready is never raised, which keeps that case apart from a stadium that was
    // not initialized yet.
    int stadiumInitsWhenReady = -1;
    auto ready = GameManager::OnGameManagerReady().Subscribe(
        [&] { stadiumInitsWhenReady = StadiumController::Instance()->InitCount(); });

    // Loading alone raises only SceneLoad. Ready and the first state need frames, which the test
    // steps one by one to pin down the timing.
    engine::SceneManager::LoadScene("GameScene");
    EXPECT_TRUE(subscribedBeforeSceneLoad);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"SceneLoad"}));
    rt->Step();
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameStates::LoadingLevel) << "waits one frame first";
    EXPECT_EQ(UIManager::HideLoadingCount(), 0);
    // The second frame does the rest in one go: it builds the stadium, raises Ready, enters the
    // menu and hides the loading overlay.
    rt->Step();

    EXPECT_EQ(log.lines, (std::vector<std::string>{"SceneLoad", "Ready", "State:MainMenu"}));
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameStates::MainMenu);
    EXPECT_EQ(UIManager::HideLoadingCount(), 1);
    EXPECT_EQ(ColorManager::InitColorsCount(), 1);
    StadiumController* stadium = StadiumController::Instance();
    // The count was taken inside the Ready callback, so 1 means that the stadium was built before
    // the announcement.
    EXPECT_EQ(stadiumInitsWhenReady, 1);
    EXPECT_EQ(stadium->EnemyCount(), 1);
    EXPECT_EQ(stadium->HumanTeam.ColorDetails, ColorManager::GetHumanPlayerColor());
    EXPECT_EQ(stadium->AITeam.ColorDetails, ColorManager::GetAIPlayerColor());
    EXPECT_EQ(TutorialManager::Instance()->InitializeCount(), 0);
    EXPECT_TRUE(AnalyticsOf(AnalyticsEventKind::GameStarted).empty());
}

// Nothing sets the tutorial state here, so it is still unfinished and start-up enters Gameplay
// directly. The log holds no "Started" entry and analytics no start event, because both belong to
// GameStarted(), which this path does not take.
TEST_F(GameManagerTest, UnfinishedTutorialStartsTheMatchAtOnceWithoutStartReports) {
    EventLog log;
    GameManager& gm = StartGameScene();
    EXPECT_EQ(gm.CurrentState(), GameStates::Gameplay);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"SceneLoad", "Ready", "State:Gameplay"}));
    EXPECT_EQ(TutorialManager::Instance()->InitializeCount(), 1);
    EXPECT_TRUE(AnalyticsOf(AnalyticsEventKind::GameStarted).empty());
}

// With the default threshold of 0.15 a share of 0.1 loses and 0.9 wins, since the win line lies at
// 0.85. The loss must leave the tutorial step alone so that the reloaded scene can run the
// tutorial again.
TEST_F(GameManagerTest, TutorialLossKeepsItUnfinishedAndWinFinishesIt) {
    GameManager& gm = StartGameScene();
    TutorialManager::SetCurrentState(TutorialState::KeepDragging);
    GameManager::OnAreaChange().Invoke(0.1f);
    EXPECT_EQ(gm.CurrentState(), GameStates::GameOver);
    EXPECT_EQ(TutorialManager::CurrentState(), TutorialState::KeepDragging);

    gm.ReloadLevel();
    ASSERT_TRUE(rt->StepUntil(
        [] {
            // The reload destroys the manager that gm refers to. The current one is therefore
            // looked up on each frame, with a null check for a frame that has none.
            GameManager* next = GameManager::Instance();
            return next && next->CurrentState() == GameStates::Gameplay;
        },
        10));
    EXPECT_EQ(TutorialManager::Instance()->InitializeCount(), 1) << "the new scene restarts the tutorial";
    GameManager::OnAreaChange().Invoke(0.9f);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameStates::LevelCompleted);
    EXPECT_TRUE(TutorialManager::IsTutorialFinished());
}

TEST_F(GameManagerTest, DirectModeForcesTheTutorialFinishedAtCreation) {
    // Must be set before the scene loads, since the mode takes effect while the manager is being
    // created.
    VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "1"}});
    engine::SceneManager::LoadScene("GameScene");
    // No frame has been stepped yet, so the value can only come from the creation of the scene's
    // objects.
    EXPECT_EQ(UserDataManager::TutorialState(), TutorialFinished) << "written before any start-up routine";
    ASSERT_TRUE(rt->StepUntil(
        [] { return GameManager::Instance()->CurrentState() != GameStates::LoadingLevel; }, 10));
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameStates::MainMenu);
    EXPECT_EQ(TutorialManager::Instance()->InitializeCount(), 0);
}

TEST_F(GameManagerTest, RegularModeLeavesAFreshTutorialUnfinished) {
    VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "0"}});
    EXPECT_EQ(StartGameScene().CurrentState(), GameStates::Gameplay);
    EXPECT_EQ(UserDataManager::TutorialState(), 0);
}

TEST_F(GameManagerTest, GameStartedAnnouncesThenPlaysThenReportsTheLevel) {
    GameManager& gm = StartInMainMenu();
    // Set after start-up and before GameStarted(): the level id is taken when the match starts, so
    // 6 is reported as "Level_0006".
    UserDataManager::SetCurrentLevel(6);
    // Created only now, which keeps the start-up events out of the expected lines.
    EventLog log;
    gm.GameStarted();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Started", "State:Gameplay"}));
    auto started = AnalyticsOf(AnalyticsEventKind::GameStarted);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Parameters.at("levelId"), "Level_0006");
}

// The setter does not compare the old state with the new one. Subscribers have to cope with
// hearing the same state twice in a row.
TEST_F(GameManagerTest, EveryStateWriteIsAnnouncedEvenWithoutChange) {
    GameManager& gm = StartInMainMenu();
    EventLog log;
    gm.SetCurrentState(GameStates::MainMenu);
    gm.SetCurrentState(GameStates::MainMenu);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"State:MainMenu", "State:MainMenu"}));
}

namespace {
// One share of the area and the state a running match must be in after hearing it.
struct ShareCase {
    float share;
    GameStates expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShareCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << "share " << c.share << " -> " << GameStateName(c.expected);
}

// FlowTest already brings the ::testing::Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShareThresholdTest : public FlowTest, public ::testing::WithParamInterface<ShareCase> {};

// Equals the default MinimumAreaThreshold and must change together with it.
const float Threshold = 0.15f;
// Worked out in float arithmetic, because the boundary cases below step from exactly this value.
const float WinLine = 1.0f - Threshold;
} // namespace

// Both comparisons are strict. A share equal to the threshold or to the win line keeps the match
// going; the next float beyond it ends the level.
TEST_P(ShareThresholdTest, OnlyASharePastTheThresholdEndsTheLevel) {
    GameManager& gm = StartMatch();
    GameManager::OnAreaChange().Invoke(GetParam().share);
    EXPECT_EQ(gm.CurrentState(), GetParam().expected) << "share " << GetParam().share;
}

// std::nextafter yields the neighbouring float, so each limit is tested on the line and one
// smallest step past it. That tells a strict comparison from one that includes the limit.
INSTANTIATE_TEST_SUITE_P(
    Shares, ShareThresholdTest,
    ::testing::Values(ShareCase{0.5f, GameStates::Gameplay}, ShareCase{Threshold, GameStates::Gameplay},
                      ShareCase{std::nextafter(Threshold, 0.0f), GameStates::GameOver},
                      ShareCase{0.0f, GameStates::GameOver}, ShareCase{0.85f, GameStates::Gameplay},
                      ShareCase{WinLine, GameStates::Gameplay},
                      ShareCase{std::nextafter(WinLine, 1.0f), GameStates::LevelCompleted},
                      ShareCase{1.0f, GameStates::LevelCompleted}));

TEST_F(GameManagerTest, TheThresholdComesFromTheScenesSettings) {
    GameManager& gm = StartMatch();
    // Changed while the match is already running, so the threshold has to be read when the share
    // arrives. A share of 0.25 would play on at the default 0.15 but loses at 0.3.
    SettingsManager::Settings().MinimumAreaThreshold = 0.3f;
    GameManager::OnAreaChange().Invoke(0.25f);
    EXPECT_EQ(gm.CurrentState(), GameStates::GameOver);
}

// With a threshold above 0.5 the losing and winning ranges overlap, and one share can satisfy both
// conditions. The loss takes precedence, and nothing of the win may run after it.
TEST_F(GameManagerTest, AThresholdOfHalfOrMoreStillEndsTheLevelOnceAsALoss) {
    UserDataManager::SetCurrentLevel(5);
    DifficultyManager::SetCurrentDifficulty(0.5f);
    GameManager& gm = StartMatch();
    SettingsManager::Settings().MinimumAreaThreshold = 0.6f; // as a tester may set it at run time
    EventLog log;
    GameManager::OnAreaChange().Invoke(0.5f); // below 0.6 and above 0.4
    EXPECT_EQ(log.lines, (std::vector<std::string>{"GameOver(false)", "State:GameOver"}));
    EXPECT_EQ(gm.CurrentState(), GameStates::GameOver);
    EXPECT_EQ(UserDataManager::CurrentLevel(), 5);
    // 0.5 with the loss step of -0.4 gives 0.1. If the win step of 0.2 were applied too, the
    // result would be 0.3.
    EXPECT_FLOAT_EQ(DifficultyManager::CurrentDifficulty(), 0.1f) << "one step down, none up";
    EXPECT_EQ(UserDataManager::Currency(), 0.0);
    EXPECT_EQ(AnalyticsOf(AnalyticsEventKind::GameFinished).size(), 1u);
}

TEST_F(GameManagerTest, EndingTheFirstThreeLevelsLeavesTheDifficulty) {
    // The stored value counts the levels won, so 0, 1 and 2 stand for playing levels 1, 2 and 3.
    for (int levelsWon : {0, 1, 2}) {
        for (float share : {0.0f, 1.0f}) {
            SCOPED_TRACE(fmt::format("level {}, share {}", levelsWon + 1, share));
            // Each pass gets its own runtime, so nothing stored by the previous match carries
            // over. The scene must be registered again for it.
            engine::RuntimeScope fresh;
            RegisterGameScene();
            UserDataManager::SetTutorialState(TutorialFinished);
            UserDataManager::SetCurrentLevel(levelsWon);
            DifficultyManager::SetCurrentDifficulty(0.5f);
            engine::SceneManager::LoadScene("GameScene");
            ASSERT_TRUE(fresh->StepUntil(
                [] { return GameManager::Instance()->CurrentState() == GameStates::MainMenu; }, 10));
            GameManager::Instance()->GameStarted();
            GameManager::OnAreaChange().Invoke(share);
            EXPECT_NE(GameManager::Instance()->CurrentState(), GameStates::Gameplay);
            // Compared exactly and not approximately, because the value must not be touched at
            // all.
            EXPECT_EQ(DifficultyManager::CurrentDifficulty(), 0.5f);
        }
    }
}

TEST_F(GameManagerTest, SharesOutsideGameplayAreIgnored) {
    UserDataManager::SetTutorialState(TutorialFinished);
    engine::SceneManager::LoadScene("GameScene");
    GameManager& gm = *GameManager::Instance();
    GameManager::OnAreaChange().Invoke(0.0f); // still LoadingLevel
    EXPECT_EQ(gm.CurrentState(), GameStates::LoadingLevel);
    ASSERT_TRUE(rt->StepUntil([&] { return gm.CurrentState() == GameStates::MainMenu; }, 10));
    // In a running match 0.0 would lose and 1.0 would win. In the menu neither may change the
    // state, request a haptic or advance the level.
    for (float share : {0.5f, 0.0f, 1.0f})
        GameManager::OnAreaChange().Invoke(share);
    EXPECT_EQ(gm.CurrentState(), GameStates::MainMenu);
    EXPECT_TRUE(VeskHapticManager::Requests().empty());
    EXPECT_EQ(UserDataManager::CurrentLevel(), 0);
}

TEST_F(GameManagerTest, TheLevelEndsExactlyOnce) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "loss");
        engine::RuntimeScope fresh;
        // Events of this pass go to a service of its own, so the count below covers one match
        // only.
        auto service = std::make_shared<VeskAnalytics>();
        VeskGames::Framework::VeskServices::AddService<VeskAnalytics>(service);
        RegisterGameScene();
        UserDataManager::SetTutorialState(TutorialFinished);
        engine::SceneManager::LoadScene("GameScene");
        ASSERT_TRUE(fresh->StepUntil(
            [] { return GameManager::Instance()->CurrentState() == GameStates::MainMenu; }, 10));
        GameManager::Instance()->GameStarted();
        EventLog log;
        // The first share decides the result. The later ones include both losing and winning
        // values, so a second ending of either kind would show up in the log, the haptics or the
        // level counter.
        for (float share : {win ? 0.9f : 0.1f, 0.0f, 1.0f, 0.95f, 0.05f})
            GameManager::OnAreaChange().Invoke(share);

        const std::string end = win ? "LevelComplete(false)" : "GameOver(false)";
        const std::string state = win ? "State:LevelCompleted" : "State:GameOver";
        EXPECT_EQ(log.lines, (std::vector<std::string>{end, state}));
        EXPECT_EQ(VeskHapticManager::Requests().size(), 1u);
        EXPECT_EQ(UserDataManager::CurrentLevel(), win ? 1 : 0);
        std::size_t finished = 0;
        // The comparison adds 1 for a matching event and 0 for any other.
        for (const auto& e : service->Events())
            finished += e.Kind == AnalyticsEventKind::GameFinished;
        EXPECT_EQ(finished, 1u);
    }
}

TEST_F(GameManagerTest, LossClearsTheLastScoreLowersTheDifficultyAndReportsTheSameLevel) {
    UserDataManager::SetCurrentLevel(5); // level 6: past the fixed first levels
    UserDataManager::SetLastScore(42);
    // Chosen so that one loss is easy to follow: 0.9 with the step of -0.4 gives 0.5.
    DifficultyManager::SetCurrentDifficulty(0.9f);
    GameManager& gm = StartMatch();
    EventLog log;
    GameManager::OnAreaChange().Invoke(0.1f);

    EXPECT_EQ(log.lines, (std::vector<std::string>{"GameOver(false)", "State:GameOver"}));
    EXPECT_EQ(UserDataManager::LastScore(), 0.0);
    EXPECT_FLOAT_EQ(DifficultyManager::CurrentDifficulty(), 0.5f);
    EXPECT_EQ(UserDataManager::CurrentLevel(), 5);
    EXPECT_EQ(UserDataManager::Currency(), 0.0);
    EXPECT_EQ(VeskHapticManager::Requests(), (std::vector<HapticRequest>{{HapticTypes::Failure, false}}));
    auto finished = AnalyticsOf(AnalyticsEventKind::GameFinished);
    ASSERT_EQ(finished.size(), 1u);
    // A loss does not move the counter, so the report carries the id of the level just played. A
    // win differs here, because its counter advances before the report.
    EXPECT_EQ(finished[0].Parameters.at("levelId"), "Level_0005");
    EXPECT_EQ(finished[0].Parameters.at("isPlayerHappy"), "False");
    EXPECT_EQ(finished[0].Parameters.at("hasPassedLevel"), "False");
    EXPECT_EQ(finished[0].Parameters.at("score"), "0");
    EXPECT_EQ(gm.CurrentState(), GameStates::GameOver);
}

// Pins the order of a win: the counter goes from 3 to 4, OnLevelComplete is raised, the reward is
// paid, and only then is the new state announced. Subscribers that show the level or the balance
// depend on this order.
TEST_F(GameManagerTest, WinAdvancesTheLevelBeforeSubscribersRunAndPaysAfterThem) {
    UserDataManager::SetCurrentLevel(3); // level 4
    DifficultyManager::SetCurrentDifficulty(0.5f);
    GameManager& gm = StartMatch();
    // The starting values are ones the callback cannot produce in a correct run, so a probe that
    // never fires fails the checks.
    int levelSeen = -1;
    double currencySeen = -1;
    GameStates stateSeen = GameStates::LoadingLevel;
    auto probe = GameManager::OnLevelComplete().Subscribe([&](bool) {
        levelSeen = UserDataManager::CurrentLevel();
        currencySeen = UserDataManager::Currency();
        stateSeen = GameManager::Instance()->CurrentState();
    });
    double currencyAtStateChange = -1;
    // Subscribed after the match has started, so the change to LevelCompleted is the one it
    // records.
    auto screen = GameManager::OnGameStateChange().Subscribe(
        [&](GameStates) { currencyAtStateChange = UserDataManager::Currency(); });
    std::vector<std::pair<double, bool>> visible;
    auto panel = UserDataManager::OnVisibleCurrencyUpdate().Subscribe(
        [&](double change, bool instant) { visible.emplace_back(change, instant); });
    GameManager::OnAreaChange().Invoke(0.9f);

    EXPECT_EQ(levelSeen, 4);
    EXPECT_EQ(currencySeen, 0.0) << "the reward is paid after the event";
    EXPECT_EQ(stateSeen, GameStates::Gameplay);
    EXPECT_EQ(gm.CurrentState(), GameStates::LevelCompleted);
    // 0.5 plus the win step of 0.2. Stored level 3 is the first at which the difficulty moves.
    EXPECT_FLOAT_EQ(DifficultyManager::CurrentDifficulty(), 0.7f);
    EXPECT_EQ(UserDataManager::Currency(), 25.0);
    EXPECT_EQ(currencyAtStateChange, 25.0) << "paid before the level-completed state";
    EXPECT_EQ(visible, (std::vector<std::pair<double, bool>>{{25.0, false}}));
    EXPECT_EQ(VeskHapticManager::Requests(), (std::vector<HapticRequest>{{HapticTypes::Success, false}}));

    auto started = AnalyticsOf(AnalyticsEventKind::GameStarted);
    auto finished = AnalyticsOf(AnalyticsEventKind::GameFinished);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    // The start was reported while the counter stood at 3 and the finish after it had moved to 4,
    // so the two ids of one won match differ by one.
    EXPECT_EQ(started[0].Parameters.at("levelId"), "Level_0003");
    EXPECT_EQ(finished[0].Parameters.at("levelId"), "Level_0004") << "a win reports the next level's id";
    EXPECT_EQ(finished[0].Parameters.at("isPlayerHappy"), "True");
    EXPECT_EQ(finished[0].Parameters.at("hasPassedLevel"), "True");
}

TEST_F(GameManagerTest, WinRewardIsTheSinglePrecisionProductOfMultiplierAndReward) {
    struct Case {
        double multiplier;
        int reward;
    };
    // For example, multiplier 1.3 and reward 25 give 32.5, which raises the balance from 10 to
    // 42.5. A multiplier of 0 pays nothing and leaves 10.
    for (Case c : {Case{1.0, 25}, Case{1.1, 25}, Case{1.3, 25}, Case{2.7, 40}, Case{0.0, 25}}) {
        engine::RuntimeScope fresh;
        RegisterGameScene();
        UpgradeManager::CurrencyGain().Setup.PowerBaseValue = c.multiplier; // power at the first level
        UserDataManager::SetTutorialState(TutorialFinished);
        // A balance other than zero shows that the reward is added to it and does not replace it.
        UserDataManager::SetCurrency(10.0, VeskGames::CurrencySetType::Instant);
        engine::SceneManager::LoadScene("GameScene");
        ASSERT_TRUE(fresh->StepUntil(
            [] { return GameManager::Instance()->CurrentState() == GameStates::MainMenu; }, 10));
        SettingsManager::Settings().VeskRewardOnWin = c.reward;
        GameManager::Instance()->GameStarted();
        GameManager::OnAreaChange().Invoke(1.0f);
        // Both factors are narrowed to float before the multiplication and the product is widened
        // afterwards. The exact comparison below relies on the same order of conversions.
        const float expected = static_cast<float>(c.multiplier) * static_cast<float>(c.reward);
        EXPECT_EQ(UserDataManager::Currency(), 10.0 + static_cast<double>(expected))
            << "multiplier " << c.multiplier;
    }
}

// A negative stored level is unusable and reads as no level won.
TEST_F(GameManagerTest, LevelIdIsPaddedToFourDigitsAndNeverCut) {
    struct Case {
        int level;
        const char* id;
    };
    // Four digits are a minimum width: 7 is filled up to 0007, while 12345 keeps all five digits.
    for (Case c :
         {Case{0, "Level_0000"}, Case{7, "Level_0007"}, Case{12, "Level_0012"}, Case{999, "Level_0999"},
          Case{9999, "Level_9999"}, Case{12345, "Level_12345"}, Case{-3, "Level_0000"}}) {
        // LevelText() is static and works from the stored level, so no scene has to be loaded.
        UserDataManager::SetCurrentLevel(c.level);
        EXPECT_EQ(GameManager::LevelText(), c.id);
    }
}

TEST_F(GameManagerTest, ReloadLoadsTheGameSceneOnceTheOverlayIsShown) {
    GameManager& gm = StartMatch();
    GameManager::OnAreaChange().Invoke(1.0f);
    // The Ref turns false once its object is destroyed, whereas gm would dangle. Do not use gm
    // after the next Step().
    engine::Ref<GameManager> old = &gm;
    // The win has already advanced the counter, so moving on only has to reload the scene.
    gm.NextLevel();
    EXPECT_EQ(UIManager::ShowLoadingCount(), 1);
    EXPECT_TRUE(VeskGames::LoadingManager::LoadedScenes().empty()) << "waits for the overlay";
    rt->Step();
    EXPECT_EQ(VeskGames::LoadingManager::LoadedScenes(), (std::vector<std::string>{"GameScene"}));
    EXPECT_FALSE(old) << "the reload destroys the old manager";
    GameManager* fresh = GameManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->CurrentState(), GameStates::LoadingLevel);
    EXPECT_EQ(GameManager::OnAreaChange().SubscriberCount(), 2u)
        << "the old manager unsubscribed: the new one and the session remain";
    ASSERT_TRUE(rt->StepUntil([&] { return fresh->CurrentState() == GameStates::MainMenu; }, 10));
    EXPECT_EQ(UserDataManager::CurrentLevel(), 1) << "the reload itself does not move the counter";

    fresh->ReloadLevel();
    fresh->ReloadLevel();
    rt->Step();
    // One showing from NextLevel() and one from each ReloadLevel() call. Repeated requests are not
    // merged, and the count carries over from one scene to the next.
    EXPECT_EQ(UIManager::ShowLoadingCount(), 3);
}

TEST_F(GameManagerTest, DigitKeyThreeOpensTheGiftRoomInAnyState) {
    // Takes the place of the scene registered in SetUp() under the same name, with the same
    // managers plus a popup manager that knows how to build the gift room.
    RegisterGameScene([] {
        auto* popups = engine::GameObject::Create("Popups")->AddComponent<VeskGames::PopupManager>();
        popups->AddTemplate<PopupGiftRoom>([](engine::Transform* parent) {
            engine::GameObject* room = engine::GameObject::Create("GiftRoom");
            room->transform().SetParent(parent, false);
            room->AddComponent<PopupGiftRoom>();
            return room;
        });
    });
    GameManager& gm = StartInMainMenu();
    using VeskGames::PopupManager;
    // No popup is closed between the passes, so the active count grows from 1 to 3.
    int opened = 0;
    for (GameStates s : {GameStates::MainMenu, GameStates::Gameplay, GameStates::GameOver}) {
        gm.SetCurrentState(s);
        // Fed before Step(), as the press is handled in the frame that follows.
        engine::Input::Feed().KeyDown(engine::KeyCode::Alpha3);
        rt->Step();
        ++opened;
        ASSERT_EQ(PopupManager::ActivePopupCount(), opened) << GameStateName(s);
        // The newest popup is last in the list; the cast yields null if some other kind was
        // opened.
        auto* room = dynamic_cast<PopupGiftRoom*>(PopupManager::Instance()->ActivePopups().back().get());
        ASSERT_NE(room, nullptr);
        EXPECT_TRUE(room->gameObject().activeSelf()) << "opened without delay";
        // One frame after the key press the scale is still growing, so a value below 1 shows that
        // the animation is running.
        EXPECT_LT(room->transform().localScale().x, 1.0f) << "opened with its pop-in animation";
    }
    // A press counts for one frame only; if it lasted, a fourth popup would open here.
    rt->Step(); // no key this frame
    EXPECT_EQ(PopupManager::ActivePopupCount(), 3);
}

TEST_F(GameManagerTest, ASecondManagerRemovesItselfWithoutSubscribing) {
    // The extra callback runs after the regular managers are created, so this one comes second and
    // is the one to give way.
    RegisterGameScene([] { engine::GameObject::Create("Duplicate")->AddComponent<GameManager>(); });
    engine::LogCapture capture;
    EventLog log;
    engine::SceneManager::LoadScene("GameScene");
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Another instance of GameManager already exists!"));
    // A third subscriber would mean that the duplicate had registered before noticing the first
    // manager.
    EXPECT_EQ(GameManager::OnAreaChange().SubscriberCount(), 2u) << "the first manager and the session";
    // A single entry shows that the duplicate does not announce the scene a second time.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"SceneLoad"}));
}
