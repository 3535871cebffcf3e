/*
 * Fades an image's alpha between zero and a remembered maximum. Appear and Disappear differ only
 * in the target they give FadeTo.
 */
#include "ui/fade/UIFadeBackground.h"

#include "engine/tween/Tween.h"

namespace VeskGames::UIFadeComponents {

void UIFadeBackground::SetBackground(engine::ui::Image* image) {
    background = image;
    // Call this while the image has its full alpha: an image at 0.6 will fade in to 0.6.
    if (image) maxAlpha = image->color.a;
}

float UIFadeBackground::Appear(float initialDelay, bool isInstant) {
    return FadeTo(maxAlpha, initialDelay, isInstant);
}

float UIFadeBackground::Disappear(float initialDelay, bool isInstant) {
    return FadeTo(0, initialDelay, isInstant);
}

float UIFadeBackground::FadeTo(float alpha, float initialDelay, bool isInstant) {
    engine::ui::Image* image = background.get();
    // Without an image the delay is still reported, so the caller's timing holds.
    if (!image) return isInstant ? 0 : initialDelay;
    // Ends any earlier fade, which would otherwise keep writing the same alpha.
    engine::Tween::Kill(image);
    if (isInstant) {
        image->color.a = alpha;
        return 0;
    }
    engine::Tween::Fade(
        image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, alpha,
        fadeTime)
        .SetDelay(initialDelay);
    return fadeTime + initialDelay;
}

} // namespace VeskGames::UIFadeComponents
