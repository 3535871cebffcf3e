// Scene singleton that owns the state of one match: it sets up the game scene, switches between
// the main menu and play, ends the level when the human team's share of the floor crosses the
// threshold, applies the result to the profile and reloads the scene for the next attempt.
// Other components learn about the match only through its static events.
#pragma once

#include "engine/Event.h"
#include "engine/Routine.h"
#include "framework/core/VKSingleton.h"
#include "game/flow/GameStates.h"

#include <functional>
#include <string>

class GameManager : public VeskGames::VKSingleton<GameManager> {
public:
    static engine::Event<>& OnGameSceneLoad();
    static engine::Event<>& OnGameManagerReady();
    static engine::Event<>& OnGameStarted();
    /// Raised on every write of the state, also when it does not change.
    static engine::Event<GameStates>& OnGameStateChange();
    /// The human team's share of the floor, 0..1; raised by the stadium.
    static engine::Event<float>& OnAreaChange();
    static engine::Event<bool>& OnGameOver();
    static engine::Event<bool>& OnLevelComplete();

    /// "Level_" and the number of levels won, at least four digits ("Level_0012").
    static std::string LevelText();

    GameStates CurrentState() const { return currentState; }
    void SetCurrentState(GameStates value);

    /// Starts a match from the main menu.
    void GameStarted();
    void GameOver();
    void LevelCompleted();
    /// Reloads the game scene behind the loading overlay.
    void ReloadLevel();
    /// The level counter was already advanced by LevelCompleted.
    void NextLevel() { ReloadLevel(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartUpSequence();
    void CheckCompletion(float rate);
    void RewardWin();

    GameStates currentState = GameStates::LoadingLevel;
    engine::Subscription areaChangeSubscription;
    std::function<void()> onLoadingShown;
};
