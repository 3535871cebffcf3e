// Splats on the floor: placement from the pool, recolouring, fading, removal, the direct-mode
// scale-in and the particle burst.
#include "VisualsTestSupport.h"

#include "engine/Transform.h"
#include "framework/utils/ColorHSV.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace visualstest;
using engine::Color;

namespace {

// Drives the splat registry through a field rig and reads the result back from the registry entry,
// the splat object on the cell, its sprite and the splash particle's emit count. Most tests build
// a PooledFieldRig, whose constructor starts the pooler and rebuilds the field before the first
// splat is added. Time stands still until a test calls Wait or steps the runtime, in frames of
// 1/60 s, so fades and scale-ins can be caught half way. Pointers to splats are taken before a
// removal or fade, because the registry forgets the cell at once while the object lives on.
const Color Red{1, 0, 0, 1};
const Color Blue{0, 0, 1, 1};

} // namespace

TEST(Splats, AddShowsAPooledSplatOnTheCellWithColourOrderAndBurst) {
    PooledFieldRig rig;
    const Coords cell{3, 15};
    // The count runs on over the life of the particle system, so the burst is measured as a
    // difference and anything emitted while the rig was built drops out.
    const int emittedBefore = rig.Burst().emitCount();
    rig.splats->AddSplat(cell, Red, 7, true);

    Splat* splat = rig.SplatOf(cell);
    // Has to stop the test on null, since Sprite(cell) below dereferences the splat without a
    // check.
    ASSERT_NE(splat, nullptr);
    EXPECT_TRUE(splat->IsActive());
    EXPECT_EQ(splat->Coords, cell);
    EXPECT_EQ(splat->transform().position(), rig.field->GridToWorld(cell));
    const engine::SpriteRenderer& sprite = rig.Sprite(cell);
    EXPECT_EQ(sprite.color, Red);
    EXPECT_EQ(sprite.sortingOrder, 7);
    const auto pictures = Splat::DefaultSprites();
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), sprite.sprite), pictures.end());
    // Outside direct mode the half size sits on the sprite's own transform. Direct mode keeps the
    // sprite at 1 and scales the splat's transform instead.
    EXPECT_EQ(sprite.transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f)); // regular mode
    // Lying flat, turned only about the vertical axis.
    EXPECT_NEAR(sprite.transform().up().y, 0.0f, 1e-5f);
    // The absolute value accepts a sprite facing up or down; both lie flat on the floor.
    EXPECT_NEAR(std::abs(sprite.transform().forward().y), 1.0f, 1e-5f);

    EXPECT_EQ(rig.Burst().emitCount() - emittedBefore, SplashParticle::BurstCount);
    EXPECT_EQ(rig.Burst().transform().position(), rig.field->GridToWorld(cell));
    // The gradient's ends are shifted in hue, so the plain colour is found at its middle key, time
    // 0.5.
    ExpectColorNear(rig.Burst().startColorGradient.Evaluate(0.5f), Red);
}

TEST(Splats, EachUseDrawsItsPictureAndTurnAtRandom) {
    PooledFieldRig rig;
    std::set<std::string> pictures;
    std::set<int> turns;
    // Ten splats are out at the same time, more than the pool's four starting copies, so the pool
    // has to grow during the loop.
    for (int x = 0; x < 10; ++x) {
        rig.splats->AddSplat({x, 15}, Red, 0, false);
        const Splat* splat = rig.SplatOf({x, 15});
        pictures.insert(splat->spriteRenderer->sprite);
        // Cutting the angle to whole degrees makes near-equal turns count as one.
        turns.insert(static_cast<int>(splat->transform().eulerAngles().y));
    }
    // The bounds are loose because random draws may repeat: ten splats need two different pictures
    // and six different turns to pass.
    EXPECT_GT(pictures.size(), 1u);
    EXPECT_GT(turns.size(), 5u);
}

TEST(Splats, AddingOnAnOccupiedCellRecoloursWithoutBurstWhateverWillSplashSays) {
    for (bool willSplash : {true, false}) {
        SCOPED_TRACE(willSplash);
        PooledFieldRig rig;
        const Coords cell{4, 14};
        rig.splats->AddSplat(cell, Red, 1, true);
        Splat* first = rig.SplatOf(cell);
        // Read after the first add, which bursts itself, so that the second add alone is measured.
        const int emitted = rig.Burst().emitCount();
        rig.splats->AddSplat(cell, Blue, 9, willSplash);
        EXPECT_EQ(rig.SplatOf(cell), first);
        EXPECT_EQ(rig.Sprite(cell).color, Blue);
        // The order 9 passed with the recolour is dropped. Sprite and registry entry both stay at
        // 1, so they agree on how the splat is sorted.
        EXPECT_EQ(rig.Sprite(cell).sortingOrder, 1);
        EXPECT_EQ(rig.splats->Splats().at(cell).order, 1);
        EXPECT_EQ(rig.Burst().emitCount(), emitted);
    }
}

TEST(Splats, FadingUnregistersAtOnceFadesOutThenReturnsToThePool) {
    PooledFieldRig rig;
    const Coords cell{5, 13};
    rig.splats->AddSplat(cell, Red, 0, false);
    // Taken before the fade starts, because afterwards the cell no longer leads to this splat.
    Splat* fading = rig.SplatOf(cell);
    rig.splats->FadeOutsplat(cell);
    EXPECT_FALSE(rig.splats->HasSplat(cell));
    EXPECT_TRUE(fading->IsActive());

    rig.Wait(0.25f);
    // A quarter second is 15 frames, half of the fade, so the alpha left is 1 - sin(pi/4), about
    // 0.293.
    const float halfway = 1.0f - std::sin(0.5f * 3.14159265f / 2.0f); // out-sine at half time
    EXPECT_NEAR(fading->spriteRenderer->color.a, halfway, 1e-3f);
    EXPECT_EQ(fading->spriteRenderer->color.r, 1.0f); // only the alpha fades

    // A new splat on the cell during the fade is a fresh one at full alpha.
    rig.splats->AddSplat(cell, Blue, 2, false);
    Splat* fresh = rig.SplatOf(cell);
    ASSERT_NE(fresh, nullptr);
    // The fading copy still counts as in use, so the pool must hand out another one; sharing it
    // would let the old fade eat into the new splat.
    EXPECT_NE(fresh, fading);
    EXPECT_EQ(rig.Sprite(cell).color, Blue);

    // Rounds to 16 frames, 31 with the 15 before, which is one frame past the 0.5 s fade.
    rig.Wait(0.26f);
    EXPECT_FALSE(fading->IsActive());
    EXPECT_FALSE(fading->gameObject().activeSelf());
    EXPECT_TRUE(fresh->IsActive());
    EXPECT_EQ(rig.Sprite(cell).color.a, 1.0f);
}

TEST(Splats, RemovingReturnsAtOnceAndTheReusedCopyStartsFresh) {
    PooledFieldRig rig;
    rig.splats->AddSplat({1, 12}, Red, 3, false);
    Splat* splat = rig.SplatOf({1, 12});
    rig.splats->FadeOutsplat({1, 12});
    // Six frames into the fade the first splat is still active, so it cannot be the copy that the
    // next adds receive.
    rig.Wait(0.1f);
    rig.splats->AddSplat({2, 12}, Red, 3, false);
    Splat* other = rig.SplatOf({2, 12});
    rig.splats->RemoveSplat({2, 12});
    EXPECT_FALSE(rig.splats->HasSplat({2, 12}));
    EXPECT_FALSE(other->IsActive());

    // The idle copy comes back at full alpha and does not pick up the other splat's fade.
    rig.splats->AddSplat({3, 12}, Blue, 4, false);
    // Getting the same object back is what makes this a test of reuse; the checks below would
    // prove little on a new copy.
    EXPECT_EQ(rig.SplatOf({3, 12}), other);
    // Thirty more frames take the first splat past the end of its fade. A fade that had leaked
    // onto the reused copy would show in its alpha by now.
    rig.Wait(0.5f);
    EXPECT_EQ(rig.Sprite({3, 12}).color, Blue);
    EXPECT_FALSE(splat->IsActive());
}

TEST(Splats, OperationsOnEmptyCellsDoNothing) {
    PooledFieldRig rig;
    // The rebuilt field already has splats in its middle row, so the size is compared with this
    // count and not with zero.
    const auto before = rig.splats->Splats().size();
    rig.splats->RemoveSplat({9, 12});
    rig.splats->FadeOutsplat({9, 12});
    rig.splats->UpdateSplatColor({9, 12}, Blue);
    EXPECT_EQ(rig.splats->Splats().size(), before);
    EXPECT_FALSE(rig.splats->HasSplat({9, 12}));
}

TEST(Splats, UpdatingTheColourKeepsTheAlpha) {
    PooledFieldRig rig;
    rig.splats->AddSplat({6, 12}, Red, 0, false);
    // Written straight to the sprite, so the registry entry knows nothing of the 0.25.
    rig.Sprite({6, 12}).color.a = 0.25f;
    rig.splats->UpdateSplatColor({6, 12}, Blue);
    EXPECT_EQ(rig.Sprite({6, 12}).color, (Color{0, 0, 1, 0.25f}));
    // The entry stores the colour as it was passed, alpha 1 included, while the sprite keeps its
    // own alpha; the two differ here on purpose.
    EXPECT_EQ(rig.splats->Splats().at({6, 12}).color, Blue);
}

TEST(Splats, DirectModeShowsFullSizeSplatsThatReplayTheScaleInOnEveryAdd) {
    fieldtest::FieldOptions direct = fieldtest::FieldOptions::Unit(11, 20);
    // Must be set before the rig is constructed, since the field is built from these options.
    direct.directMode = true;
    PooledFieldRig rig(direct);
    const Coords cell{5, 15};
    rig.splats->AddSplat(cell, Red, 0, false);
    Splat* splat = rig.SplatOf(cell);
    EXPECT_EQ(rig.Sprite(cell).transform().localScale(), engine::Vector3::One());
    // The scale-in runs on the splat's transform from 0.5 to 1, leaving the sprite below it at
    // full size throughout.
    EXPECT_EQ(splat->transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    // Four frames are about 0.067 s, inside the scale-in. The six frames of the Wait below bring
    // it to ten, by which time it has ended.
    rig.rt->Steps(4);
    const float grown = splat->transform().localScale().x;
    EXPECT_GT(grown, 0.5f);
    EXPECT_LT(grown, 1.0f);
    rig.Wait(0.1f);
    EXPECT_EQ(splat->transform().localScale(), engine::Vector3::One());

    rig.splats->AddSplat(cell, Blue, 0, false); // a recolour replays it too
    EXPECT_EQ(splat->transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    rig.Wait(0.15f);
    EXPECT_EQ(splat->transform().localScale(), engine::Vector3::One());
}

TEST(Splats, WithoutASplashParticleSplatsAppearWithoutBursts) {
    // Leaves the rig's splash pointer null, so Burst() must not be called in this test.
    PooledFieldRig rig({}, 4, false);
    EXPECT_EQ(SplashParticle::instance(), nullptr);
    rig.splats->AddSplat({2, 15}, Red, 0, true);
    EXPECT_NE(rig.SplatOf({2, 15}), nullptr);
}

TEST(Splats, WithoutASplatInThePoolTheRegistryStillKeepsTheCells) {
    struct Case {
        const char* name;
        bool pooler;
        bool warned;
    } cases[] = {{"no pooler (tools)", false, false}, {"pooler without a splat template", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain FieldRig brings no pooler, which lets each case decide whether there is one.
        fieldtest::FieldRig rig;
        engine::LogCapture log;
        if (c.pooler) {
            engine::GameObject::Create("ObjectPooler")->AddComponent<VeskGames::ObjectPooler>();
            // Lets the pooler run its Start before the first splat is asked for.
            rig.rt->Step();
        }
        rig.splats->AddSplat({1, 15}, Red, 2, true);
        rig.splats->AddSplat({2, 15}, Red, 2, true);
        EXPECT_TRUE(rig.splats->HasSplat({1, 15}));
        // The cell is registered with a null splat, so HasSplat being true does not promise an
        // object to use.
        EXPECT_EQ(rig.splats->SplatAtCell({1, 15}), nullptr);
        EXPECT_EQ(rig.splats->Splats().at({2, 15}).order, 2);
        // Two adds go without a splat, yet the pooler case logs a single entry: the warning is not
        // repeated for the second add.
        EXPECT_EQ(log.Entries().size(), c.warned ? 1u : 0u);
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "no splat"), c.warned);
    }
}

TEST(SplashParticle, TheLastOneCreatedServesTheBursts) {
    engine::RuntimeScope rt;
    SplashParticle* first = SplashParticle::Create();
    SplashParticle* second = SplashParticle::Create();
    EXPECT_EQ(SplashParticle::instance(), second);
    SplashParticle::SplashAt({1, 0, 2}, Red);
    EXPECT_EQ(second->particleSystem->emitCount(), SplashParticle::BurstCount);
    EXPECT_EQ(first->particleSystem->emitCount(), 0);
    engine::Object::DestroyImmediate(&second->gameObject());
    // The first particle is still alive, but the instance does not fall back to it; it becomes
    // null, and SplashAt must cope with that.
    EXPECT_EQ(SplashParticle::instance(), nullptr);
    SplashParticle::SplashAt({1, 0, 2}, Red); // nothing to burst on
}

TEST(SplashParticle, BurstColoursSpreadTheHueBothWaysAroundTheColour) {
    // The expected hues are hue + rate and hue - rate, wrapped into 0 to 1: 0 - 0.1 gives 0.9, and
    // 0.95 + 0.1 gives 0.05.
    struct Case {
        const char* name;
        float hue, rate, up, down;
    } cases[] = {
        {"red wraps below 0", 0.0f, 0.1f, 0.1f, 0.9f},
        {"near 1 wraps above", 0.95f, 0.1f, 0.05f, 0.85f},
        {"the rate comes from the settings", 0.5f, 0.2f, 0.7f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PooledFieldRig rig;
        rig.settings->settings.SplashHueDistortionRate = c.rate;
        // The alpha of 0.4 is there to show that the colour keys carry it along while the single
        // alpha key stays at 1.
        const Color color = VeskGames::ColorHSV(c.hue, 0.8f, 0.6f, 0.4f).ToColor();
        const engine::Gradient g = SplashParticle::HandleDistortedColor(color);
        // The sizes are asserted because the keys are indexed directly below.
        ASSERT_EQ(g.colorKeys.size(), 3u);
        ASSERT_EQ(g.alphaKeys.size(), 1u);
        EXPECT_EQ(g.mode, engine::GradientMode::Blend);
        EXPECT_EQ(g.alphaKeys[0].alpha, 1.0f);
        EXPECT_EQ(g.colorKeys[1].time, 0.5f);
        ExpectColorNear(g.colorKeys[1].color, color);
        const VeskGames::ColorHSV up(g.colorKeys[0].color), down(g.colorKeys[2].color);
        EXPECT_EQ(g.colorKeys[0].time, 0.0f);
        EXPECT_EQ(g.colorKeys[2].time, 1.0f);
        EXPECT_NEAR(up.h, c.up, 1e-4f);
        EXPECT_NEAR(down.h, c.down, 1e-4f);
        EXPECT_NEAR(up.s, 0.8f, 1e-4f);
        EXPECT_NEAR(down.v, 0.6f, 1e-4f);
        // Particles take their colours between the keys, at full alpha.
        const Color mid = Color::Lerp(g.colorKeys[0].color, color, 0.5f);
        // Time 0.25 lies midway between the keys at 0 and 0.5, hence the blend by one half. The
        // alpha comes from the alpha key, not from the colour's 0.4.
        ExpectColorNear(g.Evaluate(0.25f), {mid.r, mid.g, mid.b, 1.0f});
    }
}

TEST(Splats, ARegistryThatGoesAwayReturnsItsSplatsToThePool) {
    PooledFieldRig rig;
    rig.splats->AddSplat({1, 14}, Red, 0, false);
    Splat* splat = rig.SplatOf({1, 14});
    // The registry is gone after this call, so its splat is checked through the pointer taken
    // earlier.
    engine::Object::DestroyImmediate(rig.splats);
    EXPECT_FALSE(splat->IsActive());
    EXPECT_FALSE(splat->gameObject().activeSelf());
}
