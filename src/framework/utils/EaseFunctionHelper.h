// The standard easing curves. Every curve comes in two forms: Name(start, end, value) maps progress
// `value` (0 at the start, 1 at the end) to a number between start and end, and Name(value) is
// Name(0, 1, value). Only Linear and Spring clamp the progress; the others extrapolate outside 0..1.
// The curves themselves are the tween library's (engine::Easing); these are their names here.
#pragma once

namespace VeskGames {

// Gathers the curves as static functions without state, overloaded by argument count. A
// one-argument form returns the eased fraction itself, and since it forwards to the three-argument
// form, a change there reaches both. In forms start slowly, Out forms finish slowly, and InOut
// forms do both.
struct EaseFunctionHelper {
    // Linear: clamped linear interpolation. Slerp: angles in degrees, the shorter way round the circle.
    // Spring: overshoots and settles on the end.
    static float Linear(float start, float end, float value);
    // Because of the clamp, 1.5 gives 1 and -0.5 gives 0.
    static float Linear(float value) { return Linear(0.0f, 1.0f, value); }
    static float Slerp(float start, float end, float value);
    // The ends are read as 0 and 1 degrees, already the shorter way apart, so the progress comes
    // back unchanged, even beyond 1.
    static float Slerp(float value) { return Slerp(0.0f, 1.0f, value); }
    static float Spring(float start, float end, float value);
    // The result can exceed 1 on the way, so don't use it directly where a fraction of at most 1
    // is required.
    static float Spring(float value) { return Spring(0.0f, 1.0f, value); }
    // The square of the progress: 0.5 gives 0.25. Squaring loses the sign, so progress below 0
    // moves towards the end again instead of backwards.
    static float EaseInQuad(float start, float end, float value);
    static float EaseInQuad(float value) { return EaseInQuad(0.0f, 1.0f, value); }
    // The In curve turned round, 1 - In(1 - value): 0.5 gives 0.75. The other Out curves relate to
    // their In curves in the same way.
    static float EaseOutQuad(float start, float end, float value);
    static float EaseOutQuad(float value) { return EaseOutQuad(0.0f, 1.0f, value); }
    // The In curve squeezed into the first half and the Out curve into the second: 0.25 gives
    // 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float value) { return EaseInOutQuad(0.0f, 1.0f, value); }
    // The third power of the progress: 0.5 gives 0.125. An odd power keeps the sign, so progress
    // below 0 does run backwards.
    static float EaseInCubic(float start, float end, float value);
    static float EaseInCubic(float value) { return EaseInCubic(0.0f, 1.0f, value); }
    static float EaseOutCubic(float start, float end, float value);
    static float EaseOutCubic(float value) { return EaseOutCubic(0.0f, 1.0f, value); }
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float value) { return EaseInOutCubic(0.0f, 1.0f, value); }
    // The fourth power: 0.5 gives 0.0625, a slower start and a steeper finish than cubic.
    static float EaseInQuart(float start, float end, float value);
    static float EaseInQuart(float value) { return EaseInQuart(0.0f, 1.0f, value); }
    static float EaseOutQuart(float start, float end, float value);
    static float EaseOutQuart(float value) { return EaseOutQuart(0.0f, 1.0f, value); }
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float value) { return EaseInOutQuart(0.0f, 1.0f, value); }
    // The fifth power: 0.5 gives 0.03125, the steepest of the power curves here.
    static float EaseInQuint(float start, float end, float value);
    static float EaseInQuint(float value) { return EaseInQuint(0.0f, 1.0f, value); }
    static float EaseOutQuint(float start, float end, float value);
    static float EaseOutQuint(float value) { return EaseOutQuint(0.0f, 1.0f, value); }
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float value) { return EaseInOutQuint(0.0f, 1.0f, value); }
    // Follows 1 - cos(value * pi / 2), so 0.5 gives about 0.293, a gentler start than quad.
    static float EaseInSine(float start, float end, float value);
    static float EaseInSine(float value) { return EaseInSine(0.0f, 1.0f, value); }
    static float EaseOutSine(float start, float end, float value);
    static float EaseOutSine(float value) { return EaseOutSine(0.0f, 1.0f, value); }
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInOutSine(float value) { return EaseInOutSine(0.0f, 1.0f, value); }
    // Grows by powers of two, doubling with about every tenth of progress, so 0.5 gives only about
    // 0.031 and nearly all the movement falls near the end.
    static float EaseInExpo(float start, float end, float value);
    static float EaseInExpo(float value) { return EaseInExpo(0.0f, 1.0f, value); }
    static float EaseOutExpo(float start, float end, float value);
    static float EaseOutExpo(float value) { return EaseOutExpo(0.0f, 1.0f, value); }
    static float EaseInOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float value) { return EaseInOutExpo(0.0f, 1.0f, value); }
    // Follows a quarter circle, 1 - sqrt(1 - value * value), so 0.5 gives about 0.134. The root
    // has no real value for progress beyond 1, so keep the progress in range.
    static float EaseInCirc(float start, float end, float value);
    static float EaseInCirc(float value) { return EaseInCirc(0.0f, 1.0f, value); }
    static float EaseOutCirc(float start, float end, float value);
    static float EaseOutCirc(float value) { return EaseOutCirc(0.0f, 1.0f, value); }
    static float EaseInOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float value) { return EaseInOutCirc(0.0f, 1.0f, value); }
    static float EaseInBounce(float start, float end, float value);
    static float EaseInBounce(float value) { return EaseInBounce(0.0f, 1.0f, value); }
    // Reaches the end early and drops back in shrinking hops without passing it. Touching the end
    // value is therefore no sign that the ease has finished; test the progress instead.
    static float EaseOutBounce(float start, float end, float value);
    static float EaseOutBounce(float value) { return EaseOutBounce(0.0f, 1.0f, value); }
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float value) { return EaseInOutBounce(0.0f, 1.0f, value); }
    // Pulls back below 0 before heading for the end.
    static float EaseInBack(float start, float end, float value);
    static float EaseInBack(float value) { return EaseInBack(0.0f, 1.0f, value); }
    // Passes 1 and then returns to it, the mirror of the pull-back in EaseInBack.
    static float EaseOutBack(float start, float end, float value);
    static float EaseOutBack(float value) { return EaseOutBack(0.0f, 1.0f, value); }
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInOutBack(float value) { return EaseInOutBack(0.0f, 1.0f, value); }
    // Oscillates with growing swings around the start before shooting to the end; the Out form
    // swings around the end with shrinking ones.
    static float EaseInElastic(float start, float end, float value);
    static float EaseInElastic(float value) { return EaseInElastic(0.0f, 1.0f, value); }
    static float EaseOutElastic(float start, float end, float value);
    static float EaseOutElastic(float value) { return EaseOutElastic(0.0f, 1.0f, value); }
    static float EaseInOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float value) { return EaseInOutElastic(0.0f, 1.0f, value); }

    /// A shake that starts and ends at 0 and decays from `amplitude` (0 at value 0 and 1).
    static float Punch(float amplitude, float value);
};

} // namespace VeskGames
