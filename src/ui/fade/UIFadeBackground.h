// Fades a background image between transparent and its own alpha (taken when it is created).
#pragma once

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "ui/fade/UIFadeBase.h"

namespace VeskGames::UIFadeComponents {

class UIFadeBackground final : public UIFadeBase {
public:
    float fadeTime = 0.5f;
    engine::Ref<engine::ui::Image> background;
    float maxAlpha = 1;

    /// Sets the background and takes its alpha as the one it fades in to.
    void SetBackground(engine::ui::Image* image);
    float Appear(float initialDelay, bool isInstant) override;
    float Disappear(float initialDelay, bool isInstant) override;

private:
    float FadeTo(float alpha, float initialDelay, bool isInstant);
};

} // namespace VeskGames::UIFadeComponents
