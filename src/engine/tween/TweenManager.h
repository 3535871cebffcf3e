// The running tweens of one runtime, advanced once per frame in the Tweens phase of the frame
// (after the late updates). Reached as Runtime::Current().Get<TweenManager>(); the Tween facade
// is the usual way in. The manual is in engine/tween/Tween.h.
#pragma once

#include "engine/tween/TweenCore.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TweenManager {
public:
    /// Registers the per-frame update with the current runtime's FrameHooks.
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Plays a tween from the next update; one added during an update waits for the next frame.
    void Add(std::shared_ptr<TweenCore> tween);
    /// Advances every playing tween by the frame time (scaled or unscaled, per tween).
    void Update(float deltaTime, float unscaledDeltaTime);

    // Control of the top-level tweens by target or by id; each returns how many it touched.
    int Kill(const void* target, bool complete);
    int KillById(const std::string& id, bool complete);
    int KillAll(bool complete);
    int Pause(const void* target);
    int PauseById(const std::string& id);
    int Play(const void* target);
    int PlayById(const std::string& id);
    bool IsTweening(const void* target) const;
    bool IsTweeningById(const std::string& id) const;
    /// Tweens not yet killed (sequences count once).
    std::size_t ActiveCount() const;

private:
    int ForEach(const std::function<bool(const TweenCore&)>& match,
                const std::function<void(TweenCore&)>& act);
    bool Any(const std::function<bool(const TweenCore&)>& match) const;
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
