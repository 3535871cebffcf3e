/*
 * Turns the JSON settings file into a GameSettings value, giving DataReader the fields to read and
 * the tests they must pass. Asset calls LoadFromFile, which passes the file's text to
 * FromJsonText, so both ways of loading share the checks in ReadFields.
 */
#include "game/flow/GameSettings.h"

#include "framework/data/DataReader.h"

#include <optional>

namespace {
using VeskGames::DataReader;

// The difficulty itself lies in 0..1, so a change of 1 either way already spans its whole range.
// NaN fails the comparison and is refused.
bool IsDifficultyChange(float v) {
    return v >= -1.0f && v <= 1.0f;
}

void ReadFields(DataReader& r, GameSettings& s) {
    // At 0.5 the losing and winning shares would meet, and only a share of exactly one half would
    // keep a match running.
    r.Float(
        "MinimumAreaThreshold", s.MinimumAreaThreshold, [](float v) { return v >= 0.0f && v < 0.5f; },
        "a number from 0 up to (not including) 0.5");
    r.Float(
        "InputSensitivity", s.InputSensitivity, [](float v) { return v > 0.0f; }, "a number above 0");
    r.Float(
        "SplashHueDistortionRate", s.SplashHueDistortionRate, [](float v) { return v >= 0.0f && v <= 1.0f; },
        "a number from 0 to 1");
    r.IntList("ChestVeskAmounts", s.ChestVeskAmounts, 0);
    r.Int("VeskRewardOnWin", s.VeskRewardOnWin, 0);
    r.Int("TutorialLevelLimit", s.TutorialLevelLimit, 0);
    r.Float("DifficultyChangeOnWin", s.DifficultyChangeOnWin, IsDifficultyChange, "a number from -1 to 1");
    r.Float("DifficultyChangeOnLose", s.DifficultyChangeOnLose, IsDifficultyChange, "a number from -1 to 1");
    r.Point("TutorialTargetPosition1", s.TutorialTargetPosition1);
    r.Point("TutorialTargetPosition2", s.TutorialTargetPosition2);
    r.Bool("IsDirectMode", s.IsDirectMode);
    // Stays last: a field asked for after this call would not yet be known to it.
    r.ReportUnknownFields();
}
} // namespace

std::string GameSettings::AssetPath() {
    return DataReader::AssetPath(AssetFileName);
}

const GameSettings& GameSettings::Asset() {
    return DataReader::LoadOncePerRuntime<GameSettings>(AssetFileName, &LoadFromFile);
}

GameSettings GameSettings::LoadFromFile(const std::string& path) {
    std::optional<std::string> text = DataReader::ReadFile(path, "settings", "the default settings");
    return text ? FromJsonText(*text, path) : GameSettings{};
}

GameSettings GameSettings::FromJsonText(const std::string& text, const std::string& sourceName) {
    return DataReader::ReadObjectText<GameSettings>(text, sourceName, "the default settings", ReadFields);
}
