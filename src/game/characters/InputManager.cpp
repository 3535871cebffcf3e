/*
 * Update refreshes the member readings from the engine's touches and the on-screen stick, and the
 * static getters hand them out through Read. Touches are sorted by screen half, first into the
 * Regardless flags and then, unless they are over the user interface, into the plain ones. Flick
 * detection runs last because it works on the plain flags and the drag of the same frame. A caller
 * that polls before Update has run still sees the previous frame's values.
 */
#include "game/characters/InputManager.h"

#include "engine/Input.h"

#include <cmath>

namespace VeskGames {
namespace {

// Every reading of a missing manager is false or zero.
template <class T, class Fn> T Read(Fn&& fn) {
    InputManager* input = InputManager::Instance();
    return input ? fn(*input) : T{};
}

// A touch exactly in the middle counts as left: at width 1000, x = 500 is left and 501 is right.
// The test uses the current position, so a finger that slides across can start on one half and end
// on the other.
bool IsRightSide(engine::Vector2 position) {
    float width = engine::Input::screenSize().x;
    return width > 0.0f && position.x / width > 0.5f;
}

bool HasEnded(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

} // namespace

// Each use defines one static getter. The lambda may read private members through m because it
// sits inside a member function.
#define INPUT_READING(Name, expr)                                                                            \
    bool InputManager::Name() {                                                                              \
        return Read<bool>([](InputManager& m) { return expr; });                                             \
    }

INPUT_READING(LeftSideTouching, m.leftSideTouchingReading)
INPUT_READING(RightSideTouching, m.rightSideTouchingReading)
INPUT_READING(LeftSideTouchDown, m.leftSideTouchDownReading)
INPUT_READING(RightSideTouchDown, m.rightSideTouchDownReading)
INPUT_READING(LeftSideTouchUp, m.leftSideTouchUpReading)
INPUT_READING(RightSideTouchUp, m.rightSideTouchUpReading)
INPUT_READING(ScreenTouching, m.leftSideTouchingReading || m.rightSideTouchingReading)
INPUT_READING(ScreenTouchDown, m.leftSideTouchDownReading || m.rightSideTouchDownReading)
INPUT_READING(ScreenTouchUp, m.leftSideTouchUpReading || m.rightSideTouchUpReading)
INPUT_READING(LeftSideTouchingRegardless, m.leftSideTouchingReadingRegardless)
INPUT_READING(RightSideTouchingRegardless, m.rightSideTouchingReadingRegardless)
INPUT_READING(LeftSideTouchDownRegardless, m.leftSideTouchDownReadingRegardless)
INPUT_READING(RightSideTouchDownRegardless, m.rightSideTouchDownReadingRegardless)
INPUT_READING(LeftSideTouchUpRegardless, m.leftSideTouchUpReadingRegardless)
INPUT_READING(RightSideTouchUpRegardless, m.rightSideTouchUpReadingRegardless)
INPUT_READING(ScreenTouchingRegardless,
              m.leftSideTouchingReadingRegardless || m.rightSideTouchingReadingRegardless)
INPUT_READING(ScreenTouchDownRegardless,
              m.leftSideTouchDownReadingRegardless || m.rightSideTouchDownReadingRegardless)
INPUT_READING(ScreenTouchUpRegardless,
              m.leftSideTouchUpReadingRegardless || m.rightSideTouchUpReadingRegardless)
INPUT_READING(UpFlick, m.upFlickReading)
INPUT_READING(DownFlick, m.downFlickReading)
INPUT_READING(LeftFlick, m.leftFlickReading)
INPUT_READING(RightFlick, m.rightFlickReading)

#undef INPUT_READING

engine::Vector2 InputManager::DragDelta() {
    return Read<engine::Vector2>([](InputManager& m) { return m.dragDeltaReading; });
}

engine::Vector2 InputManager::DragDeltaInch() {
    float dpi = engine::Input::dpi();
    return dpi > 0.0f ? DragDelta() / dpi : engine::Vector2{};
}

engine::Vector2 InputManager::TouchPos() {
    return Read<engine::Vector2>([](InputManager& m) { return m.touchPosReading; });
}

// Each axis is guarded on its own against a zero screen size. A touch at x = 270 on a width of
// 1080 gives 0.25.
engine::Vector2 InputManager::TouchPosRate() {
    engine::Vector2 size = engine::Input::screenSize();
    engine::Vector2 pos = TouchPos();
    return {size.x > 0.0f ? pos.x / size.x : 0.0f, size.y > 0.0f ? pos.y / size.y : 0.0f};
}

float InputManager::Horizontal() {
    return Read<float>([](InputManager& m) { return m.horizontalReading; });
}
float InputManager::Vertical() {
    return Read<float>([](InputManager& m) { return m.verticalReading; });
}
engine::Vector2 InputManager::Direction() {
    return {Horizontal(), Vertical()};
}
float InputManager::HorizontalRaw() {
    return Read<float>([](InputManager& m) { return m.horizontalRawReading; });
}
float InputManager::VerticalRaw() {
    return Read<float>([](InputManager& m) { return m.verticalRawReading; });
}
engine::Vector2 InputManager::DirectionRaw() {
    return {HorizontalRaw(), VerticalRaw()};
}

bool InputManager::OnScreenJoystickEnabled() {
    return Read<bool>([](InputManager& m) {
        OnScreenJoystick* joystick = m.onScreenJoystick();
        return joystick && joystick->enabled();
    });
}

void InputManager::SetOnScreenJoystickEnabled(bool enabled) {
    InputManager* input = Instance();
    if (input && input->onScreenJoystick()) input->onScreenJoystick()->SetEnabled(enabled);
}

void InputManager::Start() {
    ClearTouchingAndTouchDown();
    StartCoroutine(ClearTouchDownAfterFirstFrame());
}

void InputManager::Update() {
    HandleAxes();
    HandleRightLeftSideTouch();
    HandleFlickInput();
}

void InputManager::ClearTouchingAndTouchDown() {
    leftSideTouchingReading = rightSideTouchingReading = false;
    leftSideTouchingReadingRegardless = rightSideTouchingReadingRegardless = false;
    ClearTouchDown();
}

void InputManager::ClearTouchDown() {
    leftSideTouchDownReading = rightSideTouchDownReading = false;
    leftSideTouchDownReadingRegardless = rightSideTouchDownReadingRegardless = false;
}

// Resumes once, at the end of the frame, and drops the down flags; the held flags stay.
engine::Routine InputManager::ClearTouchDownAfterFirstFrame() {
    co_await engine::WaitEndOfFrame{};
    ClearTouchDown();
}

void InputManager::HandleAxes() {
    // The engine offers no device axes, so they read 0 unless an active stick supplies them.
    OnScreenJoystick* joystick = onScreenJoystick();
    // The stick keeps supplying the axes while it eases back, so they can fade out instead of
    // dropping to 0 on release.
    bool useJoystick = joystick && (joystick->IsJoystickActive || joystick->IsSmoothing);
    // An axis switched off is skipped, not zeroed, so it keeps its last value.
    if (IsHorizontalActive) {
        horizontalReading = useJoystick ? joystick->Horizontal : 0.0f;
        horizontalRawReading = useJoystick ? joystick->HorizontalRaw : 0.0f;
    }
    if (IsVerticalActive) {
        verticalReading = useJoystick ? joystick->Vertical : 0.0f;
        verticalRawReading = useJoystick ? joystick->VerticalRaw : 0.0f;
    }
}

// Everything is reset first because down, up and drag describe one frame only; with no touches the
// early return then leaves all of it false or zero.
void InputManager::HandleRightLeftSideTouch() {
    leftSideTouchingReading = rightSideTouchingReading = false;
    leftSideTouchUpReading = rightSideTouchUpReading = false;
    leftSideTouchingReadingRegardless = rightSideTouchingReadingRegardless = false;
    leftSideTouchUpReadingRegardless = rightSideTouchUpReadingRegardless = false;
    ClearTouchDown();
    dragDeltaReading = {};
    touchPosReading = {};

    const auto& touches = engine::Input::touches();
    if (touches.empty()) return;
    for (const engine::Touch& touch : touches) {
        bool right = IsRightSide(touch.position);
        bool down = touch.phase == engine::TouchPhase::Began;
        bool up = HasEnded(touch.phase);
        (right ? rightSideTouchDownReadingRegardless : leftSideTouchDownReadingRegardless) = down;
        (right ? rightSideTouchingReadingRegardless : leftSideTouchingReadingRegardless) = !up;
        (right ? rightSideTouchUpReadingRegardless : leftSideTouchUpReadingRegardless) = up;
        // The Regardless flags are already set by now; a touch over the user interface adds
        // nothing to the plain ones.
        if (touch.overUI) continue;
        (right ? rightSideTouchDownReading : leftSideTouchDownReading) = down;
        (right ? rightSideTouchingReading : leftSideTouchingReading) = !up;
        (right ? rightSideTouchUpReading : leftSideTouchUpReading) = up;
    }

    // Drag and position come from the first touch even when it is over the user interface. A touch
    // that has just begun or is resting leaves the drag at zero.
    const engine::Touch& first = touches.front();
    if (first.phase == engine::TouchPhase::Moved || HasEnded(first.phase))
        dragDeltaReading = first.deltaPosition;
    touchPosReading = first.position;
}

bool InputManager::AnySideTouching() const {
    return leftSideTouchingReading || rightSideTouchingReading;
}

void InputManager::EndFlick() {
    isFlickEnded = true;
}

// The flags are cleared before any return, so a flick reads true for one frame. A gesture runs
// from a plain touch down to a flick or the lift, and isFlickEnded then blocks the next one until
// no plain touch is held.
void InputManager::HandleFlickInput() {
    upFlickReading = downFlickReading = leftFlickReading = rightFlickReading = false;
    if (isFlickEnded) {
        if (AnySideTouching()) return;
        isFlickInProgress = isFlickEnded = false;
        flickReading = {};
    }
    if (!isFlickInProgress) {
        if (!leftSideTouchDownReading && !rightSideTouchDownReading) return;
        isFlickInProgress = true;
        flickReading = {};
    }
    // Lifted before passing the threshold: the gesture ends without a flick.
    if (!AnySideTouching()) {
        EndFlick();
        flickReading = {};
        return;
    }
    flickReading += dragDeltaReading;
    // The sum must exceed the threshold: with 100, upward drags of 60 and 40 are not enough, and
    // one more pixel flicks up. Vertical is tested first, so a sum of (150, 110) is an up flick.
    if (std::fabs(flickReading.y) > flickThreshold) {
        (flickReading.y > 0.0f ? upFlickReading : downFlickReading) = true;
        EndFlick();
    } else if (std::fabs(flickReading.x) > flickThreshold) {
        (flickReading.x > 0.0f ? rightFlickReading : leftFlickReading) = true;
        EndFlick();
    }
}

} // namespace VeskGames
