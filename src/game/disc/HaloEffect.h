// The flash around the disc on a catch: the halo sprite grows from nothing to twice its size
// while it fades out.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

class HaloEffect : public engine::Component {
public:
    static constexpr float ScaleDuration = 0.15f;
    static constexpr float FadeDuration = 0.25f;
    static constexpr float EndScale = 2.0f;

    // --- Scene data ---
    engine::Ref<engine::SpriteRenderer> haloSpriteRenderer;

    /// Flashes in a light tint of the colour's hue (restarts a running flash).
    void Halo(engine::Color color);
    bool IsFlashing() const { return routine.IsRunning(); }
    /// Ends the flash's tweens, whose accessors point at this component.
    void OnDestroy() override;

private:
    engine::Routine Flash();
    engine::RoutineHandle routine;
};
