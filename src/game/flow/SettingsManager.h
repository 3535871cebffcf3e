// Scene singleton through which the game reads its tuning values.
#pragma once

#include "framework/core/VKSingleton.h"
#include "game/flow/GameSettings.h"

class SettingsManager : public VeskGames::VKSingleton<SettingsManager> {
public:
    /// The settings of the scene's SettingsManager. Without one (a scene set up wrongly), logs an
    /// error once and serves the settings asset.
    static GameSettings& Settings();

    /// The scene's settings; a new manager starts with the settings asset.
    GameSettings settings = GameSettings::Asset();
};
