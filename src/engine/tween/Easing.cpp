/*
 * Turns linear progress into eased progress with stateless functions. Evaluate answers the ends
 * itself and looks up everything between them in a table of function pointers indexed by the Ease
 * value, so table and enum must keep the same order. Most InOut curves are two formulas that have
 * to meet at 0.5 in the middle. Callers of a named curve bypass Evaluate and its clamping.
 */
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
    return std::pow(2.0f, x);
}

// The quarter-period shift puts the sine at -1 when t = 1, so the result there is 1. At t = 0 with
// period 0.3 about -0.0005 is left over, which is why InElastic answers the ends itself.
float ElasticIn(float t, float period) {
    const float shift = period / 4.0f;
    t -= 1.0f;
    return -(Pow2(10.0f * t) * std::sin((t - shift) * TwoPi / period));
}

// The mirror case: t = 0 gives sin(-π/2) + 1 = 0, while t = 1 leaves about 1.0005 with period 0.3.
float ElasticOut(float t, float period) {
    const float shift = period / 4.0f;
    return Pow2(-10.0f * t) * std::sin((t - shift) * TwoPi / period) + 1.0f;
}

/// The Back curve's rising part: u² ((s + 1) u − s).
float BackIn(float u, float s) {
    return u * u * ((s + 1.0f) * u - s);
}

/// The Back curve's settling part for u = t − 1 (or 2t − 2): u² ((s + 1) u + s).
float BackOut(float u, float s) {
    return u * u * ((s + 1.0f) * u + s);
}

} // namespace

// Each InOut curve runs its In form on the doubled progress up to the middle and its Out form after
// it, written out per curve in the textbook's arithmetic.

float InSine(float t) {
    return -std::cos(t * HalfPi) + 1.0f;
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
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t;
    // Shifts by 1, where the higher powers shift by 2, because t * (t - 2) already is the Out form
    // on 0..1. For progress 0.75, t becomes 0.5 and the result is -0.5 * (-0.75 - 1) = 0.875.
    t -= 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    t -= 1.0f;
    return t * t * t + 1.0f;
}
float InOutCubic(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t;
    // t now runs from -1 to 0, so the half starts at 0.5 * (-1 + 2) = 0.5 and ends at 1.
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

float InQuart(float t) {
    return t * t * t * t;
}
float OutQuart(float t) {
    t -= 1.0f;
    return -(t * t * t * t - 1.0f);
}
float InOutQuart(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t;
    t -= 2.0f;
    return -0.5f * (t * t * t * t - 2.0f);
}

float InQuint(float t) {
    return t * t * t * t * t;
}
float OutQuint(float t) {
    t -= 1.0f;
    return t * t * t * t * t + 1.0f;
}
float InOutQuint(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t * t * t + 2.0f);
}

float InExpo(float t) {
    return Pow2(10.0f * (t - 1.0f));
}
float OutExpo(float t) {
    return 1.0f - Pow2(-10.0f * t);
}
float InOutExpo(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * Pow2(10.0f * (t - 1.0f));
    t -= 1.0f;
    return 0.5f * (2.0f - Pow2(-10.0f * t));
}

float InCirc(float t) {
    return -(std::sqrt(1.0f - t * t) - 1.0f);
}
float OutCirc(float t) {
    t -= 1.0f;
    return std::sqrt(1.0f - t * t);
}
float InOutCirc(float t) {
    t *= 2.0f;
    if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
    t -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}

float InBack(float t) {
    return BackIn(t, BackOvershoot);
}
float OutBack(float t) {
    return BackOut(t - 1.0f, BackOvershoot) + 1.0f;
}
// Both halves meet at 0.5 whatever the overshoot: BackIn(1, s) is 1 and BackOut(-1, s) is -1, so s
// cancels out.
float InOutBack(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * BackIn(t, BackInOutOvershoot);
    return 0.5f * (BackOut(t - 2.0f, BackInOutOvershoot) + 2.0f);
}

float InElastic(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return ElasticIn(t, ElasticPeriod);
}
float OutElastic(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return ElasticOut(t, ElasticPeriod);
}
// The end checks must come before t is doubled; afterwards 1 would mean the middle.
float InOutElastic(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * ElasticIn(t, ElasticInOutPeriod);
    return 0.5f * (ElasticOut(t - 1.0f, ElasticInOutPeriod) + 1.0f);
}

// Four parabolas of equal steepness, each moved to its own centre and lifted so that neighbours
// meet at 1, the floor contact. At t = 1/d the first gives k / d² = 1 and the second gives 0.25 +
// 0.75 = 1. Changing one constant alone opens a jump between pieces.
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
// OutBounce mirrored in both time and value.
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - t * 2.0f));
    return 0.5f * (OutBounce(t * 2.0f - 1.0f) + 1.0f);
}

float Spring(float t) {
    // Without the clamp, t above 1 would give pow a negative base with a fractional exponent,
    // which is NaN.
    t = Mathf::Clamp01(t);
    const float wobble = std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
    return (wobble + t) * (1.0f + 1.2f * (1.0f - t));
}

float Punch(float t, float amplitude) {
    // The sine is not at a zero crossing when t = 1, so about 0.0008 of the amplitude would remain
    // without this check.
    if (t == 0.0f || t == 1.0f) return 0.0f;
    return amplitude * Pow2(-10.0f * t) * std::sin(t * TwoPi / ElasticPeriod);
}

namespace {

using Curve = float (*)(float);

// Indexed by Ease; Linear and Slerp are the identity.
float Identity(float t) {
    return t;
}
// Punch takes two parameters, and a default argument is not part of a function pointer's type, so
// the table needs this one-parameter wrapper.
float UnitPunch(float t) {
    return Punch(t);
}
constexpr Curve Curves[] = {
    Identity,     InSine,   OutSine,   InOutSine,   InQuad,  OutQuad,  InOutQuad,  InCubic,   OutCubic,
    InOutCubic,   InQuart,  OutQuart,  InOutQuart,  InQuint, OutQuint, InOutQuint, InExpo,    OutExpo,
    InOutExpo,    InCirc,   OutCirc,   InOutCirc,   InBack,  OutBack,  InOutBack,  InElastic, OutElastic,
    InOutElastic, InBounce, OutBounce, InOutBounce, Spring,  Identity, UnitPunch,
};
// Catches a missing or extra entry but not a wrong order, and relies on Punch staying the last
// enumerator.
static_assert(sizeof(Curves) / sizeof(Curves[0]) == static_cast<int>(Ease::Punch) + 1);

} // namespace

// The ends never reach the curve, which hides the small remainders of Expo.
float Evaluate(Ease ease, float t) {
    const float end = ease == Ease::Punch ? 0.0f : 1.0f;
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return end;
    return Curves[static_cast<int>(ease)](t);
}

} // namespace engine::Easing
