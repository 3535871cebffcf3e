// A field whose splats come from a real object pool, with a splash particle in the scene.
#pragma once

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/pooling/ObjectPooler.h"
#include "game/field/FieldTestSupport.h"
#include "game/field/SplashParticle.h"
#include "game/field/Splat.h"
#include "game/flow/SettingsManager.h"

#include <gtest/gtest.h>

namespace visualstest {

using fieldtest::Coords;

/// FieldRig plus an object pooler holding `poolSize` splats (growing on demand) and a
/// SplashParticle. The field is rebuilt after the pooler has started, so the splats of the middle
/// row come from the pool too.
class PooledFieldRig : public fieldtest::FieldRig {
public:
    explicit PooledFieldRig(fieldtest::FieldOptions o = {}, int poolSize = 4, bool withSplash = true)
        : FieldRig(o) {
        settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
        auto* poolerObject = engine::GameObject::Create("ObjectPooler");
        pooler = poolerObject->AddComponent<VeskGames::ObjectPooler>();
        pooler->ItemsToPool = {Splat::PoolItem(poolSize)};
        if (withSplash) splash = SplashParticle::Create();
        rt->Step(); // the pooler makes its copies at Start
        NewMatch();
    }

    Splat* SplatOf(Coords c) const { return splats->SplatAtCell(c); }
    engine::SpriteRenderer& Sprite(Coords c) const { return *SplatOf(c)->spriteRenderer; }
    engine::ParticleSystem& Burst() const { return *splash->particleSystem; }

    /// Seconds of game time, whole frames of 1/60 s.
    void Wait(float seconds) { rt->Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

    SettingsManager* settings = nullptr;
    VeskGames::ObjectPooler* pooler = nullptr;
    SplashParticle* splash = nullptr;
};

inline void ExpectColorNear(engine::Color actual, engine::Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

} // namespace visualstest
