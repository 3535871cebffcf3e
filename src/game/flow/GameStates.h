// The state of one match, stored as its integer value.
#pragma once

enum class GameStates {
    LoadingLevel = 0,   // the scene is still being set up
    MainMenu = 1,       // arena built, menu shown, nothing moves
    Gameplay = 2,       // a match is running; only now does the area share end the level
    GameOver = 3,       // the level was lost
    LevelCompleted = 4, // the level was won
};

/// The state's name as spelt above ("Gameplay"), for log lines and reports; "unknown" for a value
/// outside the list.
constexpr const char* GameStateName(GameStates state) {
    switch (state) {
    case GameStates::LoadingLevel:
        return "LoadingLevel";
    case GameStates::MainMenu:
        return "MainMenu";
    case GameStates::Gameplay:
        return "Gameplay";
    case GameStates::GameOver:
        return "GameOver";
    case GameStates::LevelCompleted:
        return "LevelCompleted";
    }
    return "unknown";
}
