/*
 * Supplies the image lookup and the drop-in animation that the points of the staged bar share; the
 * look itself comes from the overridden SetActive.
 */
#include "ui/components/ProgressBarPointBase.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/utils/EaseFunctionHelper.h"

namespace VeskGames::StandardUiComponents::ProgressBarStaged {

engine::ui::Image* ProgressBarPointBase::image() {
    // The flag also records a failed lookup, so an object without an image is not searched again.
    if (!isImageLookedUp) {
        _image = GetComponent<engine::ui::Image>();
        isImageLookedUp = true;
    }
    return _image.get();
}

void ProgressBarPointBase::Animate() {
    StartCoroutine(AnimateRoutine());
}

engine::Routine ProgressBarPointBase::AnimateRoutine() {
    SetActive(true);
    for (float t = 0; t < AnimateDuration; t += engine::Time::deltaTime()) {
        const float eased = EaseFunctionHelper::EaseOutExpo(t / AnimateDuration);
        // The scale runs from 5 down to 1: an eased value of 0.5 gives 5 - 4 * 0.5 = 3.
        transform().SetLocalScale(engine::Vector3::One() *
                                  (AnimateStartScale + (1 - AnimateStartScale) * eased));
        co_await engine::WaitFrame{};
    }
    // The loop ends without drawing the final step, so the exact size is set here.
    transform().SetLocalScale(engine::Vector3::One());
}

} // namespace VeskGames::StandardUiComponents::ProgressBarStaged
