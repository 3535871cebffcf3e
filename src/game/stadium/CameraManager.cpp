#include "game/stadium/CameraManager.h"

#include "engine/Transform.h"

namespace {
engine::Transform* CameraOf(engine::Ref<engine::Transform> CameraManager::*camera) {
    CameraManager* manager = CameraManager::Instance();
    return manager ? (manager->*camera).get() : nullptr;
}
} // namespace

engine::Transform* CameraManager::GameCamera() {
    return CameraOf(&CameraManager::gameCamera);
}

engine::Transform* CameraManager::MainMenuCamera() {
    return CameraOf(&CameraManager::mainMenuCamera);
}

engine::Transform* CameraManager::EndGameCamera() {
    return CameraOf(&CameraManager::endGameCamera);
}
