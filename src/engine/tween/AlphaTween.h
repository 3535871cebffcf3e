// A tween of the alpha of a colour read and written through a getter and a setter: the other
// channels are read again on every update. It animates exactly as a float tween of the alpha
// would (the same range arithmetic), without wrapping the getter and setter in further
// functions. Internal to the tween system.
#pragma once

#include "engine/Math.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <utility>

namespace engine {

class AlphaTween final : public RangeTween<float> {
public:
    AlphaTween(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float seconds)
        : RangeTween<float>(endAlpha, seconds), get_(std::move(get)), set_(std::move(set)) {}

    void Release() override {
        TweenCore::Release();
        get_ = nullptr;
        set_ = nullptr;
    }

protected:
    void Startup() override { StartFrom(get_().a, false); }
    void Render(int loop, float p, bool) override {
        Color c = get_();
        c.a = ValueAt(loop, p);
        set_(c);
    }

private:
    std::function<Color()> get_;
    std::function<void(Color)> set_;
};

} // namespace engine
