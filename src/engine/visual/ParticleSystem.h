// A particle effect. There is no simulation: playing marks the effect as playing for its
// duration (forever when looping) and counts the plays, so game code and tests can see it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/visual/Gradient.h"

namespace engine {

class ParticleSystem final : public Component {
public:
    /// Starts the effect; withChildren also plays every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    /// Calls of Play that reached this effect.
    int playCount() const { return playCount_; }
    /// Sends out count particles at once from the object's position (a burst), without Play.
    void Emit(int count);
    /// Particles sent out by Emit since creation.
    int emitCount() const { return emitCount_; }

    float duration = 1.0f; // seconds of one play
    bool loop = false;
    Color startColor = Color::White();
    /// When not empty, each particle's start colour is drawn at random from this gradient
    /// instead of startColor.
    Gradient startColorGradient;

    void Update() override;

private:
    bool playing_ = false;
    float playedFor_ = 0.0f;
    int playCount_ = 0;
    int emitCount_ = 0;
};

} // namespace engine
