// Base of scene managers: one instance per type, reachable as T::Instance(). The instance is found
// in the scene on first access; a second instance logs an error and removes itself at once.
// Init() runs once per instance life, on whichever comes first: the first Instance() access or
// the instance's Awake. A destroyed instance reads as absent, so a reloaded scene's new
// instance takes over and runs Init() again.
#pragma once

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "framework/core/TypeName.h"

namespace VeskGames {

template <class T> class VKSingleton : public engine::Component {
public:
    static T* Instance() {
        State& s = GetState();
        if (!s.instance) {
            T* found = engine::SceneManager::FindObjectOfType<T>(true);
            if (!found) return nullptr;
            s.instance = found;
        }
        if (!s.isInitialized) {
            s.isInitialized = true;
            static_cast<VKSingleton*>(s.instance.get())->Init();
        }
        return s.instance.get();
    }
    /// The instance if one is set, without searching the scene or running Init().
    static T* CurrentInstance() { return GetState().instance.get(); }

    void Awake() override {
        State& s = GetState();
        if (!s.instance) {
            s.instance = static_cast<T*>(this);
        } else if (s.instance.get() != this) {
            engine::Log::Error("Another instance of " + TypeNameOf<T>() +
                               " already exists! Destroying self...");
            engine::Object::DestroyImmediate(this);
            return;
        }
        if (!s.isInitialized) {
            s.isInitialized = true;
            static_cast<VKSingleton*>(s.instance.get())->Init();
        }
    }
    void OnDestroy() override {
        // Only the instance's own end clears the flag: a removed duplicate must not make the
        // surviving instance run Init() again.
        State& s = GetState();
        if (!s.instance || s.instance.get() == this) s.isInitialized = false;
    }
    void OnApplicationQuit() override { GetState().instance.reset(); }

protected:
    /// Set-up of the manager; derived classes call the base first.
    virtual void Init() {}

private:
    struct State {
        engine::Ref<T> instance;
        bool isInitialized = false;
    };
    static State& GetState() { return engine::Runtime::Current().Get<State>(); }
};

} // namespace VeskGames
