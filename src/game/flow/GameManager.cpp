/*
 * Drives a match from scene set-up to its result. Awake subscribes to the floor share, and Start
 * launches a coroutine that builds the arena after a frame's wait and then enters the menu or,
 * while the tutorial is unfinished, play. While the state is Gameplay, each reported share is
 * tested against the threshold; a loss or win updates the profile, raises the events, changes the
 * state and last reports to the framework. The events live in the runtime context, so subscribing
 * needs no GameManager instance.
 */
#include "game/flow/GameManager.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/VeskFramework.h"
#include "framework/loading/LoadingManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/MatchEvents.h"
#include "game/flow/RemoteConfigManager.h"
#include "game/flow/SessionDataManager.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/ColorManager.h"
#include "game/stadium/StadiumController.h"
#include "game/tutorial/TutorialManager.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <cstdlib>

using VeskGames::UserDataManager;
using VeskGames::Framework::VeskFramework;

namespace {
struct GameManagerStatics {
    engine::Event<> OnGameSceneLoad;
    engine::Event<> OnGameManagerReady;
    engine::Event<> OnGameStarted;
    engine::Event<GameStates> OnGameStateChange;
    engine::Event<float> OnAreaChange;
    engine::Event<bool> OnGameOver;
    engine::Event<bool> OnLevelComplete;
};

GameManagerStatics& Statics() {
    return engine::Runtime::Current().Get<GameManagerStatics>();
}

constexpr int AICharacterCount = 1;
} // namespace

engine::Event<>& GameManager::OnGameSceneLoad() {
    return Statics().OnGameSceneLoad;
}
engine::Event<>& GameManager::OnGameManagerReady() {
    return Statics().OnGameManagerReady;
}
engine::Event<>& GameManager::OnGameStarted() {
    return Statics().OnGameStarted;
}
engine::Event<GameStates>& GameManager::OnGameStateChange() {
    return Statics().OnGameStateChange;
}
engine::Event<float>& GameManager::OnAreaChange() {
    return Statics().OnAreaChange;
}
engine::Event<bool>& GameManager::OnGameOver() {
    return Statics().OnGameOver;
}
engine::Event<bool>& GameManager::OnLevelComplete() {
    return Statics().OnLevelComplete;
}

std::string GameManager::LevelText() {
    const long long level = UserDataManager::CurrentLevel();
    // The sign is written apart from the number so that the padding counts digits only: 12 gives
    // "Level_0012" and -5 gives "Level_-0005".
    return fmt::format("Level_{}{:04}", level < 0 ? "-" : "", std::llabs(level));
}

void GameManager::SetCurrentState(GameStates value) {
    // Stored before the event is raised, so a listener that asks for CurrentState gets the new
    // value.
    currentState = value;
    OnGameStateChange().Invoke(value);
}

void GameManager::Awake() {
    // The tutorial never runs in direct mode.
    if (RemoteConfigManager::IsDirectMode()) TutorialManager::SetCurrentState(TutorialState::Finished);
    VKSingleton<GameManager>::Awake();
    // If the base Awake destroyed this component, it must neither listen for shares nor announce
    // the scene.
    if (IsDestroyed()) return;
    areaChangeSubscription = OnAreaChange().Subscribe([this](float rate) { CheckCompletion(rate); });
    OnGameSceneLoad().Invoke();
}

void GameManager::Start() {
    StartCoroutine(StartUpSequence());
}

void GameManager::OnDestroy() {
    // The handler captured this, so the subscription has to end with the component; a later share
    // would otherwise call into a destroyed manager.
    areaChangeSubscription.Reset();
    VKSingleton<GameManager>::OnDestroy();
}

engine::Routine GameManager::StartUpSequence() {
    // Start returns at this wait. Until the sequence resumes the state stays LoadingLevel, so
    // CheckCompletion ignores any share raised meanwhile.
    co_await engine::WaitFrame{};
    UIManager::HideLoading(nullptr);
    // The colours must exist before the stadium's Init, which receives them as arguments.
    ColorManager::InitColors();
    if (StadiumController* stadium = StadiumController::Instance())
        stadium->Init(ColorManager::GetHumanPlayerColor(), ColorManager::GetAIPlayerColor(),
                      AICharacterCount);
    else
        engine::Log::Error("GameManager: no StadiumController in the scene; the stadium is not built");
    // Raised once the stadium has been set up and before this sequence writes the first state.
    OnGameManagerReady().Invoke();
    if (TutorialManager::IsTutorialFinished()) {
        SetCurrentState(GameStates::MainMenu);
        co_return;
    }
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->InitializeTutorial();
    else
        engine::Log::Error("GameManager: no TutorialManager in the scene; the tutorial is not started");
    // Written after the tutorial's initialisation, so listeners to the state change find it
    // already set up. This path enters play without going through GameStarted.
    SetCurrentState(GameStates::Gameplay);
}

void GameManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha3))
        VeskGames::PopupManager::Show<PopupGiftRoom>(0.0f, false);
}

void GameManager::GameStarted() {
    // Listeners to this event run before the state becomes Gameplay.
    OnGameStarted().Invoke();
    SetCurrentState(GameStates::Gameplay);
    VeskFramework::OnGameStarted(LevelText());
}

void GameManager::CheckCompletion(float rate) {
    if (currentState != GameStates::Gameplay) return;
    const float threshold = SettingsManager::Settings().MinimumAreaThreshold;
    // With the default threshold of 0.15, a share of 0.14 loses, 0.86 wins and 0.5 lets the match
    // go on.
    if (rate < threshold) GameOver();
    // A threshold of 0.5 or more (the debug options may set one) would let one share both lose and
    // win; the level has ended once the state left Gameplay.
    if (rate > 1.0f - threshold && currentState == GameStates::Gameplay) LevelCompleted();
}

void GameManager::GameOver() {
    UserDataManager::SetLastScore(0.0);
    DifficultyManager::OnGameEnded(false);
    // Both events are raised before the state changes, so their listeners still read the state the
    // match was in.
    MatchEvents::OnLevelEnd().Invoke(false);
    OnGameOver().Invoke(false);
    SetCurrentState(GameStates::GameOver);
    VeskFramework::OnGameFinished(false, LevelText(), false,
                                  static_cast<float>(SessionDataManager::FinalScore()));
}

void GameManager::LevelCompleted() {
    // Winning any level ends the tutorial for good.
    if (!TutorialManager::IsTutorialFinished()) TutorialManager::SetCurrentState(TutorialState::Finished);
    // Has to run before the level counter moves on: the tutorial limit applies to the level just
    // played, and without a LevelSegmentManager in the scene that number is computed straight from
    // the profile.
    DifficultyManager::OnGameEnded(true);
    UserDataManager::SetCurrentLevel(UserDataManager::CurrentLevel() + 1);
    MatchEvents::OnLevelEnd().Invoke(true);
    OnLevelComplete().Invoke(false);
    RewardWin();
    SetCurrentState(GameStates::LevelCompleted);
    // Read after the counter moved on: a won level reports the id of the next one.
    VeskFramework::OnGameFinished(true, LevelText(), true,
                                  static_cast<float>(SessionDataManager::FinalScore()));
}

void GameManager::RewardWin() {
    // The product is not rounded: a base reward of 25 with a multiplier of 1.5 adds 37.5.
    const float amount = UpgradeManager::CurrencyGainMultiplier() *
                         static_cast<float>(SettingsManager::Settings().VeskRewardOnWin);
    UserDataManager::AddCurrency(static_cast<double>(amount), VeskGames::CurrencySetType::Animated, nullptr,
                                 0);
}

void GameManager::ReloadLevel() {
    // The scene load is handed over as a callback instead of being run here. It is built on the
    // first call, kept for repeated ones, and captures nothing of this manager.
    if (!onLoadingShown) onLoadingShown = [] { VeskGames::LoadingManager::LoadScene("GameScene"); };
    UIManager::ShowLoading(onLoadingShown);
}
