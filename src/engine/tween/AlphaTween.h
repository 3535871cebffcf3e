// A tween of the alpha of a colour read and written through a getter and a setter: the other
// channels are read again on every update. It animates exactly as a float tween of the alpha
// would, without wrapping the getter and setter in further functions. Internal to the tween
// system.
#pragma once

#include "engine/Math.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <utility>

namespace engine {

class AlphaTween final : public TweenCore {
public:
    AlphaTween(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float seconds)
        : get_(std::move(get)), set_(std::move(set)), endValue_(endAlpha) {
        duration = seconds;
    }

    void Release() override {
        TweenCore::Release();
        get_ = nullptr;
        set_ = nullptr;
    }

protected:
    // The arithmetic of ValueTween<float>, step for step.
    void Startup() override {
        start_ = get_().a;
        end_ = relative ? start_ + endValue_ : endValue_;
        if (!relative && ease == Ease::Slerp) end_ = start_ + TweenMath::ShortestDegrees(end_ - start_);
        if (speedBased) duration = duration > 0 ? TweenMath::Distance(start_, end_) / duration : 0.0f;
    }
    void Render(int loop, float p, bool) override {
        float e = Eased(loop, p);
        float change = end_ - start_;
        float value = e == 1.0f ? end_ : start_ + change * e;
        if (loopType == LoopType::Incremental && loop > 0) value = value + change * static_cast<float>(loop);
        Color c = get_();
        c.a = value;
        set_(c);
    }

private:
    std::function<Color()> get_;
    std::function<void(Color)> set_;
    float endValue_;
    float start_ = 0;
    float end_ = 0;
};

} // namespace engine
