/*
 * Collects finger and key events as they arrive and turns them into one steady picture per frame.
 * The Finger and Key calls only change fingers_ and pendingKeys_; Sample() then builds touches and
 * keysDown from them, and the static Input functions read those from the current runtime. Events
 * that arrive after a sample therefore show up in the next one.
 */
#include "engine/Input.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {
struct ScreenState {
    Vector2 size{1080, 1920};
    float dpi = 326;
};
} // namespace

// Relies on fingers_ being sorted by id. It returns the finger's place or, for an unknown id,
// where to insert it, which keeps the order.
std::vector<InputFeed::Finger>::iterator InputFeed::FingerSlot(int fingerId) {
    return std::lower_bound(fingers_.begin(), fingers_.end(), fingerId,
                            [](const Finger& f, int id) { return f.id < id; });
}

InputFeed::Finger* InputFeed::FindFinger(int fingerId) {
    auto it = FingerSlot(fingerId);
    return it != fingers_.end() && it->id == fingerId ? &*it : nullptr;
}

void InputFeed::FingerDown(int fingerId, Vector2 screenPos) {
    Finger f;
    f.id = fingerId;
    f.position = f.lastSampled = screenPos;
    // Decided once at the press and kept for the whole touch, even if the finger later slides on
    // or off the UI. Without a test it is false.
    f.overUI = overUiTest ? overUiTest(screenPos) : false;
    auto it = FingerSlot(fingerId);
    if (it != fingers_.end() && it->id == fingerId)
        *it = f;
    else
        fingers_.insert(it, f);
}

void InputFeed::FingerMove(int fingerId, Vector2 screenPos) {
    Finger* f = FindFinger(fingerId);
    // A move after the lift is ignored, so the touch ends where the finger left the screen.
    if (f && !f->lifted) f->position = screenPos;
}

void InputFeed::FingerUp(int fingerId, Vector2 screenPos) {
    Finger* f = FindFinger(fingerId);
    if (!f) return;
    f->position = screenPos;
    // The entry stays until Sample() has reported the end and erases it.
    f->lifted = true;
}

void InputFeed::FingerCancel(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) f->lifted = f->canceled = true;
}

void InputFeed::KeyDown(KeyCode key) {
    pendingKeys_.insert(key);
}

void InputFeed::Sample() {
    touches.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = *it;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.seen ? f.position - f.lastSampled : Vector2{};
        t.overUI = f.overUI;
        // A finger lifted before it was ever sampled (a quick tap) still shows Began first.
        bool ends = f.lifted && f.seen;
        // A tap that goes down and up between two samples has seen false in the first, which
        // reports Began and keeps it; the second reports Ended and erases it.
        if (ends)
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (!f.seen)
            t.phase = TouchPhase::Began;
        else
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        touches.push_back(t);
        f.seen = true;
        // The next delta is measured from here, so several moves between two samples add up to
        // one.
        f.lastSampled = f.position;
        it = ends ? fingers_.erase(it) : std::next(it);
    }
    keysDown = std::move(pendingKeys_);
    // A moved-from set has no promised content, so it is emptied to keep old keys from being
    // reported again.
    pendingKeys_.clear();
}

InputFeed& Input::Feed() {
    return Runtime::Current().Get<InputFeed>();
}
int Input::touchCount() {
    return static_cast<int>(Feed().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& all = Feed().touches;
    // A bad index is logged and gives a default Touch instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are " + std::to_string(all.size()) +
                   " touches");
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return Feed().touches;
}
// True for one sample only, since Sample() replaces the whole set each time.
bool Input::GetKeyDown(KeyCode key) {
    return Feed().keysDown.contains(key);
}
Vector2 Input::screenSize() {
    return Runtime::Current().Get<ScreenState>().size;
}
void Input::SetScreenSize(Vector2 size) {
    Runtime::Current().Get<ScreenState>().size = size;
}
float Input::dpi() {
    return Runtime::Current().Get<ScreenState>().dpi;
}
void Input::SetDpi(float dpi) {
    Runtime::Current().Get<ScreenState>().dpi = dpi;
}

} // namespace engine
