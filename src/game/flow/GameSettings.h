// The game's tuning values: scene data loaded from assets/game_settings.json. Loading validates
// every field; a bad file or field is logged as an error naming the file and the field, and the
// default below is kept for it.
#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

struct GameSettings {
    /// A share below it loses the level, a share above 1 - it wins.
    float MinimumAreaThreshold = 0.15f;
    /// Factor on the finger's drag distance.
    float InputSensitivity = 1.0f;
    /// How far splash colours stray from the splat's colour.
    float SplashHueDistortionRate = 0.1f;
    /// Currency amounts a gift-room chest can hold.
    std::vector<int> ChestVeskAmounts{25, 30, 45, 50, 60, 75, 90, 100};
    /// Base currency reward of a won level.
    int VeskRewardOnWin = 25;
    /// Levels up to this number keep the difficulty fixed and the AI gentle.
    int TutorialLevelLimit = 3;
    float DifficultyChangeOnWin = 0.2f;
    float DifficultyChangeOnLose = -0.4f;
    /// Floor points of the two tutorial drag targets, on the human half of the arena and reachable
    /// from the human start by a straight drag.
    engine::Vector3 TutorialTargetPosition1{-1.5f, 0.0f, 3.5f};
    engine::Vector3 TutorialTargetPosition2{1.5f, 0.0f, 3.0f};
    /// Kept for the asset's shape; the mode comes only from remote configuration.
    bool IsDirectMode = false;

    static constexpr const char* AssetFileName = "game_settings.json";
    /// The asset file inside the assets folder.
    static std::string AssetPath();
    /// The asset, loaded once per runtime.
    static const GameSettings& Asset();
    /// Reads a settings file; what is missing or bad keeps its default (and is logged).
    static GameSettings LoadFromFile(const std::string& path);
    /// Reads settings from JSON text; sourceName names the file in log lines.
    static GameSettings FromJsonText(const std::string& text, const std::string& sourceName);
};
