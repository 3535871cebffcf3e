/*
 * Switches between three virtual cameras and moves the one real camera to match. A game state
 * change calls Enable, which records the real camera's current pose and zoom as the blend's start;
 * LateUpdate then advances the blend and PlaceMainCamera applies it. The end-game camera is itself
 * moved each frame to follow a character, so it is updated before the real camera copies it.
 */
#include "game/stadium/CameraManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Easing.h"
#include "game/characters/CharacterHandler.h"
#include "game/flow/GameManager.h"
#include "game/stadium/CameraSizeHandler.h"
#include "game/stadium/StadiumController.h"

#include <algorithm>

using engine::Transform;
using engine::Vector3;

namespace {
// Takes a pointer to member so that the four static getters share one check for a missing manager.
Transform* CameraOf(engine::Ref<Transform> CameraManager::*camera) {
    CameraManager* manager = CameraManager::Instance();
    return manager ? (manager->*camera).get() : nullptr;
}
} // namespace

Transform* CameraManager::GameCamera() {
    return CameraOf(&CameraManager::gameCamera);
}

Transform* CameraManager::MainMenuCamera() {
    return CameraOf(&CameraManager::mainMenuCamera);
}

Transform* CameraManager::EndGameCamera() {
    return CameraOf(&CameraManager::endGameCamera);
}

Transform* CameraManager::GetMainCamera() {
    return CameraOf(&CameraManager::mainCamera);
}

void CameraManager::SetCameraBackgroundColor(engine::Color color) {
    if (CameraManager* manager = Instance()) manager->backgroundColor = color;
}

float CameraManager::MainCameraOrthographicSize(float fallback) {
    CameraManager* manager = CurrentInstance();
    const Transform* camera = manager ? manager->mainCamera.get() : nullptr;
    // Without a real camera the fallback is returned as it is. With a camera but no size handler
    // it is still zoomed: 6.67 at zoom 0.75 gives about 5.
    if (!camera) return fallback;
    const auto* size = camera->gameObject().GetComponent<CameraSizeHandler>();
    return (size ? size->orthographicSize : fallback) * manager->CurrentZoom();
}

void CameraManager::Start() {
    // The end-game camera keeps its placement relative to the character it follows.
    if (endGameCamera) followOffset = endGameCamera->position();
    stateSubscription =
        GameManager::OnGameStateChange().Subscribe([this](GameStates state) { OnGameStateChange(state); });
    // Until the first state change the scene's first enabled camera is shown, without a blend.
    for (Transform* camera : {mainMenuCamera.get(), gameCamera.get(), endGameCamera.get()})
        if (camera && camera->gameObject().activeSelf()) {
            // Enable resets blend to 0, so blend has to be set to 1 afterwards for the camera to
            // land on its place at once.
            Enable(camera);
            blend = 1.0f;
            PlaceMainCamera();
            break;
        }
}

void CameraManager::OnGameStateChange(GameStates state) {
    switch (state) {
    case GameStates::MainMenu:
        Enable(mainMenuCamera.get());
        break;
    case GameStates::Gameplay:
        Enable(gameCamera.get());
        break;
    case GameStates::GameOver:
    case GameStates::LevelCompleted:
        // Chosen before the camera is enabled, so the next LateUpdate already places it by the
        // right character.
        FollowHuman();
        Enable(endGameCamera.get());
        break;
    case GameStates::LoadingLevel:
        break;
    }
}

void CameraManager::FollowHuman() {
    StadiumController* stadium = StadiumController::Instance();
    // The conditional yields a temporary vector, which the const reference keeps alive to the end
    // of the function.
    const auto& players = stadium ? stadium->HumanTeam.Players : std::vector<CharacterHandler*>{};
    // With no stadium, no players or an empty first slot this is null, and the end-game camera
    // stays where it is. The choice is kept until the next end of a level.
    followed = players.empty() || !players[0] ? nullptr : &players[0]->transform();
}

void CameraManager::Enable(Transform* camera) {
    for (Transform* other : {gameCamera.get(), mainMenuCamera.get(), endGameCamera.get()})
        if (other && other != camera) other->gameObject().SetActive(false);
    // A null camera has switched off all three by this point and leaves active and the blend
    // unchanged.
    if (!camera) return;
    camera->gameObject().SetActive(true);
    active = camera;
    blend = 0.0f;
    if (mainCamera) {
        // Starting from the real camera's present pose, not the previous virtual camera's, keeps a
        // switch in the middle of a blend from jumping.
        fromPosition = mainCamera->position();
        fromRotation = mainCamera->rotation();
    }
    fromZoom = zoom;
}

float CameraManager::ZoomOf(const Transform* camera) const {
    if (camera == gameCamera.get()) return gameCameraZoom;
    if (camera == mainMenuCamera.get()) return mainMenuCameraZoom;
    return endGameCameraZoom;
}

void CameraManager::LateUpdate() {
    if (followed && endGameCamera) {
        const Vector3 target = followed->position();
        endGameCamera->SetPosition(target + followOffset);
        endGameCamera->LookAt(target + Vector3{0, endGameLookHeight, 0});
    }
    if (!active) return;
    // A finished blend needs no more work for the menu and game cameras. The end-game camera can
    // still be moving with its character, so the real camera is placed again every frame.
    const bool moving = blend < 1.0f || active.get() == endGameCamera.get();
    if (!moving) return;
    // Capped at 1 so that the easing never runs past its end. A frame of 0.06 seconds adds 0.1.
    blend = std::min(1.0f, blend + engine::Time::deltaTime() / BlendDuration);
    PlaceMainCamera();
}

void CameraManager::PlaceMainCamera() {
    const float t = engine::Easing::InOutSine(blend);
    // Halfway from zoom 1 to 0.75 the eased t is 0.5 and the zoom 0.875. It is updated even when
    // there is no real camera.
    zoom = fromZoom + (ZoomOf(active.get()) - fromZoom) * t;
    if (!mainCamera) return;
    mainCamera->SetPosition(Vector3::LerpUnclamped(fromPosition, active->position(), t));
    mainCamera->SetRotation(engine::Quaternion::Slerp(fromRotation, active->rotation(), t));
}
