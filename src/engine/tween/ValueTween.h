// A tween of one value read and written through a getter and a setter (float, Vector2, Vector3
// or Color). Internal to the tween system.
#pragma once

#include "engine/Math.h"
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <functional>
#include <utility>

namespace engine {

namespace TweenMath {
inline float Distance(float a, float b) {
    return std::fabs(b - a);
}
inline float Distance(Vector2 a, Vector2 b) {
    return (b - a).Magnitude();
}
inline float Distance(Vector3 a, Vector3 b) {
    return (b - a).Magnitude();
}
inline float Distance(Color a, Color b) {
    Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}
/// A change of angle in degrees brought into -180..180, the shorter way round.
inline float ShortestDegrees(float delta) {
    float d = std::fmod(delta, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
inline Vector2 ShortestDegrees(Vector2 d) {
    return {ShortestDegrees(d.x), ShortestDegrees(d.y)};
}
inline Vector3 ShortestDegrees(Vector3 d) {
    return {ShortestDegrees(d.x), ShortestDegrees(d.y), ShortestDegrees(d.z)};
}
inline Color ShortestDegrees(Color d) {
    return d;
}
} // namespace TweenMath

/// The arithmetic every tween from a start to an end value shares: the end (absolute, relative
/// or the shorter turn), the speed-based duration and the value at a point of a loop.
template <class T> class RangeTween : public TweenCore {
protected:
    explicit RangeTween(T endValue, float seconds) : endValue_(endValue) { duration = seconds; }

    void StartFrom(T start, bool shortestAngles) {
        start_ = start;
        end_ = relative ? start_ + endValue_ : endValue_;
        if (!relative && (shortestAngles || ease == Ease::Slerp))
            end_ = start_ + TweenMath::ShortestDegrees(end_ - start_);
        if (speedBased) duration = duration > 0 ? TweenMath::Distance(start_, end_) / duration : 0.0f;
    }
    T ValueAt(int loop, float p) const {
        float e = Eased(loop, p);
        T change = end_ - start_;
        T value = e == 1.0f ? end_ : start_ + change * e;
        if (loopType == LoopType::Incremental && loop > 0) value = value + change * static_cast<float>(loop);
        return value;
    }

private:
    T endValue_;
    T start_{};
    T end_{};
};

template <class T> class ValueTween final : public RangeTween<T> {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T endValue, float seconds)
        : RangeTween<T>(endValue, seconds), get_(std::move(get)), set_(std::move(set)) {}
    /// Treat the values as angles in degrees and turn the shorter way (absolute tweens only).
    bool shortestAngles = false;

    void Release() override {
        TweenCore::Release();
        get_ = nullptr;
        set_ = nullptr;
    }

protected:
    void Startup() override { this->StartFrom(get_(), shortestAngles); }
    void Render(int loop, float p, bool) override { set_(this->ValueAt(loop, p)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
};

} // namespace engine
