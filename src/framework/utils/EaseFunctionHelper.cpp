#include "framework/utils/EaseFunctionHelper.h"

#include "engine/tween/Easing.h"

#include "engine/Math.h"

#include <cmath>

namespace VeskGames {
namespace {

using engine::Mathf::PI;

constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticInOutPeriod = ElasticPeriod * 1.5f;
constexpr float TwoPi = 2.0f * PI;

float Exp2(float x) {
    return std::pow(2.0f, x);
}

/// The out-bounce curve on 0..1 (the tween library's).
float Bounce(float t) {
    return engine::Easing::OutBounce(t);
}

/// The in-elastic curve on 0..1 with the given period (amplitude equal to the change).
float ElasticIn(float t, float period) {
    float shift = period / 4.0f;
    t -= 1.0f;
    return -(Exp2(10.0f * t) * std::sin((t - shift) * TwoPi / period));
}

/// The out-elastic curve on 0..1 with the given period.
float ElasticOut(float t, float period) {
    float shift = period / 4.0f;
    return Exp2(-10.0f * t) * std::sin((t - shift) * TwoPi / period) + 1.0f;
}

} // namespace

float EaseFunctionHelper::Linear(float start, float end, float value) {
    return engine::Mathf::Lerp(start, end, value);
}

float EaseFunctionHelper::Slerp(float start, float end, float value) {
    float diff = std::fmod(end - start, 360.0f);
    if (diff > 180.0f)
        diff -= 360.0f;
    else if (diff < -180.0f)
        diff += 360.0f;
    return start + diff * value;
}

float EaseFunctionHelper::Spring(float start, float end, float value) {
    value = engine::Mathf::Clamp01(value);
    float wobble =
        std::sin(value * PI * (0.2f + 2.5f * value * value * value)) * std::pow(1.0f - value, 2.2f);
    value = (wobble + value) * (1.0f + 1.2f * (1.0f - value));
    return start + (end - start) * value;
}

float EaseFunctionHelper::EaseInQuad(float start, float end, float value) {
    return (end - start) * value * value + start;
}

float EaseFunctionHelper::EaseOutQuad(float start, float end, float value) {
    return -(end - start) * value * (value - 2.0f) + start;
}

float EaseFunctionHelper::EaseInOutQuad(float start, float end, float value) {
    float change = end - start;
    value *= 2.0f;
    if (value < 1.0f) return change * 0.5f * value * value + start;
    value -= 1.0f;
    return -change * 0.5f * (value * (value - 2.0f) - 1.0f) + start;
}

float EaseFunctionHelper::EaseInCubic(float start, float end, float value) {
    return (end - start) * value * value * value + start;
}

float EaseFunctionHelper::EaseOutCubic(float start, float end, float value) {
    value -= 1.0f;
    return (end - start) * (value * value * value + 1.0f) + start;
}

float EaseFunctionHelper::EaseInOutCubic(float start, float end, float value) {
    float change = end - start;
    value *= 2.0f;
    if (value < 1.0f) return change * 0.5f * value * value * value + start;
    value -= 2.0f;
    return change * 0.5f * (value * value * value + 2.0f) + start;
}

float EaseFunctionHelper::EaseInQuart(float start, float end, float value) {
    return (end - start) * value * value * value * value + start;
}

float EaseFunctionHelper::EaseOutQuart(float start, float end, float value) {
    value -= 1.0f;
    return -(end - start) * (value * value * value * value - 1.0f) + start;
}

float EaseFunctionHelper::EaseInOutQuart(float start, float end, float value) {
    float change = end - start;
    value *= 2.0f;
    if (value < 1.0f) return change * 0.5f * value * value * value * value + start;
    value -= 2.0f;
    return -change * 0.5f * (value * value * value * value - 2.0f) + start;
}

float EaseFunctionHelper::EaseInQuint(float start, float end, float value) {
    return (end - start) * value * value * value * value * value + start;
}

float EaseFunctionHelper::EaseOutQuint(float start, float end, float value) {
    value -= 1.0f;
    return (end - start) * (value * value * value * value * value + 1.0f) + start;
}

float EaseFunctionHelper::EaseInOutQuint(float start, float end, float value) {
    float change = end - start;
    value *= 2.0f;
    if (value < 1.0f) return change * 0.5f * value * value * value * value * value + start;
    value -= 2.0f;
    return change * 0.5f * (value * value * value * value * value + 2.0f) + start;
}

float EaseFunctionHelper::EaseInSine(float start, float end, float value) {
    float change = end - start;
    return -change * std::cos(value * (PI * 0.5f)) + change + start;
}

float EaseFunctionHelper::EaseOutSine(float start, float end, float value) {
    return (end - start) * std::sin(value * (PI * 0.5f)) + start;
}

float EaseFunctionHelper::EaseInOutSine(float start, float end, float value) {
    return -(end - start) * 0.5f * (std::cos(PI * value) - 1.0f) + start;
}

float EaseFunctionHelper::EaseInExpo(float start, float end, float value) {
    return (end - start) * Exp2(10.0f * (value - 1.0f)) + start;
}

float EaseFunctionHelper::EaseOutExpo(float start, float end, float value) {
    return (end - start) * (1.0f - Exp2(-10.0f * value)) + start;
}

float EaseFunctionHelper::EaseInOutExpo(float start, float end, float value) {
    float change = end - start;
    value *= 2.0f;
    if (value < 1.0f) return change * 0.5f * Exp2(10.0f * (value - 1.0f)) + start;
    value -= 1.0f;
    return change * 0.5f * (2.0f - Exp2(-10.0f * value)) + start;
}

float EaseFunctionHelper::EaseInCirc(float start, float end, float value) {
    return -(end - start) * (std::sqrt(1.0f - value * value) - 1.0f) + start;
}

float EaseFunctionHelper::EaseOutCirc(float start, float end, float value) {
    value -= 1.0f;
    return (end - start) * std::sqrt(1.0f - value * value) + start;
}

float EaseFunctionHelper::EaseInOutCirc(float start, float end, float value) {
    float change = end - start;
    value *= 2.0f;
    if (value < 1.0f) return -change * 0.5f * (std::sqrt(1.0f - value * value) - 1.0f) + start;
    value -= 2.0f;
    return change * 0.5f * (std::sqrt(1.0f - value * value) + 1.0f) + start;
}

float EaseFunctionHelper::EaseInBounce(float start, float end, float value) {
    return (end - start) * (1.0f - Bounce(1.0f - value)) + start;
}

float EaseFunctionHelper::EaseOutBounce(float start, float end, float value) {
    return (end - start) * Bounce(value) + start;
}

float EaseFunctionHelper::EaseInOutBounce(float start, float end, float value) {
    float change = end - start;
    if (value < 0.5f) return change * 0.5f * (1.0f - Bounce(1.0f - value * 2.0f)) + start;
    return change * 0.5f * (Bounce(value * 2.0f - 1.0f) + 1.0f) + start;
}

float EaseFunctionHelper::EaseInBack(float start, float end, float value) {
    constexpr float s = BackOvershoot;
    return (end - start) * value * value * ((s + 1.0f) * value - s) + start;
}

float EaseFunctionHelper::EaseOutBack(float start, float end, float value) {
    constexpr float s = BackOvershoot;
    value -= 1.0f;
    return (end - start) * (value * value * ((s + 1.0f) * value + s) + 1.0f) + start;
}

float EaseFunctionHelper::EaseInOutBack(float start, float end, float value) {
    constexpr float s = BackInOutOvershoot;
    float change = end - start;
    value *= 2.0f;
    if (value < 1.0f) return change * 0.5f * (value * value * ((s + 1.0f) * value - s)) + start;
    value -= 2.0f;
    return change * 0.5f * (value * value * ((s + 1.0f) * value + s) + 2.0f) + start;
}

float EaseFunctionHelper::EaseInElastic(float start, float end, float value) {
    if (value == 0.0f) return start;
    if (value == 1.0f) return end;
    return (end - start) * ElasticIn(value, ElasticPeriod) + start;
}

float EaseFunctionHelper::EaseOutElastic(float start, float end, float value) {
    if (value == 0.0f) return start;
    if (value == 1.0f) return end;
    return (end - start) * ElasticOut(value, ElasticPeriod) + start;
}

float EaseFunctionHelper::EaseInOutElastic(float start, float end, float value) {
    if (value == 0.0f) return start;
    if (value == 1.0f) return end;
    float change = end - start;
    value *= 2.0f;
    if (value < 1.0f) return change * 0.5f * ElasticIn(value, ElasticInOutPeriod) + start;
    return change * 0.5f * (ElasticOut(value - 1.0f, ElasticInOutPeriod) + 1.0f) + start;
}

float EaseFunctionHelper::Punch(float amplitude, float value) {
    if (value == 0.0f || value == 1.0f) return 0.0f;
    return amplitude * Exp2(-10.0f * value) * std::sin(value * TwoPi / ElasticPeriod);
}

} // namespace VeskGames
