#include "engine/visual/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// The particle systems GetComponentsInChildren(true) would list, in its order (the object's own,
// then each child's hierarchy in turn), handed to fn one by one instead of gathered in a new list.
template <class Fn> void ForEachInHierarchy(const GameObject& go, const Fn& fn) {
    for (const auto& c : go.components())
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !p->IsDestroyed()) fn(*p);
    for (const Transform* child : go.transform().children())
        ForEachInHierarchy(child->gameObject(), fn);
}
} // namespace

void ParticleSystem::Play(bool withChildren) {
    auto start = [](ParticleSystem& p) {
        p.playing_ = true;
        p.playedFor_ = 0.0f;
        ++p.playCount_;
    };
    if (!withChildren) return start(*this);
    ForEachInHierarchy(gameObject(), start);
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        playing_ = false;
        return;
    }
    ForEachInHierarchy(gameObject(), [](ParticleSystem& p) { p.playing_ = false; });
}

void ParticleSystem::Emit(int count) {
    if (count > 0) emitCount_ += count;
}

void ParticleSystem::Update() {
    if (!playing_ || loop) return;
    playedFor_ += Time::deltaTime();
    if (playedFor_ >= duration) playing_ = false;
}

} // namespace engine
