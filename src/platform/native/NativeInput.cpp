/*
 * Turns SDL mouse, touch and key events into the game's input. Mouse and finger positions are both
 * converted to drawable pixels with y pointing up, then go through Touch to the onTouch callback
 * if one is set, or else to FeedToInput. Keys go straight to the feed passed to Handle. SetSizes
 * must be kept current, since the conversions use its sizes.
 */
#include "platform/native/NativeInput.h"

#include "engine/Input.h"

#include <SDL.h>

namespace discturf::platform {

using engine::Vector2;

void NativeInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A size of zero or less becomes 1, so FromWindow never divides by zero.
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
    drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

Vector2 NativeInput::FromWindow(float x, float y) const {
    return FromNormalized(x / static_cast<float>(windowWidth_), y / static_cast<float>(windowHeight_));
}

// SDL measures y from the top, so it is flipped: in a 1000 x 2000 drawable, (0.5, 0.25) becomes
// (500, 1500).
Vector2 NativeInput::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// Gives each SDL finger a small id for as long as it is down. Only a press creates one; for an
// unknown finger the others get -1 and report no touch.
int NativeInput::FingerId(std::int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    return fingers_[sdlFinger] = nextFinger_++;
}

void NativeInput::Touch(FingerEvent::Kind kind, int finger, Vector2 position) {
    const FingerEvent event{kind, finger, position.x, position.y};
    if (onTouch)
        onTouch(event);
    else
        FeedToInput(event);
}

bool NativeInput::Handle(const SDL_Event& e, engine::InputFeed& feed) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also sends mouse events made from touches; they are skipped here because the finger
        // events already report the same touch.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        mouseDown_ = true;
        Touch(FingerEvent::Kind::Down, 0,
              FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so the mouse acts as finger 0.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
        Touch(FingerEvent::Kind::Move, 0,
              FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
            return false;
        mouseDown_ = false;
        Touch(FingerEvent::Kind::Up, 0,
              FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return true;
    case SDL_FINGERDOWN:
        Touch(FingerEvent::Kind::Down, FingerId(e.tfinger.fingerId, true),
              FromNormalized(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERMOTION: {
        const int id = FingerId(e.tfinger.fingerId, false);
        if (id >= 0) Touch(FingerEvent::Kind::Move, id, FromNormalized(e.tfinger.x, e.tfinger.y));
        return true;
    }
    case SDL_FINGERUP: {
        const int id = FingerId(e.tfinger.fingerId, false);
        if (id >= 0) Touch(FingerEvent::Kind::Up, id, FromNormalized(e.tfinger.x, e.tfinger.y));
        // Forgotten only after the Up is sent; the finger's next press gets a new id.
        fingers_.erase(e.tfinger.fingerId);
        return true;
    }
    case SDL_KEYDOWN:
        // Auto-repeat is consumed without another KeyDown, so holding a key counts as one press.
        if (e.key.repeat) return true;
        if (e.key.keysym.sym == SDLK_3 || e.key.keysym.sym == SDLK_KP_3)
            feed.KeyDown(engine::KeyCode::Alpha3);
        if (e.key.keysym.sym == SDLK_SPACE) feed.KeyDown(engine::KeyCode::Space);
        if (e.key.keysym.sym == SDLK_F1) feed.KeyDown(engine::KeyCode::F1);
        return true;
    default:
        return false;
    }
}

} // namespace discturf::platform
