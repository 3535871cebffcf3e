// A particle effect. There is no simulation: playing marks the effect as playing for its
// duration (forever when looping) and counts the plays, so game code and tests can see it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ParticleSystem final : public Component {
public:
    /// Starts the effect; withChildren also plays every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    /// Calls of Play that reached this effect.
    int playCount() const { return playCount_; }

    float duration = 1.0f; // seconds of one play
    bool loop = false;
    Color startColor = Color::White();

    void Update() override;

private:
    bool playing_ = false;
    float playedFor_ = 0.0f;
    int playCount_ = 0;
};

} // namespace engine
