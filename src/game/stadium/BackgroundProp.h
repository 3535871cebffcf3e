// Scenery beside the arena that appears once the currency-gain upgrade reaches the prop's level:
// shown at once when the level is already reached at start, popping in with a puff of particles
// when an upgrade during the scene reaches it.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/visual/ParticleSystem.h"

class BackgroundProp : public engine::Component {
public:
    static constexpr float AppearDuration = 0.5f;

    int appearLevel = 0;
    engine::Ref<engine::ParticleSystem> poofParticle;
    bool isActive = false;
    engine::Vector3 startingScale = engine::Vector3::One();

    /// The current level of the currency-gain upgrade.
    static int upgradeLevel();

    void Start() override;
    void OnDestroy() override { upgradeSubscription.Reset(); }

private:
    void OnCurrencyGainUpgrade();
    engine::Subscription upgradeSubscription;
};
