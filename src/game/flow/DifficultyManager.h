// The difficulty factor (0..1) kept in the profile: it rises after wins and falls after losses,
// except on the first levels, and makes the AI stronger.
#pragma once

class DifficultyManager {
public:
    DifficultyManager() = delete;

    /// The stored factor clamped to 0..1.
    static float CurrentDifficulty();
    /// Stores the value clamped to 0..1.
    static void SetCurrentDifficulty(float value);
    /// Moves the factor by the win or loss change, once the level just played is past the
    /// tutorial level limit.
    static void OnGameEnded(bool isWin);
};
