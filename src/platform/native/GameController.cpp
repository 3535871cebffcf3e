/*
 * Keeps at most one SDL controller open and sends rumble to it; further controllers are ignored
 * while it is open.
 */
#include "platform/native/GameController.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>

namespace discturf::platform {

GameController::~GameController() {
    Close();
}

void GameController::Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    instanceId_ = -1;
}

void GameController::Handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
        controller_ = SDL_GameControllerOpen(e.cdevice.which);
        if (!controller_) return;
        // SDL gives a device index in the added event but an instance id in the removed one, so
        // the id is kept to recognise this controller's removal.
        instanceId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
        engine::Log::Info(std::string("game controller for rumble: ") + SDL_GameControllerName(controller_));
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && e.cdevice.which == instanceId_) {
        Close();
    }
}

void GameController::Rumble(float strength, std::int64_t milliseconds) {
    if (!controller_) return;
    // Strength 0.5 becomes 32767 of 65535; the duration is held to 0 to 10000 ms.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto duration = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 10000));
    SDL_GameControllerRumble(controller_, level, level, duration);
}

} // namespace discturf::platform
