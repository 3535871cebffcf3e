// The runtime context: every piece of process-lifetime state (scenes, clock, input, tweens,
// physics, preferences, the static events and facades of the game) lives in one Runtime reached
// through Runtime::Current(). Tests make a fresh Runtime each, so nothing leaks between them and
// several matches can run side by side in one process (one current context per thread).
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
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
        auto it = slots_.find(std::type_index(typeid(T)));
        if (it != slots_.end()) return *static_cast<T*>(it->second.get());
        return Emplace<T>();
    }
    template <class T> T* Find() {
        auto it = slots_.find(std::type_index(typeid(T)));
        return it == slots_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// Replaces (or creates) the object of type T with one built from args.
    template <class T, class... A> T& Emplace(A&&... args) {
        auto key = std::type_index(typeid(T));
        std::erase(order_, key);
        Holder h(new T(std::forward<A>(args)...), [](void* p) { delete static_cast<T*>(p); });
        T* raw = static_cast<T*>(h.get());
        slots_.insert_or_assign(key, std::move(h));
        order_.push_back(key);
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
        for (int i = 0; i < n; ++i) Step();
    }
    /// Frames of 1/60 s until pred is true or maxFrames ran; true when pred became true.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames);

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    std::unordered_map<std::type_index, Holder> slots_;
    std::vector<std::type_index> order_;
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
