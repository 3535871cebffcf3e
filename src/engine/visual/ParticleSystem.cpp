#include "engine/visual/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    auto start = [](ParticleSystem& p) {
        p.playing_ = true;
        p.playedFor_ = 0.0f;
        ++p.playCount_;
    };
    if (!withChildren) return start(*this);
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        start(*p);
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        playing_ = false;
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        p->playing_ = false;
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
