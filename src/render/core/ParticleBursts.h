// The sprays drawn for the scene's particle effects. The effects only count their plays and
// bursts; every new play or burst seen here sends out a handful of short-lived coloured drops
// (a looping effect keeps sending them while it plays), thrown up and out and pulled down again.
// The drops use the renderer's own random numbers, so drawing never changes the game's.
#pragma once

#include "engine/Math.h"
#include "render/core/SceneView.h"

#include <random>
#include <unordered_map>
#include <vector>

namespace discturf::render {

struct Particle {
    engine::Vector3 position;
    engine::Vector3 velocity;
    engine::Color color;
    float age = 0;
    float life = 1;
    float size = 0.15f;
};

class ParticleBursts {
public:
    static constexpr int DropsPerPlay = 14;
    static constexpr float LoopDropsPerSecond = 12.0f;
    static constexpr float Gravity = 7.0f;

    /// Sends out the drops of the effects' new plays and bursts, then moves and ages every drop by
    /// dt seconds. Effects are told apart by their ids; one that is gone is forgotten.
    void Update(const std::vector<EffectView>& effects, float dt);
    const std::vector<Particle>& particles() const { return particles_; }

private:
    struct Seen {
        int plays = 0;
        int emits = 0;
        float loopCredit = 0;
        bool present = false;
    };
    void Spawn(const EffectView& effect, int count);

    std::unordered_map<const void*, Seen> seen_;
    std::vector<Particle> particles_;
    std::minstd_rand random_{20240601u};
};

} // namespace discturf::render
