/*
 * Fades a whole canvas group by animating its alpha to 1 or 0 through the shared FadeTo.
 */
#include "ui/fade/UIFadeCanvasGroupFade.h"

#include "engine/tween/Tween.h"

namespace VeskGames::UIFadeComponents {

float UIFadeCanvasGroupFade::Appear(float initialDelay, bool isInstant) {
    return FadeTo(1, initialDelay, isInstant);
}

float UIFadeCanvasGroupFade::Disappear(float initialDelay, bool isInstant) {
    return FadeTo(0, initialDelay, isInstant);
}

float UIFadeCanvasGroupFade::FadeTo(float alpha, float initialDelay, bool isInstant) {
    engine::ui::CanvasGroup* group = cg.get();
    if (!group) return isInstant ? 0 : initialDelay;
    // A fade still running or waiting on its delay would compete with the new one or overwrite an
    // instant result.
    engine::Tween::Kill(group);
    if (isInstant) {
        group->alpha = alpha;
        return 0;
    }
    // This tween is built from a getter and setter alone, so SetTarget is what lets the Kill above
    // find it next time.
    engine::Tween::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                             fadeTime)
        .SetTarget(group)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(initialDelay);
    return fadeTime + initialDelay;
}

} // namespace VeskGames::UIFadeComponents
