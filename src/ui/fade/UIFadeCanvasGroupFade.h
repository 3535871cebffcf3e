// Fades a canvas group's alpha in and out (in-out sine).
#pragma once

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/fade/UIFadeBase.h"

namespace VeskGames::UIFadeComponents {

class UIFadeCanvasGroupFade final : public UIFadeBase {
public:
    float fadeTime = 0.1f;
    engine::Ref<engine::ui::CanvasGroup> cg;

    float Appear(float initialDelay, bool isInstant) override;
    float Disappear(float initialDelay, bool isInstant) override;

private:
    float FadeTo(float alpha, float initialDelay, bool isInstant);
};

} // namespace VeskGames::UIFadeComponents
