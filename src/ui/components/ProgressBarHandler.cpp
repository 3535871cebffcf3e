/*
 * Sets the width and colour of a fill image, either at once or through a tween. Each of the two
 * has its own tween id, so a new width change replaces a running width tween and leaves a colour
 * tween alone.
 */
#include "ui/components/ProgressBarHandler.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace VeskGames::StandardUiComponents {

void ProgressBarHandler::Awake() {
    // The creation index makes the ids differ between bars; with shared ids one bar would kill
    // another's tweens.
    const std::string instance = std::to_string(creationIndex());
    _tweenIdPercent = instance + "Percent";
    _tweenIdColor = instance + "Color";
}

engine::ui::RectTransform* ProgressBarHandler::rectTransform() {
    if (!_rectTransform) _rectTransform = GetComponent<engine::ui::RectTransform>();
    return _rectTransform.get();
}

void ProgressBarHandler::UpdateBar(float percent, bool withAnim) {
    // Killed before either path, or a running tween would go on overwriting a width set at once.
    engine::Tween::KillById(_tweenIdPercent);
    engine::ui::Image* fill = progressBarFill.get();
    if (!fill) return;
    engine::ui::RectTransform* fillRect = &fill->rectTransform();
    const float t = std::clamp(percent, 0.0f, 1.0f);
    // With a minimum of 34 and a bar 234 wide, 0.5 gives 34 + 200 * 0.5 = 134.
    const engine::Vector2 target{minimumFillWidth + (maximumFillWidth() - minimumFillWidth) * t,
                                 fillRect->size().y};
    if (!withAnim) {
        fillRect->SetSize(target);
        return;
    }
    engine::Tween::Size(
        fillRect, [fillRect] { return fillRect->size(); },
        [fillRect](engine::Vector2 v) { fillRect->SetSize(v); }, target, speed)
        .SetSpeedBased()
        .SetEase(ease)
        .SetId(_tweenIdPercent);
}

void ProgressBarHandler::SetProgressBarColor(engine::Color color, bool withAnim) {
    engine::Tween::KillById(_tweenIdColor);
    engine::ui::Image* fill = progressBarFill.get();
    if (!fill) return;
    if (!withAnim) {
        fill->color = color;
        return;
    }
    engine::Tween::ColorTo(
        fill, [fill] { return fill->color; }, [fill](engine::Color c) { fill->color = c; }, color, speed)
        .SetSpeedBased()
        .SetEase(ease)
        .SetId(_tweenIdColor);
}

} // namespace VeskGames::StandardUiComponents
