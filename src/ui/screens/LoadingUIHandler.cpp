#include "ui/screens/LoadingUIHandler.h"

#include "engine/tween/Tween.h"

#include <utility>

namespace VeskGames::StandardScreens {

void LoadingUIHandler::Start() {
    BaseUIHandler::Start();
    // Covers the screen from the first frame, unless it was already told to show or hide.
    if (!transitionAsked) BaseUIHandler::Appear(0, true);
}

void LoadingUIHandler::Appear(Callback onComplete) {
    transitionAsked = true;
    CallAfter(BaseUIHandler::Appear(0, false), std::move(onComplete));
}

void LoadingUIHandler::Disappear(Callback onComplete) {
    transitionAsked = true;
    CallAfter(BaseUIHandler::Disappear(0, false), std::move(onComplete));
}

void LoadingUIHandler::CallAfter(float seconds, Callback onComplete) {
    if (!onComplete) return;
    engine::Tween::DelayedCall(seconds, std::move(onComplete)).SetTarget(this);
}

} // namespace VeskGames::StandardScreens
