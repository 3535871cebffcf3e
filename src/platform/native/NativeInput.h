// Turns SDL events into finger events and the engine's keys. The left mouse button is finger 0;
// each touch-screen finger gets an id of its own above it. Positions are drawable pixels with
// the origin at the bottom left, as the engine's touches use. Finger events go to the touch
// handler (by default straight to the engine's input feed).
#pragma once

#include "app/MatchInput.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <map>

union SDL_Event;

namespace engine {
class InputFeed;
}

namespace discturf::platform {

class NativeInput {
public:
    /// Sizes of the window (event coordinates) and of its drawable (engine pixels).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Reports the event: fingers to the touch handler, keys to the feed; true when it was an
    /// input event.
    bool Handle(const SDL_Event& event, engine::InputFeed& feed);
    /// Where finger events go; unset: the engine's input feed.
    std::function<void(const FingerEvent&)> onTouch;

private:
    engine::Vector2 FromWindow(float x, float y) const;
    engine::Vector2 FromNormalized(float x, float y) const;
    int FingerId(std::int64_t sdlFinger, bool create);
    void Touch(FingerEvent::Kind kind, int finger, engine::Vector2 position);

    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    std::map<std::int64_t, int> fingers_;
    int nextFinger_ = 1;
    bool mouseDown_ = false;
};

} // namespace discturf::platform
