/*
 * Runs a screen's transitions by starting its fade components together and scheduling one callback
 * for when the slowest ends. The component list is gathered in Start or by the first transition,
 * whichever comes first, so a screen can be shown before Start has run.
 */
#include "ui/BaseUIHandler.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/fade/UIFadeBase.h"

#include <algorithm>

namespace VeskGames {

void BaseUIHandler::Awake() {
    _cg = GetComponent<engine::ui::CanvasGroup>();
    if (!_cg) _cg = gameObject().AddComponent<engine::ui::CanvasGroup>();
    _cg->alpha = 1;
}

void BaseUIHandler::Start() {
    InitializeFadeElements();
}

void BaseUIHandler::InitializeFadeElements() {
    // Start gathers the list again even if a transition already did, so clearing prevents
    // duplicates.
    _uiFadeElements.clear();
    for (UIFadeComponents::UIFadeBase* element : gameObject().GetComponents<UIFadeComponents::UIFadeBase>())
        _uiFadeElements.emplace_back(element);
    isFadeElementsInitialized = true;
}

float BaseUIHandler::Appear(float initialDelay, bool isInstant) {
    gameObject().SetActive(true);
    hasAppeared = false;
    if (!isFadeElementsInitialized) InitializeFadeElements();
    float end = 0;
    // The longest fade decides: ends of 0.3 and 0.5 give 0.5. Null references are skipped.
    for (const auto& element : _uiFadeElements)
        if (element) end = std::max(end, element->Appear(initialDelay, isInstant));
    AppearStarted();
    CallAfter(end, &BaseUIHandler::OnMenuFadeIn);
    return end;
}

float BaseUIHandler::Disappear(float initialDelay, bool isInstant) {
    if (!isFadeElementsInitialized) InitializeFadeElements();
    hasAppeared = false;
    float end = initialDelay;
    for (const auto& element : _uiFadeElements)
        if (element) end = std::max(end, element->Disappear(initialDelay, isInstant));
    DisappearStarted();
    CallAfter(end, &BaseUIHandler::OnMenuFadeOut);
    return end;
}

void BaseUIHandler::OnMenuFadeIn() {
    hasAppeared = true;
    AppearCompleted();
}

void BaseUIHandler::OnMenuFadeOut() {
    // The hook runs while the object is still active; deactivation comes last.
    DisappearCompleted();
    gameObject().SetActive(false);
}

void BaseUIHandler::CallAfter(float seconds, void (BaseUIHandler::*call)()) {
    // Both transitions share this one handle, so at most one end callback is waiting.
    pendingCall.Kill();
    pendingCall = engine::Tween::DelayedCall(seconds, [this, call] { (this->*call)(); });
    pendingCall.SetTarget(this);
}

} // namespace VeskGames
