// Samples the touch screen once per frame and publishes poll-only readings: for each half of the
// screen whether a touch started, is held or ended this frame (counting every touch in the
// ...Regardless readings, else only touches not over the user interface), the first touch's
// drag and position, four flick flags and two movement axes. Readings describe the last frame
// sampled; without an instance every reading is false or zero. Main thread only.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/core/VKSingleton.h"
#include "game/characters/OnScreenJoystick.h"

namespace VeskGames {

class InputManager : public VKSingleton<InputManager> {
public:
    // --- Touch readings, not over the user interface ---
    static bool LeftSideTouching();
    static bool RightSideTouching();
    static bool LeftSideTouchDown();
    static bool RightSideTouchDown();
    static bool LeftSideTouchUp();
    static bool RightSideTouchUp();
    static bool ScreenTouching();
    static bool ScreenTouchDown();
    static bool ScreenTouchUp();

    // --- Touch readings counting every touch ---
    static bool LeftSideTouchingRegardless();
    static bool RightSideTouchingRegardless();
    static bool LeftSideTouchDownRegardless();
    static bool RightSideTouchDownRegardless();
    static bool LeftSideTouchUpRegardless();
    static bool RightSideTouchUpRegardless();
    static bool ScreenTouchingRegardless();
    static bool ScreenTouchDownRegardless();
    static bool ScreenTouchUpRegardless();

    // --- First touch ---
    /// Movement since the previous frame, pixels.
    static engine::Vector2 DragDelta();
    /// DragDelta in inches of the screen; zero when the screen reports no density.
    static engine::Vector2 DragDeltaInch();
    /// Position, pixels.
    static engine::Vector2 TouchPos();
    /// Position as a share of the screen's width and height (0..1).
    static engine::Vector2 TouchPosRate();

    // --- Flicks ---
    static bool UpFlick();
    static bool DownFlick();
    static bool LeftFlick();
    static bool RightFlick();

    // --- Axes ---
    static float Horizontal();
    static float Vertical();
    static engine::Vector2 Direction();
    static float HorizontalRaw();
    static float VerticalRaw();
    static engine::Vector2 DirectionRaw();

    static bool OnScreenJoystickEnabled();
    static void SetOnScreenJoystickEnabled(bool enabled);

    OnScreenJoystick* onScreenJoystick() const { return OnScreenJoystick_.get(); }
    void SetOnScreenJoystick(OnScreenJoystick* joystick) { OnScreenJoystick_ = joystick; }

    bool IsHorizontalActive = true;
    bool IsVerticalActive = true;
    /// Summed drag, pixels, that a flick must exceed along one axis.
    float flickThreshold = 100.0f;

    void Start() override;
    void Update() override;

private:
    void ClearTouchingAndTouchDown();
    void ClearTouchDown();
    engine::Routine ClearTouchDownAfterFirstFrame();
    void HandleAxes();
    void HandleRightLeftSideTouch();
    void HandleFlickInput();
    void EndFlick();
    bool AnySideTouching() const;

    engine::Ref<OnScreenJoystick> OnScreenJoystick_;
    float horizontalReading = 0.0f;
    float verticalReading = 0.0f;
    float horizontalRawReading = 0.0f;
    float verticalRawReading = 0.0f;
    bool leftSideTouchingReading = false;
    bool rightSideTouchingReading = false;
    bool leftSideTouchDownReading = false;
    bool rightSideTouchDownReading = false;
    bool leftSideTouchUpReading = false;
    bool rightSideTouchUpReading = false;
    bool leftSideTouchingReadingRegardless = false;
    bool rightSideTouchingReadingRegardless = false;
    bool leftSideTouchDownReadingRegardless = false;
    bool rightSideTouchDownReadingRegardless = false;
    bool leftSideTouchUpReadingRegardless = false;
    bool rightSideTouchUpReadingRegardless = false;
    engine::Vector2 dragDeltaReading;
    engine::Vector2 touchPosReading;
    bool upFlickReading = false;
    bool downFlickReading = false;
    bool leftFlickReading = false;
    bool rightFlickReading = false;
    bool isFlickInProgress = false;
    bool isFlickEnded = false;
    engine::Vector2 flickReading;
};

} // namespace VeskGames
