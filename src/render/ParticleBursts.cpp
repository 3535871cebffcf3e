/*
 * Watches the particle systems of the scene and answers their play and emit counters with
 * short-lived drops that it moves itself. Update compares the counters with those remembered in
 * seen_, lets Spawn append the new drops to particles_, then ages and moves the whole pool and
 * removes drops whose life is over.
 */
#include "render/ParticleBursts.h"

#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/visual/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

using engine::Vector3;

void ParticleBursts::Spawn(const engine::ParticleSystem& effect, int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vector3 origin = effect.transform().position();
    for (int i = 0; i < count; ++i) {
        const float angle = unit(random_) * 2.0f * std::numbers::pi_v<float>;
        const float out = 0.8f + 1.6f * unit(random_);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * out, 2.0f + 2.5f * unit(random_), std::sin(angle) * out};
        p.color = effect.startColorGradient.empty() ? effect.startColor
                                                    : effect.startColorGradient.Evaluate(unit(random_));
        p.life = 0.5f + 0.5f * unit(random_);
        p.size = 0.1f + 0.1f * unit(random_);
        particles_.push_back(p);
    }
}

void ParticleBursts::Update(float dt) {
    for (auto& [effect, seen] : seen_)
        seen.present = false;
    for (engine::ParticleSystem* effect : engine::SceneManager::FindObjectsOfType<engine::ParticleSystem>()) {
        auto [it, isNew] = seen_.try_emplace(effect);
        Seen& seen = it->second;
        seen.present = true;
        // A new effect (or a new one where an old one was) shows only what happens from now on.
        if (isNew || effect->playCount() < seen.plays || effect->emitCount() < seen.emits) {
            seen.plays = effect->playCount();
            seen.emits = effect->emitCount();
            continue;
        }
        // However many plays happened since the last update, they give one burst; emits give as
        // many drops as the counter grew.
        if (effect->playCount() > seen.plays) Spawn(*effect, DropsPerPlay);
        if (effect->emitCount() > seen.emits) Spawn(*effect, effect->emitCount() - seen.emits);
        seen.plays = effect->playCount();
        seen.emits = effect->emitCount();
        if (effect->loop && effect->isPlaying()) {
            // The fraction of a drop is carried over, so short frames still add up: a credit of
            // 0.4 plus 1.3 spawns one drop and keeps 0.7.
            seen.loopCredit += dt * LoopDropsPerSecond;
            const int drops = static_cast<int>(seen.loopCredit);
            seen.loopCredit -= static_cast<float>(drops);
            Spawn(*effect, drops);
        }
    }
    // Entries not met in this pass are dropped, so no pointer to a vanished effect stays as a key.
    std::erase_if(seen_, [](const auto& entry) { return !entry.second.present; });
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= Gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

} // namespace render
