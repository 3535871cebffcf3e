// The three virtual cameras of the scene (game, main menu, end of game) and the real camera that
// follows whichever of them is enabled. The game state picks the camera: MainMenu the menu
// camera, Gameplay the game camera, GameOver and LevelCompleted the end-game camera, which then
// follows and looks at the first character of the human team; LoadingLevel changes nothing.
// Enabling one camera disables the other two first. On every switch the real camera blends from
// where it is to the new camera in BlendDuration (in-out sine); the renderer draws from the real
// camera's pose with its orthographic size times the blended zoom of the virtual cameras.
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/core/VKSingleton.h"
#include "game/flow/GameStates.h"

class CameraManager : public VeskGames::VKSingleton<CameraManager> {
public:
    static constexpr float BlendDuration = 0.6f; // game seconds

    engine::Ref<engine::Transform> gameCamera;
    engine::Ref<engine::Transform> mainMenuCamera;
    engine::Ref<engine::Transform> endGameCamera;
    /// The real camera; it carries the CameraSizeHandler.
    engine::Ref<engine::Transform> mainCamera;
    /// How much of the real camera's orthographic size each virtual camera shows (its lens).
    float gameCameraZoom = 1.0f;
    float mainMenuCameraZoom = 1.0f;
    float endGameCameraZoom = 0.75f;
    /// Height above the followed character's feet that the end-game camera looks at.
    float endGameLookHeight = 0.8f;
    engine::Color backgroundColor{0.16f, 0.18f, 0.24f, 1.0f};

    /// The virtual cameras of the scene's CameraManager; null without one.
    static engine::Transform* GameCamera();
    static engine::Transform* MainMenuCamera();
    static engine::Transform* EndGameCamera();
    static engine::Transform* GetMainCamera();
    static void SetCameraBackgroundColor(engine::Color color);
    /// Half the world height the real camera shows now: its CameraSizeHandler's orthographic size
    /// times the current zoom (fallback when the scene has neither).
    static float MainCameraOrthographicSize(float fallback = 6.67f);

    /// The enabled virtual camera (null before the scene's first choice).
    engine::Transform* ActiveCamera() const { return active.get(); }
    /// The real camera's share of its orthographic size, blended like its pose.
    float CurrentZoom() const { return zoom; }
    /// 0 when a switch has just happened, 1 once the real camera sits on the active camera.
    float BlendProgress() const { return blend; }

    /// Enables camera and disables the other two; the real camera starts blending towards it.
    void Enable(engine::Transform* camera);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { stateSubscription.Reset(); }

private:
    void OnGameStateChange(GameStates state);
    float ZoomOf(const engine::Transform* camera) const;
    void FollowHuman();
    void PlaceMainCamera();

    engine::Ref<engine::Transform> active;
    engine::Ref<engine::Transform> followed;
    engine::Vector3 followOffset;
    engine::Vector3 fromPosition;
    engine::Quaternion fromRotation;
    float fromZoom = 1.0f;
    float zoom = 1.0f;
    float blend = 1.0f;
    engine::Subscription stateSubscription;
};
