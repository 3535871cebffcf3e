/*
 * Works out the whole path of a shake when it starts, then only interpolates along it. Startup
 * stores the origin and fills offsets_, and Render relies on both. Since each update writes origin
 * plus offset, changes made to the value elsewhere during the shake are overwritten.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Shakes are only seen, so they draw from the presentation stream.
Vector3 RandomDirection() {
    RandomSource& random = Random::Presentation();
    // Uniform height plus uniform angle spreads directions evenly over the sphere.
    float z = random.Range(-1.0f, 1.0f);
    float angle = random.Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

} // namespace

ShakeTween::ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set, float seconds,
                       ShakeSettings settings)
    : get_(std::move(get)), set_(std::move(set)), settings_(settings) {
    duration = seconds;
    ease = Ease::Linear;
}

void ShakeTween::Release() {
    TweenCore::Release();
    get_ = nullptr;
    set_ = nullptr;
}

void ShakeTween::Startup() {
    origin_ = get_();
    // Vibrato 10 over 0.5 s gives 5 offsets: four random ones, faded by 1, 0.8, 0.6 and 0.4, and
    // the closing zero. The minimum of 2 keeps at least one random offset.
    int count = std::max(2, Mathf::RoundToInt(static_cast<float>(settings_.vibrato) * duration));
    float stray = Mathf::Clamp(settings_.randomness, 0.0f, 180.0f) / 90.0f;
    offsets_.clear();
    Vector3 dir = RandomDirection();
    for (int i = 0; i + 1 < count; ++i) {
        if (i > 0) {
            Vector3 next = (-dir + RandomDirection() * stray).Normalized();
            dir = next == Vector3{} ? -dir : next;
        }
        float fade = settings_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        offsets_.push_back(dir * (settings_.strength * fade));
    }
    offsets_.push_back(Vector3{});
}

void ShakeTween::Render(int loop, float p, bool) {
    // With 5 offsets, eased progress 0.5 gives 2.5: halfway from offsets_[1] to offsets_[2]. At 1
    // the index is clamped to 4 and f is 1, which lands on the zero offset.
    float along = Eased(loop, p) * static_cast<float>(offsets_.size());
    int i = std::clamp(static_cast<int>(std::floor(along)), 0, static_cast<int>(offsets_.size()) - 1);
    Vector3 from = i == 0 ? Vector3{} : offsets_[static_cast<std::size_t>(i - 1)];
    Vector3 to = offsets_[static_cast<std::size_t>(i)];
    float f = std::clamp(along - static_cast<float>(i), 0.0f, 1.0f);
    set_(origin_ + Vector3::LerpUnclamped(from, to, f));
}

} // namespace engine
