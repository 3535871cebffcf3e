// Base of every popup: a dialog laid over the current screen. Opening pops its content in (a
// gentle shrink for full-screen popups) while its dimming background fades in; a tap on the
// background closes it unless it is full-screen. Closing returns the pooled objects shown inside
// it to their pool and destroys it: a popup is never reused.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace VeskGames {
class PopupManager;
}

namespace VeskGames::Popup {

class PopupBase : public engine::Component {
public:
    using Callback = std::function<void(PopupBase*)>;

    /// Seconds of the background's fade-in.
    static constexpr float BackgroundFadeTime = 0.2f;

    /// Dimming background; its alpha is animated.
    engine::Ref<engine::ui::Image> background;
    /// Tap target on the background.
    engine::Ref<engine::ui::Button> backgroundButton;
    /// The part that pops; the popup's own object when unset.
    engine::Ref<engine::GameObject> popupContent;
    /// Full-screen popups open with a gentle shrink and ignore background taps.
    bool isFullScreen = false;
    /// Called once when the popup closes, before it is destroyed.
    Callback OnClose;
    /// Called when the opening has finished.
    Callback OnShowComplete;

    /// Closes now, or after delay seconds.
    virtual void Close(float delay);
    /// Plays the opening over animationDuration seconds.
    virtual void Show(float animationDuration);
    virtual void OnFadeUpdate(float newAlpha);
    /// Shows the popup in its open state at once.
    virtual void ShowInstantly();
    virtual void OnShowCompleted();

    /// Closes the popup whenever the button is tapped (the close buttons of a layout).
    void CloseOn(engine::ui::Button& button);
    /// Close(0) has begun: the popup is going or gone.
    bool IsClosing() const { return closing || IsBeingDestroyed(); }

    void Start() override;
    void OnDestroy() override;

protected:
    /// Set-up of a subclass once the popup has started.
    virtual void OnPreInit() {}

private:
    friend class VeskGames::PopupManager;
    engine::GameObject& Content();
    /// The background's alpha as the layout set it, read the first time it is needed.
    float TargetBackgroundAlpha();
    void ReturnPooledObjects();
    void NotifyRemoved();

    /// Set by the manager that opened the popup: drops it from the open popups.
    Callback onRemoved;
    std::vector<engine::Subscription> taps;
    float backgroundAlpha = 1;
    bool backgroundAlphaKnown = false;
    bool opened = false;
    bool closing = false;
};

} // namespace VeskGames::Popup
