// Base of every full-screen UI panel ("screen"). A screen appears and disappears through the fade
// components on its own object; the hooks let a screen react around the transitions. The end of a
// transition is a delayed call of OnMenuFadeIn / OnMenuFadeOut; a new transition cancels the
// pending call of the previous one, so a screen that reappears while it was fading out stays up.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/flow/GameStates.h"

#include <vector>

namespace engine::ui {
class CanvasGroup;
}

namespace VeskGames {

namespace UIFadeComponents {
class UIFadeBase;
}

class BaseUIHandler : public engine::Component {
public:
    /// The game state this screen belongs to.
    GameStates ScreenOfState = GameStates::LoadingLevel;

    /// Shows the screen; returns the time at which its entrance ends.
    virtual float Appear(float initialDelay, bool isInstant);
    /// Hides the screen; returns the time at which its exit ends (at least the delay).
    virtual float Disappear(float initialDelay, bool isInstant);
    void InitializeFadeElements();
    void OnMenuFadeIn();
    void OnMenuFadeOut();
    /// The entrance has ended (OnMenuFadeIn ran) and no exit has started since.
    bool HasAppeared() const { return hasAppeared; }

    engine::ui::CanvasGroup* cg() const { return _cg.get(); }
    const std::vector<engine::Ref<UIFadeComponents::UIFadeBase>>& uiFadeElements() const {
        return _uiFadeElements;
    }

    void Awake() override;
    void Start() override;

protected:
    virtual void AppearStarted() {}
    virtual void AppearCompleted() {}
    virtual void DisappearStarted() {}
    virtual void DisappearCompleted() {}

private:
    void CallAfter(float seconds, void (BaseUIHandler::*call)());

    engine::Ref<engine::ui::CanvasGroup> _cg;
    std::vector<engine::Ref<UIFadeComponents::UIFadeBase>> _uiFadeElements;
    bool isFadeElementsInitialized = false;
    bool hasAppeared = false;
    engine::TweenSequence pendingCall;
};

} // namespace VeskGames
