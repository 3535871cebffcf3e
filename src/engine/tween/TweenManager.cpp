#include "engine/tween/TweenManager.h"

#include "engine/BlockPool.h"
#include "engine/FrameHooks.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/tween/AlphaTween.h"
#include "engine/tween/ValueTween.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

bool Live(const TweenCore& t) {
    return !t.killed && !t.nested;
}

// Tweens come in bursts (a trail's splats fade out together). Blocks for a burst of the common
// kinds are put in this thread's block pool once, so that such a burst in play asks the heap for
// none: the tweens made here are dropped at once, and their blocks stay in the pool.
template <class T, class End> void WarmPool(std::size_t count, End end) {
    std::vector<std::shared_ptr<T>> made;
    made.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        made.push_back(std::allocate_shared<T>(PoolAllocator<T>{}, nullptr, nullptr, end, 0.0f));
}

void WarmPoolsOnce() {
    thread_local bool warmed = false;
    if (warmed) return;
    warmed = true;
    constexpr std::size_t Burst = 64;
    WarmPool<AlphaTween>(Burst, 0.0f);
    WarmPool<ValueTween<float>>(Burst, 0.0f);
    WarmPool<ValueTween<Vector3>>(Burst, Vector3{});
}

// A null target or an empty id names no tween.
auto ByTarget(const void* target) {
    return [target](const TweenCore& t) { return target && t.target.ptr == target; };
}
auto ById(const std::string& id) {
    return [&id](const TweenCore& t) { return !id.empty() && t.id == id; };
}

} // namespace

TweenManager::TweenManager() {
    WarmPoolsOnce();
    tweens_.reserve(64); // a match runs a few dozen at most at once
    std::weak_ptr<bool> token = alive_;
    Runtime::Current().Get<FrameHooks>().Add(FramePhase::Tweens, [this, token] {
        if (token.lock()) Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() {
    // The runtime is going away: no callbacks, just drop what the tweens hold.
    for (auto& t : tweens_)
        t->Release();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens added by callbacks during this pass are appended and first advanced next frame.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (!Live(*t)) continue;
        if (!t->TargetsAlive()) {
            t->Kill(true);
            continue;
        }
        if (!t->paused) t->Advance(t->unscaled ? unscaledDeltaTime : deltaTime);
    }
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) {
        if (t->killed && !t->nested) t->Release();
        return t->killed || t->nested;
    });
}

int TweenManager::ForEach(const std::function<bool(const TweenCore&)>& match,
                          const std::function<void(TweenCore&)>& act) {
    int n = 0;
    // Index loop over a fixed count: acting may run callbacks that start new tweens.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (!Live(*t) || !match(*t)) continue;
        act(*t);
        ++n;
    }
    return n;
}

bool TweenManager::Any(const std::function<bool(const TweenCore&)>& match) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return Live(*t) && match(*t); });
}

int TweenManager::Kill(const void* target, bool complete) {
    return ForEach(ByTarget(target), [complete](TweenCore& t) { t.Stop(complete); });
}

int TweenManager::KillById(const std::string& id, bool complete) {
    return ForEach(ById(id), [complete](TweenCore& t) { t.Stop(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach([](const TweenCore&) { return true; }, [complete](TweenCore& t) { t.Stop(complete); });
}

int TweenManager::Pause(const void* target) {
    return ForEach(ByTarget(target), [](TweenCore& t) { t.paused = true; });
}

int TweenManager::PauseById(const std::string& id) {
    return ForEach(ById(id), [](TweenCore& t) { t.paused = true; });
}

int TweenManager::Play(const void* target) {
    return ForEach(ByTarget(target), [](TweenCore& t) { t.paused = false; });
}

int TweenManager::PlayById(const std::string& id) {
    return ForEach(ById(id), [](TweenCore& t) { t.paused = false; });
}

bool TweenManager::IsTweening(const void* target) const {
    return Any(ByTarget(target));
}

bool TweenManager::IsTweeningById(const std::string& id) const {
    return Any(ById(id));
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return Live(*t); }));
}

} // namespace engine
