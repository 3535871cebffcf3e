// Easing curves: each maps linear progress t in 0..1 to eased progress, 0 at t = 0 and 1 at t = 1
// (Punch is 0 at both ends). The named curves are the classic Penner equations; Back overshoots by
// 1.70158 (×1.525 for InOut), Elastic has period 0.3 (0.45 for InOut) and amplitude 1.
//
// The named functions are the bare equations, the one implementation of every curve in the game:
// outside 0..1 they extrapolate (Circ gives NaN beyond ±1), only Spring clamps its progress, and
// Expo comes within 2^-10 of its ends without reaching them. Evaluate, which tweens use, clamps t
// and makes the ends exact.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring, // overshoots and settles on the end
    Slerp,  // linear; a value tween with it treats its values as degrees and goes the shorter way
    Punch,  // a decaying wobble that starts and ends at 0, peaking near 0.59 early on
};

namespace Easing {

/// The eased progress of `ease` at t; t is clamped to 0..1 and the ends are exact.
float Evaluate(Ease ease, float t);

float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);
float Spring(float t);
/// A wobble that decays from amplitude; 0 at exactly t = 0 and t = 1.
float Punch(float t, float amplitude = 1.0f);

} // namespace Easing
} // namespace engine
