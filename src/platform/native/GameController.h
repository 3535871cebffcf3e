// The first connected game controller, for rumble: opened when SDL reports it (controllers
// present at start are reported too), closed when it goes away. Without one, rumble does nothing.
#pragma once

#include <cstdint>

union SDL_Event;
struct _SDL_GameController;

namespace discturf::platform {

class GameController {
public:
    GameController() = default;
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    /// Follows controllers being connected and removed.
    void Handle(const SDL_Event& event);
    /// Rumbles both motors at strength 0..1 for that many milliseconds; 0 stops them.
    void Rumble(float strength, std::int64_t milliseconds);
    bool connected() const { return controller_ != nullptr; }

private:
    void Close();
    _SDL_GameController* controller_ = nullptr;
    int instanceId_ = -1;
};

} // namespace discturf::platform
