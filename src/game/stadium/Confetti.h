// A burst of confetti over the human team when a level is completed.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/visual/ParticleSystem.h"

class Confetti : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;

    /// A confetti effect (a burst with a second, slower shower as its child) on a new object.
    static Confetti* Create();

    void Awake() override;
    void OnDestroy() override { levelCompleteSubscription.Reset(); }

    /// Moves to the average position of the human team's characters (staying put without any)
    /// and plays the effect with its child effects.
    void OnLevelComplete();

private:
    engine::Subscription levelCompleteSubscription;
};
