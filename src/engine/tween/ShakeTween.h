// A shake of a Vector3 value around where it was when the shake started: it jumps between random
// offsets (about `vibrato` per second), each roughly opposite the previous one, and ends back on
// the start value. Internal to the tween system.
#pragma once

#include "engine/Math.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace engine {

struct ShakeSettings {
    float strength = 1;    // largest offset, world units
    int vibrato = 10;      // offsets per second
    float randomness = 90; // 0..180: how far each direction strays from the reverse of the previous
    bool fadeOut = true;   // offsets shrink linearly towards the end
};

class ShakeTween final : public TweenCore {
public:
    ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set, float seconds,
               ShakeSettings settings);
    void Release() override;

protected:
    void Startup() override;
    void Render(int loop, float p, bool quiet) override;

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    ShakeSettings settings_;
    Vector3 origin_;
    std::vector<Vector3> offsets_; // the last one is zero
};

} // namespace engine
