/*
 * Scales a list of elements to 1 or 0 in list order, staggering the starts; both directions share
 * ScaleAll.
 */
#include "ui/fade/UIFadeElementPop.h"

#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace VeskGames::UIFadeComponents {

float UIFadeElementPop::Appear(float initialDelay, bool isInstant) {
    return ScaleAll(1, initialDelay, isInstant, true);
}

float UIFadeElementPop::Disappear(float initialDelay, bool isInstant) {
    return ScaleAll(0, initialDelay, isInstant, false);
}

float UIFadeElementPop::ScaleAll(float scale, float initialDelay, bool isInstant, bool activeOnly) {
    float delay = initialDelay;
    for (const auto& ref : uiElements) {
        engine::GameObject* element = ref.get();
        if (!element) continue;
        engine::Transform* t = &element->transform();
        // An instant call ignores activeOnly, so inactive elements get the final scale too.
        if (isInstant) {
            engine::Tween::Kill(t);
            t->SetLocalScale(engine::Vector3::One() * scale);
            continue;
        }
        // Skipped elements use up no delay step, so no gap shows in the sequence.
        if (activeOnly && !element->activeInHierarchy()) continue;
        engine::Tween::Kill(t);
        engine::Tween::Scale(t, scale, popTime)
            .SetEase(scale > 0 ? engine::Ease::OutBack : engine::Ease::InBack)
            .SetDelay(delay);
        // With a step of 0.05 and no initial delay, three elements start at 0, 0.05 and 0.1 s.
        delay += delayStep;
    }
    return isInstant ? 0 : delay + popTime;
}

} // namespace VeskGames::UIFadeComponents
