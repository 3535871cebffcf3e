// Touches of the current frame, the keyboard keys the game asks about, and the feed through which
// a platform (or a test) reports finger positions. Each frame's phases are derived at sampling:
// a finger first seen is Began, a changed position is Moved, an unchanged one Stationary, a lift
// Ended (the finger is gone the frame after); a finger lifted before its first sample shows Began
// first and Ended the frame after. A mouse drag on desktop is finger 0.
#pragma once

#include "engine/Math.h"

#include <functional>
#include <set>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;      // screen pixels, origin bottom left
    Vector2 deltaPosition; // since the previous frame
    bool overUI = false;   // the touch began over an interactable UI element
};

enum class KeyCode { Alpha3, Escape, Space, F1 };

class InputFeed {
public:
    void FingerDown(int fingerId, Vector2 screenPos);
    void FingerMove(int fingerId, Vector2 screenPos);
    void FingerUp(int fingerId, Vector2 screenPos);
    void FingerCancel(int fingerId);
    void KeyDown(KeyCode key);
    /// Turns everything reported since the last sample into this frame's touches and keys.
    void Sample();

    std::vector<Touch> touches;
    std::set<KeyCode> keysDown;
    /// Asked once when a finger goes down: is the point over interactable UI?
    std::function<bool(Vector2)> overUiTest;

private:
    struct Finger {
        int id = 0;
        Vector2 position, lastSampled;
        bool seen = false, lifted = false, canceled = false, overUI = false;
    };
    /// Where the finger with that id is or would go.
    std::vector<Finger>::iterator FingerSlot(int fingerId);
    /// The finger with that id, or null.
    Finger* FindFinger(int fingerId);
    // Sorted by id; a vector rather than a map, so that fingers coming and going reuse its storage.
    std::vector<Finger> fingers_;
    std::set<KeyCode> pendingKeys_;
};

class Input {
public:
    static InputFeed& Feed();
    static int touchCount();
    /// The index-th touch of this frame; an index out of range is logged and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKeyDown(KeyCode key);
    /// Screen size in pixels, set by the platform (1080 x 1920 when headless).
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 size);
    static float dpi();
    static void SetDpi(float dpi);
};

} // namespace engine
