// The screens of the game scene: one screen per game state, switched on every state change (the
// old screen's exit first, the new one's entrance after it), and the loading overlay.
#pragma once

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/core/VKSingleton.h"
#include "game/flow/GameStates.h"
#include "ui/BaseUIHandler.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Canvas;
class RectTransform;
} // namespace engine::ui

namespace VeskGames::StandardScreens {
class LoadingUIHandler;
}

class UIManager : public VeskGames::VKSingleton<UIManager> {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::ui::RectTransform> veskFlowParent;
    /// The loading overlay; not one of uis. Without it the loading calls answer on the next frame.
    engine::Ref<VeskGames::StandardScreens::LoadingUIHandler> loadingUi;
    std::vector<engine::Ref<VeskGames::BaseUIHandler>> uis;
    engine::Ref<VeskGames::BaseUIHandler> currentUi;

    engine::ui::Canvas* canvas() const;
    /// The UI canvas covers the screen, so its nodes' world positions are screen pixels: it has
    /// no camera of its own (null).
    static const void* UiCamera() { return nullptr; }
    static engine::ui::RectTransform* VeskFlowParent();

    /// Switches to the first screen that is a T (or to none); returns when it has fully appeared.
    template <class T> static float SwitchUi(float initialDelay) {
        UIManager* manager = Instance();
        if (!manager) return initialDelay;
        return manager->SwitchTo(manager->FirstOf<T>(), initialDelay);
    }
    /// Makes the current screen disappear; returns its end time (the delay without a screen).
    static float TurnOffUi(float initialDelay);
    /// Shows the loading overlay; onComplete (may be empty) runs once it is shown.
    static void ShowLoading(Callback onComplete);
    /// Hides the loading overlay; onComplete (may be empty) runs once it is hidden.
    static void HideLoading(Callback onComplete);
    /// Every screen disappears at once.
    void HideAllUis();

    /// How often ShowLoading / HideLoading were called in this runtime.
    static int ShowLoadingCount();
    static int HideLoadingCount();

    float SwitchTo(VeskGames::BaseUIHandler* to, float initialDelay);
    VeskGames::BaseUIHandler* ScreenOf(GameStates state) const;

    void Awake() override;
    void Start() override;

private:
    template <class T> VeskGames::BaseUIHandler* FirstOf() const {
        for (const auto& ui : uis)
            if (dynamic_cast<T*>(ui.get())) return ui.get();
        return nullptr;
    }
    static VeskGames::StandardScreens::LoadingUIHandler* Overlay();
    /// Without an overlay (tests, scenes without screens) the callback runs on the next frame.
    static void RunNextFrame(Callback onComplete);
    engine::Routine CallNextFrame(Callback onComplete);

    engine::Subscription stateChange_;
    engine::Subscription sceneLoad_;
};
