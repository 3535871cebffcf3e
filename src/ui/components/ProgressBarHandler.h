// A plain fill bar: the fill's width runs from minimumFillWidth (empty) to the bar's own width
// (full), set at once or tweened at a steady speed; the fill's colour likewise.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace VeskGames::StandardUiComponents {

class ProgressBarHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Image> progressBarFill;
    float minimumFillWidth = 34;
    engine::Ease ease = engine::Ease::OutSine;
    /// Units (or colour channels) per second of the animated changes.
    float speed = 2;

    engine::ui::RectTransform* rectTransform();
    /// The width of the bar itself.
    float maximumFillWidth() { return rectTransform() ? rectTransform()->size().x : 0; }
    const std::string& tweenIdPercent() const { return _tweenIdPercent; }
    const std::string& tweenIdColor() const { return _tweenIdColor; }

    /// percent is clamped to 0..1; the fill's height is kept.
    void UpdateBar(float percent, bool withAnim);
    void SetProgressBarColor(engine::Color color, bool withAnim);

    void Awake() override;

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    std::string _tweenIdPercent;
    std::string _tweenIdColor;
};

} // namespace VeskGames::StandardUiComponents
