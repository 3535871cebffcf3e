// Scene dressing around the match: the camera size on narrow screens, background props that
// appear with the currency-gain upgrade, confetti on a win, the bonus-level chest and the
// tutorial's drag marker.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/visual/ParticleSystem.h"
#include "framework/haptics/VeskHapticManager.h"
#include "game/characters/CharacterHandler.h"
#include "game/economy/UpgradeManager.h"
#include "game/field/DragPointer.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/BackgroundProp.h"
#include "game/stadium/CameraSizeHandler.h"
#include "game/stadium/ChestVisualHandler.h"
#include "game/stadium/Confetti.h"
#include "game/stadium/StadiumController.h"

#include <gtest/gtest.h>

using engine::Vector3;

namespace {

// Passing one effect's transform as the parent of the next builds a nested pair, with which a test
// can see whether a play reaches the children.
engine::ParticleSystem* Effect(const char* name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    return go->AddComponent<engine::ParticleSystem>();
}

} // namespace

TEST(CameraSize, NarrowScreensKeepTheArenaWidthWiderOnesKeepTheSceneSize) {
    // The orthographic size is half the visible height. The phone's 8.1290625 * 1080 / 2340 gives
    // a half-width of 3.751875. At 9:16 that width would need a size of just 6.67, less than the
    // scene's 7, so 7 stays. A screen of zero size must keep 7 too, without dividing by its
    // height.
    struct Case {
        const char* name;
        engine::Vector2 screen;
        float size;
    } cases[] = {
        {"9:19.5 phone", {1080, 2340}, 8.1290625f},
        {"9:16 exactly", {1080, 1920}, 7.0f},
        {"3:4 tablet", {1536, 2048}, 7.0f},
        {"landscape", {1920, 1080}, 7.0f},
        {"no screen yet", {0, 0}, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RuntimeScope rt;
        engine::Input::SetScreenSize(c.screen);
        auto* handler = engine::GameObject::Create("Camera")->AddComponent<CameraSizeHandler>();
        // Set after AddComponent and before the first frame, so the handler must take the scene's
        // size when it starts to run, not when it is created.
        handler->orthographicSize = 7.0f; // the scene's size
        rt->Step();
        EXPECT_NEAR(handler->orthographicSize, c.size, 1e-4f);
        EXPECT_NEAR(CameraSizeHandler::SizeFor(c.screen, 7.0f), c.size, 1e-4f);
    }
}

class BackgroundPropTest : public ::testing::Test {
protected:
    BackgroundProp& MakeProp(int appearLevel) {
        engine::GameObject* go = engine::GameObject::Create("Prop");
        // Three different factors make sure that a restored scale is really the prop's own, and
        // not one or a uniform value.
        go->transform().SetLocalScale({2, 3, 4});
        auto* prop = go->AddComponent<BackgroundProp>();
        // The level and the particles are assigned before the first Step, in which the prop
        // decides whether it shows.
        prop->appearLevel = appearLevel;
        prop->poofParticle = Effect("Poof", &go->transform());
        Effect("PoofSparks", &prop->poofParticle->transform());
        return *prop;
    }
    Vector3 Scale(const BackgroundProp& p) const { return p.transform().localScale(); }

    engine::RuntimeScope rt;
};

TEST_F(BackgroundPropTest, AReachedLevelShowsAtFullSizeAtOnceAndAnUnreachedOneHides) {
    UpgradeManager::CurrencyGain().SetCurrentLevel(2);
    BackgroundProp& reached = MakeProp(2);
    BackgroundProp& hidden = MakeProp(3);
    rt->Step();
    EXPECT_TRUE(reached.isActive);
    EXPECT_EQ(Scale(reached), Vector3(2, 3, 4));
    // A prop whose level was reached earlier appears silently; the particles belong to the moment
    // of an upgrade.
    EXPECT_EQ(reached.poofParticle->playCount(), 0);
    EXPECT_FALSE(hidden.isActive);
    EXPECT_EQ(Scale(hidden), Vector3::Zero());
    // The visible scale is zero by now, so the original one has to be kept here for the prop to
    // grow back to when its level is reached.
    EXPECT_EQ(hidden.startingScale, Vector3(2, 3, 4));
}

TEST_F(BackgroundPropTest, AnUpgradeThatReachesTheLevelPopsThePropInWithParticles) {
    UpgradeManager::CurrencyGain().SetCurrentLevel(0);
    BackgroundProp& near = MakeProp(1);
    BackgroundProp& far = MakeProp(2);
    rt->Step();
    UpgradeManager::UpgradeCurrencyGain();
    // No frame has run since the purchase: the prop turns active within the upgrade call, and only
    // its growth takes time.
    EXPECT_TRUE(near.isActive);
    EXPECT_FALSE(far.isActive);
    EXPECT_EQ(far.poofParticle->playCount(), 0);
    auto* sparks =
        near.poofParticle->transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(near.poofParticle->playCount(), 1);
    EXPECT_EQ(sparks->playCount(), 1);

    rt->Steps(15);
    EXPECT_GT(Scale(near).x, 2.0f); // out-back overshoots on the way
    // Together with the 15 frames above this makes 31, just over half a second at 60 frames per
    // second. By then the overshoot must have settled on the exact scale.
    rt->Steps(16);
    EXPECT_EQ(Scale(near), Vector3(2, 3, 4));
    EXPECT_EQ(Scale(far), Vector3::Zero());

    UpgradeManager::UpgradeCurrencyGain(); // an active prop does not pop again
    EXPECT_EQ(near.poofParticle->playCount(), 1);
    EXPECT_EQ(Scale(near), Vector3(2, 3, 4));
    // The second purchase raises the level from 1 to 2, which is the level this prop waits for.
    EXPECT_TRUE(far.isActive);
}

TEST(Confetti, ACompletedLevelBurstsOverTheHumanTeam) {
    engine::RuntimeScope rt;
    Confetti* confetti = Confetti::Create();
    confetti->transform().SetPosition({9, 9, 9});

    GameManager::OnGameOver().Invoke(false);
    EXPECT_EQ(confetti->particle->playCount(), 0);

    GameManager::OnLevelComplete().Invoke(false); // no stadium: bursts where it is
    EXPECT_EQ(confetti->transform().position(), Vector3(9, 9, 9));
    EXPECT_EQ(confetti->particle->playCount(), 1);

    // The stadium is created after the confetti, so the confetti has to look it up when it bursts
    // and cannot rely on a reference taken at creation.
    auto* stadium = engine::GameObject::Create("Stadium")->AddComponent<StadiumController>();
    for (Vector3 at : {Vector3{1, 0, 2}, Vector3{3, 0, 6}}) {
        engine::GameObject* body = engine::GameObject::Create("Character");
        body->transform().SetPosition(at);
        stadium->HumanTeam.Players.push_back(body->AddComponent<CharacterHandler>());
    }
    GameManager::OnLevelComplete().Invoke(true);
    // The burst is centred on the average of the team's positions: (1, 0, 2) and (3, 0, 6) give
    // (2, 0, 4).
    EXPECT_EQ(confetti->transform().position(), Vector3(2, 0, 4));
    EXPECT_EQ(confetti->particle->playCount(), 2);
    EXPECT_EQ(confetti->particle->transform()
                  .GetChild(0)
                  ->gameObject()
                  .GetComponent<engine::ParticleSystem>()
                  ->playCount(),
              2);

    // The object is destroyed before the event fires once more; a subscription that outlived it
    // would call into a dead object.
    engine::Object::DestroyImmediate(&confetti->gameObject());
    GameManager::OnLevelComplete().Invoke(false); // no longer subscribed
}

class ChestTest : public ::testing::Test {
protected:
    ChestTest() : chest(ChestVisualHandler::Create()) {}
    std::size_t Pulses() const { return VeskGames::Haptic::VeskHapticManager::Requests().Total(); }
    Vector3 Body() const { return chest->chestBody->localPosition(); }

    // Must stay declared above chest: members are initialised in declaration order, and the
    // constructor creates the chest inside this running engine.
    engine::RuntimeScope rt;
    ChestVisualHandler* chest;
    const Vector3 place{-3.15f, 0, 14.4f};
};

TEST_F(ChestTest, OnABonusLevelTheChestRisesShakingWithAHapticPulseEveryStep) {
    VeskGames::UserDataManager::SetCurrentLevel(4); // the fifth level is a bonus level
    chest->Init(place);
    // The start height is fixed at -3, below the floor; x and z alone come from the given place.
    EXPECT_EQ(chest->transform().position(), Vector3(place.x, -3, place.z));
    for (const auto& effect : chest->chestParticles)
        EXPECT_TRUE(effect->isPlaying());

    float lastHeight = -3;
    float largestShake = 0;
    // 150 frames are 2.5 s at 60 per second, during which the chest climbs 4.5 units, from -3 to
    // 1.5. Equal heights in neighbouring frames are accepted, a drop is not.
    for (int frame = 1; frame <= 150; ++frame) {
        rt->Step();
        const float height = chest->transform().position().y;
        EXPECT_GE(height, lastHeight);
        lastHeight = height;
        largestShake = std::max(largestShake, Body().Magnitude());
        EXPECT_EQ(Pulses(), static_cast<std::size_t>(frame));
    }
    EXPECT_EQ(chest->transform().position(), Vector3(place.x, 1.5f, place.z));
    // The lower bound proves that the body really shook; the upper one is the shake's limit of 0.4
    // with room for rounding.
    EXPECT_GT(largestShake, 0.05f);
    EXPECT_LE(largestShake, 0.4f + 1e-4f);
    rt->Steps(5);
    EXPECT_EQ(Body(), Vector3::Zero()); // the shake ends where it began
    EXPECT_EQ(Pulses(), 150u);
    for (const auto& request : VeskGames::Haptic::VeskHapticManager::Requests())
        EXPECT_EQ(request.type, VeskGames::Haptic::HapticTypes::Selection);
}

TEST_F(ChestTest, OnANormalLevelTheChestStaysBelowTheFloorWithItsEffectsPaused) {
    // The effects are started first, so finding them stopped at the end shows that Init paused
    // them.
    for (const auto& effect : chest->chestParticles)
        effect->Play();
    VeskGames::UserDataManager::SetCurrentLevel(2);
    chest->Init(place);
    // Longer than the 150 frames of a bonus rise, so a chest that moved by mistake would be
    // noticed.
    rt->Steps(200);
    EXPECT_EQ(chest->transform().position(), Vector3(place.x, -3, place.z));
    EXPECT_EQ(Body(), Vector3::Zero());
    EXPECT_EQ(Pulses(), 0u);
    for (const auto& effect : chest->chestParticles)
        EXPECT_FALSE(effect->isPlaying());
}

TEST(DragPointer, TintsEverySpriteAndShowsOnTheFloorBelowTheTarget) {
    engine::RuntimeScope rt;
    DragPointer* pointer = DragPointer::Create();
    EXPECT_FALSE(pointer->gameObject().activeSelf());
    ASSERT_EQ(pointer->sprites.size(), 2u);

    const engine::Color tint{0.2f, 0.7f, 0.4f, 1};
    pointer->SetColor(tint);
    for (const auto& sprite : pointer->sprites)
        EXPECT_EQ(sprite->color, tint);

    // The second target floats at 0.7, yet the marker has to lie at height 0: it takes only x and
    // z from the target.
    for (Vector3 target : {Vector3{1.5f, 0, 3}, Vector3{-2, 0.7f, 4.5f}}) {
        pointer->ShowAt(target);
        EXPECT_TRUE(pointer->gameObject().activeInHierarchy());
        EXPECT_EQ(pointer->transform().position(), Vector3(target.x, 0, target.z));
        for (const auto& sprite : pointer->sprites) {
            EXPECT_NEAR(sprite->transform().position().x, target.x, 1e-5f);
            EXPECT_NEAR(sprite->transform().up().y, 0.0f, 1e-5f); // lying flat
        }
    }
    pointer->Hide();
    EXPECT_FALSE(pointer->gameObject().activeInHierarchy());
}
