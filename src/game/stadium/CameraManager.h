// The three virtual cameras of the scene (game, main menu, end of game). For now each is a
// placed scene object; nothing switches between them yet.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/core/VKSingleton.h"

class CameraManager : public VeskGames::VKSingleton<CameraManager> {
public:
    engine::Ref<engine::Transform> gameCamera;
    engine::Ref<engine::Transform> mainMenuCamera;
    engine::Ref<engine::Transform> endGameCamera;

    /// The virtual cameras of the scene's CameraManager; null without one.
    static engine::Transform* GameCamera();
    static engine::Transform* MainMenuCamera();
    static engine::Transform* EndGameCamera();
};
