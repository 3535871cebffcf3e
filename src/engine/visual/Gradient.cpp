/*
 * Evaluates a gradient by running the colour keys and the alpha keys separately through one shared
 * template, then joining the red, green and blue of the first result with the alpha of the second.
 */
#include "engine/visual/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// The value of sorted keys at t; Value(key) reads a key's value, Mix blends two values.
template <class Key, class ValueOf, class Mix>
auto Sample(std::vector<Key> keys, float t, GradientMode mode, ValueOf value, Mix mix) {
    // The keys came by value, so sorting leaves the gradient's own order alone; being stable, it
    // keeps keys of equal time in list order. With A and B both at 0.5, t = 0.5 gives A and
    // anything just above starts from B.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    // front() needs at least one key, which Evaluate checks before each call.
    if (t <= keys.front().time) return value(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& lo = keys[i - 1];
        const Key& hi = keys[i];
        if (t > hi.time) continue;
        if (mode == GradientMode::Fixed) return t < hi.time ? value(lo) : value(hi);
        const float span = hi.time - lo.time;
        return mix(value(lo), value(hi), span > 0 ? (t - lo.time) / span : 1.0f);
    }
    return value(keys.back());
}

} // namespace

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color rgb = Color::White();
    if (!colorKeys.empty())
        rgb = Sample(
            colorKeys, t, mode, [](const GradientColorKey& k) { return k.color; },
            [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
    float alpha = 1;
    if (!alphaKeys.empty())
        alpha = Sample(
            alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float u) { return a + (b - a) * u; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

} // namespace engine
