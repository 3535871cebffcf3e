// The UI's share of the touches. Hit testing finds the topmost graphic that catches a touch at a
// screen point: a raycast target whose canvas groups block raycasts and are not fully transparent.
// It is installed as the input feed's over-UI test, so a touch that begins on such a graphic is
// marked over UI (a non-interactable group still hides the game beneath it). After the touches
// are sampled each frame, a touch that begins on a control (the graphic's object or its nearest
// ancestor with a button or toggle) presses it if it is interactable; releasing the same touch
// over the same control clicks it; a cancelled touch or one released elsewhere only un-presses.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

#include <map>

namespace engine::ui {

class Graphic;
class Selectable;

class UiInput {
public:
    /// Makes sure the UI input of the current runtime exists (hooks and over-UI test installed).
    static UiInput& Install();
    /// Topmost graphic that catches a touch at the screen point, or null.
    static Graphic* Raycast(Vector2 screen);
    static bool IsOverUi(Vector2 screen) { return Raycast(screen) != nullptr; }
    /// The control a touch at the point would press, or null (none there, or not interactable).
    static Selectable* PressTarget(Vector2 screen);

    UiInput();

private:
    void ProcessTouches();
    std::map<int, Ref<Selectable>> pressed_; // by finger
};

} // namespace engine::ui
