/*
 * Keeps a chain of contexts per thread: a new Runtime remembers the one that was current, and its
 * destructor makes that one current again, so nested contexts must die in reverse order. Frames
 * and pause changes are passed to FrameLoop together with this context.
 */
#include "engine/Runtime.h"

#include "engine/FrameLoop.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <atomic>

namespace engine {

thread_local Runtime* Runtime::current_ = nullptr;

std::size_t Runtime::NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Runtime::Runtime() : previous_(current_) {
    current_ = this;
}

Runtime::~Runtime() {
    Runtime* outer = previous_;
    // Dying objects may reach their context through Current(), so it must be this one until all
    // are gone; preferences go last because those destructors may still call Prefs().
    current_ = this;
    FrameLoop::Shutdown(*this);
    while (!order_.empty()) {
        std::size_t slot = order_.back();
        order_.pop_back();
        Holder dying = std::move(slots_[slot]); // its destructor may still create other slots
        dying.reset();
    }
    prefs_.reset();
    current_ = outer;
}

PreferenceStore& Runtime::Prefs() {
    if (!prefs_) prefs_ = std::make_unique<MemoryPreferenceStore>();
    return *prefs_;
}

void Runtime::SetPrefs(std::unique_ptr<PreferenceStore> store) {
    prefs_ = std::move(store);
}

void Runtime::Frame(float dt) {
    FrameLoop::Run(*this, dt);
}

void Runtime::SetApplicationPaused(bool paused) {
    FrameLoop::SetApplicationPaused(*this, paused);
}

bool Runtime::applicationPaused() {
    return FrameLoop::ApplicationPaused(*this);
}

// The condition is tested before each step and once after the last: maxFrames 3 gives up to four
// tests around three frames.
bool Runtime::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

} // namespace engine
