// The runtime context: every piece of process-lifetime state (scenes, clock, input, tweens,
// physics, preferences, the static events and facades of the game) lives in one Runtime reached
// through Runtime::Current(). Tests make a fresh Runtime each, so nothing leaks between them and
// several matches can run side by side in one process (one current context per thread).
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class PreferenceStore;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The context of this thread; there must be one.
    static Runtime& Current() {
        assert(current_ && "no engine::Runtime is current");
        return *current_;
    }
    static Runtime* CurrentOrNull() { return current_; }
    static void SetCurrent(Runtime* rt) { current_ = rt; }

    /// The one object of type T in this context, default-constructed on first use. Objects are
    /// destroyed in reverse order of creation when the context dies (after its scenes).
    template <class T> T& Get() {
        std::size_t slot = SlotOf<T>();
        if (slot < slots_.size() && slots_[slot]) return *static_cast<T*>(slots_[slot].get());
        return Emplace<T>();
    }
    template <class T> T* Find() {
        std::size_t slot = SlotOf<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot].get()) : nullptr;
    }
    /// Replaces (or creates) the object of type T with one built from args.
    template <class T, class... A> T& Emplace(A&&... args) {
        std::size_t slot = SlotOf<T>();
        std::erase(order_, slot);
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        Holder h(new T(std::forward<A>(args)...), Deleter{[](void* p) { delete static_cast<T*>(p); }});
        T* raw = static_cast<T*>(h.get());
        slots_[slot] = std::move(h);
        order_.push_back(slot);
        return *raw;
    }

    /// The preference store in use (a memory store until one is installed).
    PreferenceStore& Prefs();
    void SetPrefs(std::unique_ptr<PreferenceStore> store);

    /// One whole frame of real duration dt seconds: fixed steps due, input, updates, routines,
    /// late updates, tweens, end-of-frame routines, deferred destruction.
    void Frame(float dt);
    /// One frame of exactly one fixed step (1/60 s): the virtual clock of tests and simulations.
    void Step() { Frame(1.0f / 60.0f); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    /// Frames of 1/60 s until pred is true or maxFrames ran; true when pred became true.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames);
    /// The application went to the background (window minimised or unfocused, page hidden) or
    /// came back: every running component's OnApplicationPause hears of it once per change.
    void SetApplicationPaused(bool paused);
    bool applicationPaused();

private:
    struct Deleter {
        void (*destroy)(void*) = nullptr;
        void operator()(void* p) const { destroy(p); }
    };
    using Holder = std::unique_ptr<void, Deleter>;
    /// A process-wide index per state type: Get is a vector look-up, not a hash of the type's name.
    static std::size_t NextSlot();
    template <class T> static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    std::vector<Holder> slots_;      // by SlotOf<T>()
    std::vector<std::size_t> order_; // slots in order of creation
    std::unique_ptr<PreferenceStore> prefs_;
    Runtime* previous_ = nullptr;
    static thread_local Runtime* current_;
};

/// Makes a fresh Runtime current for its lifetime and restores the previous one after.
class RuntimeScope {
public:
    RuntimeScope() = default;
    Runtime& operator*() { return runtime_; }
    Runtime* operator->() { return &runtime_; }

private:
    Runtime runtime_;
};

} // namespace engine
