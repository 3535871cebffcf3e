/*
 * Guards a component's changes of state and hands the real work to Lifecycle and the RoutineRunner
 * of the current runtime. Enabling, starting routines and destroying each check the component's
 * flags first, so repeated requests do nothing and hooks run in pairs.
 */
#include "engine/Component.h"

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}

// Reached from the base version of a frame hook, which proves that the component has no override.
// The bit is set once; later calls return at the first line.
void Component::Unused(FrameCall call) {
    if (!UsesFrameCall(call)) return;
    unusedCalls_ |= Bit(call);
    Lifecycle::State().frameCallsUnused = true;
}

bool Component::isActiveAndEnabled() const {
    return !IsDestroyed() && enabled_ && awoken_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on || IsDestroyed()) return;
    enabled_ = on;
    if (on) Lifecycle::NoteMayStart(this);
    // Before Awake or on an inactive object only the flag changes; no hook runs here.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable() still gets its
        // OnDisable().
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (IsBeingDestroyed() || !gameObject_->activeInHierarchy()) {
        Log::Error("Routine not started: game object '" + gameObject_->name() + "' is inactive or destroyed");
        return {};
    }
    return Runtime::Current().Get<RoutineRunner>().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Runtime::Current().Get<RoutineRunner>().Stop(handle);
}

void Component::StopAllCoroutines() {
    Runtime::Current().Get<RoutineRunner>().StopAllOf(this);
}

void Component::DestroyNow() {
    // The object keeps a plain pointer to its transform, which would dangle if the transform went
    // alone.
    if (dynamic_cast<Transform*>(this)) {
        Log::Error("The transform of '" + gameObject_->name() +
                   "' cannot be destroyed alone; destroy the object");
        return;
    }
    Lifecycle::DestroyComponentNow(this);
}

void Component::DestroyLater() {
    if (dynamic_cast<Transform*>(this)) return DestroyNow();
    // Keeps the component from entering the queue twice.
    if (destroyPending_) return;
    destroyPending_ = true;
    Lifecycle::State().destroyComponentQueue.emplace_back(this);
}

} // namespace engine
