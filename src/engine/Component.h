// A behaviour attached to a GameObject. The engine calls the hooks in this order: Awake (once,
// when the object is first active), OnEnable, Start (before the first Update), then every frame
// FixedUpdate (per fixed step), Update, LateUpdate; OnDisable when switched off; OnDestroy once.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

/// The calls the frame loop makes to every running component, in this order each frame.
enum class FrameCall : unsigned char { FixedUpdate, Update, LateUpdate };
inline constexpr int FrameCallCount = 3;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    template <class T> T* GetComponent() const;
    const std::string& tag() const;
    std::uint64_t creationIndex() const { return creationIndex_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing and tell the frame loop to stop calling them; an override
    // must not call them.
    virtual void FixedUpdate() { Unused(FrameCall::FixedUpdate); }
    virtual void Update() { Unused(FrameCall::Update); }
    virtual void LateUpdate() { Unused(FrameCall::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    /// False for components that only hold data for others (renderers, mesh filters): the frame
    /// loop then never visits them.
    virtual bool WantsFrameCalls() const { return true; }
    /// False once the base version of the call ran: the component does not override it.
    bool UsesFrameCall(FrameCall call) const { return (unusedCalls_ & Bit(call)) == 0; }

    /// Starts a routine owned by this component: it stops when the component is destroyed or its
    /// object deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

protected:
    void DestroyNow() override;
    void DestroyLater() override;

private:
    static constexpr unsigned char Bit(FrameCall call) {
        return static_cast<unsigned char>(1u << static_cast<int>(call));
    }
    void Unused(FrameCall call);
    friend class GameObject;
    friend class SceneManager;
    friend struct Lifecycle;
    friend class WakeBatch;
    GameObject* gameObject_ = nullptr;
    std::uint64_t creationIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not since
    bool destroyPending_ = false;
    bool startsLater_ = false;      // not a transform: its Start runs once it is active and enabled
    bool startCandidate_ = false;   // waits among the start candidates
    bool wakeQueued_ = false;       // waits for the end of a scene build or template copy
    unsigned char unusedCalls_ = 0; // FrameCall bits of the calls it does not override
};

} // namespace engine

#include "engine/GameObject.h"

template <class T> T* engine::Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
