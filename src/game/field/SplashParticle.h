// The burst of coloured drops when a splat lands. The scene's last created SplashParticle serves
// every burst; without one, splats appear without bursts.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/visual/Gradient.h"
#include "engine/visual/ParticleSystem.h"

class SplashParticle : public engine::Component {
public:
    static constexpr int BurstCount = 5;

    engine::Ref<engine::ParticleSystem> particleSystem;

    /// The last SplashParticle created (null once it is destroyed).
    static SplashParticle* instance();
    /// A burst at pos on the scene's SplashParticle; nothing without one.
    static void SplashAt(engine::Vector3 pos, engine::Color color);

    /// Moves the particle system to pos and emits BurstCount drops coloured around color.
    void HandleSplash(engine::Vector3 pos, engine::Color color);
    /// The drops' colours: color's hue shifted up by the distortion rate at time 0, color at 0.5,
    /// hue shifted down at 1 (hues wrap round; saturation, value and alpha stay), alpha 1.
    static engine::Gradient HandleDistortedColor(engine::Color color);

    /// A SplashParticle with its own particle system on a new scene object.
    static SplashParticle* Create();

    void Awake() override;
};
