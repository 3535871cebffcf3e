/*
 * Assembles the projection afresh on every call from the current camera pose, size, zoom and
 * screen size, so a caller that keeps the result keeps the values of that moment.
 */
#include "game/stadium/MainCameraProjection.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "game/stadium/CameraManager.h"
#include "game/stadium/CameraSizeHandler.h"

std::optional<VeskGames::CameraProjection> MainCameraProjection() {
    CameraManager* manager = CameraManager::Instance();
    engine::Transform* camera = manager ? manager->mainCamera.get() : nullptr;
    // A missing manager ends up here as well, which is why manager can be used unchecked below.
    if (!camera) return std::nullopt;
    const CameraSizeHandler* sizer = camera->gameObject().GetComponent<CameraSizeHandler>();
    const float size = sizer ? sizer->orthographicSize
                             : CameraSizeHandler::HalfVisibleWidth / CameraSizeHandler::NarrowestKeptAspect;
    return VeskGames::CameraProjection::Orthographic(*camera, size * manager->CurrentZoom(),
                                                     engine::Input::screenSize());
}
