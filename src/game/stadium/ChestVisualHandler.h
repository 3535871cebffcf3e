// The gift chest beside the arena. Init places it below the floor; on a bonus level it then
// rises, shaking, with a haptic pulse on every step of the rise, and its effects play. On other
// levels it stays hidden below the floor with its effects paused.
//
// The rise moves this object's height while the shake moves chestBody (the chest's model, a
// child), so the two motions add up instead of overwriting each other.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/visual/ParticleSystem.h"

#include <vector>

class ChestVisualHandler : public engine::Component {
public:
    static constexpr float HiddenHeight = -3.0f;
    static constexpr float RaisedHeight = 1.5f;
    static constexpr float AppearDuration = 2.5f;
    static constexpr float ShakeStrength = 0.4f;
    static constexpr int ShakeVibrato = 25;
    static constexpr float ShakeRandomness = 15.0f;

    std::vector<engine::Ref<engine::ParticleSystem>> chestParticles;
    /// The chest's model under this object; the shake moves it (no shake without one).
    engine::Ref<engine::Transform> chestBody;

    /// Shows (bonus level) or hides the chest, then places it at position, height HiddenHeight.
    void Init(engine::Vector3 position);

    /// A chest of flat-coloured boxes (body, lid, gold bands and lock) with a glow and a sparkle
    /// effect, hidden below the floor until Init.
    static ChestVisualHandler* Create();

    /// Whether the rise of the current Init is still running.
    bool IsRising() const { return rise.IsActive(); }

private:
    void StartAppearance();
    engine::TweenHandle rise;
};
