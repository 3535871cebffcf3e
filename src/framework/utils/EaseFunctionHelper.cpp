/*
 * Evaluates easing curves between two end values in two steps: the engine's curve turns progress
 * into an eased fraction, and Stretch places that fraction on the range. Linear, Slerp, Spring and
 * Punch go round Stretch: Linear hands both ends to the engine, Slerp first shortens the angular
 * difference, Spring does the same arithmetic inline, and Punch has no end values at all. Nothing
 * is stored between calls, so the caller keeps track of the progress.
 */
#include "framework/utils/EaseFunctionHelper.h"

#include "engine/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/ValueTween.h"

namespace VeskGames {
namespace {

/// The eased progress of a unit curve stretched onto start..end.
float Stretch(float start, float end, float eased) {
    // Neither the fraction nor the result is clamped here, so a curve that leaves 0..1 carries the
    // result past an end. A start above the end works as well: 20 to 10 at 0.25 gives -10 * 0.25 +
    // 20 = 17.5.
    return (end - start) * eased + start;
}

} // namespace

float EaseFunctionHelper::Linear(float start, float end, float value) {
    // The clamp comes from the engine's Lerp; replacing this with Stretch would let progress
    // outside 0..1 run past the ends.
    return engine::Mathf::Lerp(start, end, value);
}

float EaseFunctionHelper::Slerp(float start, float end, float value) {
    // The difference is shortened but the result is not wrapped: 350 to 10 is a step of 20 rather
    // than -340, so halfway gives 360 and the finish is 370. That is the same direction as 10, but
    // a plain comparison with the end value fails.
    return start + engine::TweenMath::ShortestDegrees(end - start) * value;
}

float EaseFunctionHelper::Spring(float start, float end, float value) {
    // An eased fraction above 1 shows up as a value beyond the end, so the target must tolerate
    // the overshoot.
    return start + (end - start) * engine::Easing::Spring(value);
}

float EaseFunctionHelper::EaseInQuad(float start, float end, float value) {
    // At progress 0.5 the squared curve gives 0.25, so a range of 10 to 20 yields 12.5.
    return Stretch(start, end, engine::Easing::InQuad(value));
}

float EaseFunctionHelper::EaseOutQuad(float start, float end, float value) {
    // At progress 0.5 this curve gives 0.75, so a range of 10 to 20 yields 17.5.
    return Stretch(start, end, engine::Easing::OutQuad(value));
}

float EaseFunctionHelper::EaseInOutQuad(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutQuad(value));
}

float EaseFunctionHelper::EaseInCubic(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InCubic(value));
}

float EaseFunctionHelper::EaseOutCubic(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::OutCubic(value));
}

float EaseFunctionHelper::EaseInOutCubic(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutCubic(value));
}

float EaseFunctionHelper::EaseInQuart(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InQuart(value));
}

float EaseFunctionHelper::EaseOutQuart(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::OutQuart(value));
}

float EaseFunctionHelper::EaseInOutQuart(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutQuart(value));
}

float EaseFunctionHelper::EaseInQuint(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InQuint(value));
}

float EaseFunctionHelper::EaseOutQuint(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::OutQuint(value));
}

float EaseFunctionHelper::EaseInOutQuint(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutQuint(value));
}

float EaseFunctionHelper::EaseInSine(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InSine(value));
}

float EaseFunctionHelper::EaseOutSine(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::OutSine(value));
}

float EaseFunctionHelper::EaseInOutSine(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutSine(value));
}

float EaseFunctionHelper::EaseInExpo(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InExpo(value));
}

float EaseFunctionHelper::EaseOutExpo(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::OutExpo(value));
}

float EaseFunctionHelper::EaseInOutExpo(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutExpo(value));
}

float EaseFunctionHelper::EaseInCirc(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InCirc(value));
}

float EaseFunctionHelper::EaseOutCirc(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::OutCirc(value));
}

float EaseFunctionHelper::EaseInOutCirc(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutCirc(value));
}

float EaseFunctionHelper::EaseInBounce(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InBounce(value));
}

float EaseFunctionHelper::EaseOutBounce(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::OutBounce(value));
}

float EaseFunctionHelper::EaseInOutBounce(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutBounce(value));
}

float EaseFunctionHelper::EaseInBack(float start, float end, float value) {
    // The fraction dips below 0 early on, so the result first moves away from the end; from 0 to
    // 10 it is briefly negative.
    return Stretch(start, end, engine::Easing::InBack(value));
}

float EaseFunctionHelper::EaseOutBack(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::OutBack(value));
}

float EaseFunctionHelper::EaseInOutBack(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutBack(value));
}

float EaseFunctionHelper::EaseInElastic(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InElastic(value));
}

float EaseFunctionHelper::EaseOutElastic(float start, float end, float value) {
    // The swings past the end scale with end - start, so a wide range overshoots by more units
    // than a narrow one.
    return Stretch(start, end, engine::Easing::OutElastic(value));
}

float EaseFunctionHelper::EaseInOutElastic(float start, float end, float value) {
    return Stretch(start, end, engine::Easing::InOutElastic(value));
}

float EaseFunctionHelper::Punch(float amplitude, float value) {
    // The engine takes the progress first and the amplitude second, the reverse of this method.
    // Both are floats, so swapping them would still compile.
    return engine::Easing::Punch(value, amplitude);
}

} // namespace VeskGames
