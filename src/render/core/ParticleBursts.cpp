/*
 * Turns the effects' running counts into drops by comparing them with the counts remembered for
 * each id at the last Update. An Update spawns what is new, forgets the ids no longer listed, then
 * moves and ages every drop, the new ones included. Drops keep their own copy of colour and
 * motion, so they fly on after their effect is gone.
 */
#include "render/core/ParticleBursts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace discturf::render {

using engine::Vector3;

void ParticleBursts::Spawn(const EffectView& effect, int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vector3 origin = effect.position;
    for (int i = 0; i < count; ++i) {
        const float angle = unit(random_) * 2.0f * std::numbers::pi_v<float>;
        const float out = 0.8f + 1.6f * unit(random_);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * out, 2.0f + 2.5f * unit(random_), std::sin(angle) * out};
        p.color = effect.startColors.empty() ? effect.startColor : effect.startColors.Evaluate(unit(random_));
        p.life = 0.5f + 0.5f * unit(random_);
        p.size = 0.1f + 0.1f * unit(random_);
        particles_.push_back(p);
    }
}

void ParticleBursts::Update(const std::vector<EffectView>& effects, float dt) {
    // Clear every mark first; whatever is still unmarked after the loop has left the scene and is
    // erased.
    for (auto& [effect, seen] : seen_)
        seen.present = false;
    for (const EffectView& effect : effects) {
        auto [it, isNew] = seen_.try_emplace(effect.id);
        Seen& seen = it->second;
        seen.present = true;
        // A new effect (or a new one where an old one was) shows only what happens from now on.
        if (isNew || effect.plays < seen.plays || effect.emits < seen.emits) {
            seen.plays = effect.plays;
            seen.emits = effect.emits;
            continue;
        }
        if (effect.plays > seen.plays) Spawn(effect, DropsPerPlay);
        // Emits spawn one drop per count: going from 3 to 8 sends out five.
        if (effect.emits > seen.emits) Spawn(effect, effect.emits - seen.emits);
        seen.plays = effect.plays;
        seen.emits = effect.emits;
        if (effect.looping && effect.playing) {
            // The fraction carries over between frames: at 0.02 s a frame earns 0.24 of a drop, so
            // the first falls due on the fifth frame. Truncating without the carry would never
            // spawn any.
            seen.loopCredit += dt * LoopDropsPerSecond;
            const int drops = static_cast<int>(seen.loopCredit);
            seen.loopCredit -= static_cast<float>(drops);
            Spawn(effect, drops);
        }
    }
    std::erase_if(seen_, [](const auto& entry) { return !entry.second.present; });
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= Gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Removing drops at the end of their life keeps age / life below 1 for whoever fades them by
    // it.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

} // namespace discturf::render
