#include "engine/tween/Easing.h"

#include "engine/Math.h"

#include <cmath>

namespace engine::Easing {
namespace {

using Mathf::PI;
constexpr float HalfPi = PI * 0.5f;
constexpr float TwoPi = PI * 2.0f;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticInOutPeriod = ElasticPeriod * 1.5f;

float Pow2(float x) {
    return std::exp2(x);
}

/// Maps the two halves of an InOut curve onto an In curve: in on the first half, mirrored after.
template <class In> float InOut(float t, In in) {
    if (t < 0.5f) return 0.5f * in(2.0f * t);
    return 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

float ElasticIn(float t, float period) {
    float shift = period / 4.0f;
    float u = t - 1.0f;
    return -(Pow2(10.0f * u) * std::sin((u - shift) * TwoPi / period));
}

float BackIn(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

} // namespace

float InSine(float t) {
    return 1.0f - std::cos(t * HalfPi);
}
float OutSine(float t) {
    return std::sin(t * HalfPi);
}
float InOutSine(float t) {
    return -0.5f * (std::cos(PI * t) - 1.0f);
}

float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return -t * (t - 2.0f);
}
float InOutQuad(float t) {
    return InOut(t, InQuad);
}

float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    return 1.0f - InCubic(1.0f - t);
}
float InOutCubic(float t) {
    return InOut(t, InCubic);
}

float InQuart(float t) {
    return t * t * t * t;
}
float OutQuart(float t) {
    return 1.0f - InQuart(1.0f - t);
}
float InOutQuart(float t) {
    return InOut(t, InQuart);
}

float InQuint(float t) {
    return t * t * t * t * t;
}
float OutQuint(float t) {
    return 1.0f - InQuint(1.0f - t);
}
float InOutQuint(float t) {
    return InOut(t, InQuint);
}

float InExpo(float t) {
    return t <= 0.0f ? 0.0f : Pow2(10.0f * (t - 1.0f));
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return InOut(t, InExpo);
}

float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float OutCirc(float t) {
    return 1.0f - InCirc(1.0f - t);
}
float InOutCirc(float t) {
    return InOut(t, InCirc);
}

float InBack(float t) {
    return BackIn(t, BackOvershoot);
}
float OutBack(float t) {
    return 1.0f - BackIn(1.0f - t, BackOvershoot);
}
float InOutBack(float t) {
    return InOut(t, [](float u) { return BackIn(u, BackInOutOvershoot); });
}

float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return ElasticIn(t, ElasticPeriod);
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return 1.0f - ElasticIn(1.0f - t, ElasticPeriod);
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return InOut(t, [](float u) { return u <= 0.0f ? 0.0f : ElasticIn(u, ElasticInOutPeriod); });
}

float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    return InOut(t, InBounce);
}

float Spring(float t) {
    float wobble = std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
    return (wobble + t) * (1.0f + 1.2f * (1.0f - t));
}

float Punch(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    return Pow2(-10.0f * t) * std::sin(t * TwoPi / ElasticPeriod);
}

namespace {

using Curve = float (*)(float);

// Indexed by Ease; Linear and Slerp are the identity.
float Identity(float t) {
    return t;
}
constexpr Curve Curves[] = {
    Identity,     InSine,   OutSine,   InOutSine,   InQuad,  OutQuad,  InOutQuad,  InCubic,   OutCubic,
    InOutCubic,   InQuart,  OutQuart,  InOutQuart,  InQuint, OutQuint, InOutQuint, InExpo,    OutExpo,
    InOutExpo,    InCirc,   OutCirc,   InOutCirc,   InBack,  OutBack,  InOutBack,  InElastic, OutElastic,
    InOutElastic, InBounce, OutBounce, InOutBounce, Spring,  Identity, Punch,
};
static_assert(sizeof(Curves) / sizeof(Curves[0]) == static_cast<int>(Ease::Punch) + 1);

} // namespace

float Evaluate(Ease ease, float t) {
    if (ease == Ease::Punch) return Punch(t);
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curves[static_cast<int>(ease)](t);
}

} // namespace engine::Easing
