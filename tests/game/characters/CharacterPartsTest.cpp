// The character's accessories on their own: stretchy arm, ground indicator, outfit slot, shadow.
#include "CharacterTestSupport.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "game/characters/CharacterShadowHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace chartest;

namespace {

// Each test gets its own fixture, so rt gives it a fresh runtime. Root() makes a bare object
// without a CharacterHandler, so the accessory under test is driven only by the test's own calls
// and by rt->Step().
class CharacterPartsTest : public ::testing::Test {
protected:
    engine::Transform& Root() { return GameObject::Create("Character")->transform(); }
    engine::RuntimeScope rt;
};

TEST_F(CharacterPartsTest, ArmThinsAsItStretchesToTwoUnitsAndNoFurther) {
    engine::Transform& root = Root();
    StretchArmHandler* arm = AddStretchArm(root, *Child("Shoulder", root));
    struct Case {
        float length, width;
    };
    // The expected widths follow 1 - 0.075 x length squared: length 1 gives 0.925 and the square
    // root of 2 gives 0.85. At 2 units the width reaches 0.7 and stays there, so 5 units gives 0.7
    // as well. The square root case tells a quadratic fall from a linear one, which would give
    // about 0.79 there.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{1.0f, 0.925f}, Case{std::sqrt(2.0f), 0.85f},
                          Case{2.0f, 0.7f}, Case{5.0f, 0.7f}}) {
        SCOPED_TRACE(c.length);
        EXPECT_NEAR(arm->WidthForLength(c.length), c.width, 1e-5f);
    }
    // baseWidth scales the whole result: 0.5 x 0.925 = 0.4625.
    arm->baseWidth = 0.5f;
    EXPECT_NEAR(arm->WidthForLength(1.0f), 0.4625f, 1e-5f);
}

TEST_F(CharacterPartsTest, ArmReachesJustBehindTheDiscSeenFromTheShoulder) {
    engine::Transform& root = Root();
    engine::Transform* shoulder = Child("Shoulder", root, {0, 1, 0});
    StretchArmHandler* arm = AddStretchArm(root, *shoulder);
    auto material = std::make_shared<engine::Material>("Tinted");
    arm->transform().SetPosition({3, 3, 3});
    arm->Init(material);
    EXPECT_TRUE(Near(arm->StartBall->position(), {3, 3, 3}));
    EXPECT_TRUE(Near(arm->Cylinder->position(), {3, 3, 3}));
    EXPECT_EQ(arm->endBallRenderer->material(), material);

    struct Case {
        Vector3 disc;
        Vector3 endBall; // disc + 0.5 x normalise((shoulder - disc).x, disc.y, (shoulder - disc).z)
    };
    // For the disc at (0, 1, -3) the direction before normalising is (0, 1, 3), whose length is
    // the square root of 10. The end ball therefore lies k = 0.158 above the disc and 3k = 0.474
    // nearer to the shoulder. The y part is the disc's own height, not a difference to the
    // shoulder, so a disc on the floor gets no lift.
    const float k = 0.5f / std::sqrt(10.0f);
    for (const Case& c : {Case{{0, 1, -3}, {0, 1 + k, -3 + 3 * k}}, Case{{4, 0, 0}, {3.5f, 0, 0}},
                          Case{{0, 1, -1}, {0, 1 + 0.5f / std::sqrt(2.0f), -1 + 0.5f / std::sqrt(2.0f)}}}) {
        SCOPED_TRACE(c.disc.x + c.disc.z);
        arm->UpdateArmPosition(c.disc);
        // The arm was left at (3, 3, 3), so this also shows that the update brings it back to the
        // shoulder.
        EXPECT_TRUE(Near(arm->transform().position(), shoulder->position()));
        EXPECT_TRUE(Near(arm->EndBall->position(), c.endBall));
        const Vector3 along = c.endBall - shoulder->position();
        for (engine::Transform* part : {arm->Cylinder.get(), arm->StartBall.get(), arm->EndBall.get()})
            EXPECT_TRUE(Near(part->forward(), along.Normalized(), 1e-4f));
        // The length runs from the shoulder to the end ball, not to the disc. For the disc at (4,
        // 0, 0) it is about 3.64, past two units, so the width is 0.7. The third disc gives about
        // 0.74 and a width near 0.96.
        const float length = along.Magnitude();
        const float w = arm->WidthForLength(length);
        EXPECT_TRUE(Near(arm->Cylinder->localScale(), {w, w, length}));
        EXPECT_TRUE(Near(arm->StartBall->localScale(), {w, w, w}));
        EXPECT_TRUE(Near(arm->EndBall->localScale(), {w, w, w}));
    }
}

TEST_F(CharacterPartsTest, IndicatorShowsOnlyForTheHumanAndItsArrowGrowsAndShrinks) {
    CharacterIndicatorHandler* aiIndicator = AddIndicator(Root());
    aiIndicator->Init({1, 0, 0}, false);
    EXPECT_FALSE(aiIndicator->circle->gameObject().activeSelf());
    EXPECT_FALSE(aiIndicator->arrow->gameObject().activeSelf());

    CharacterIndicatorHandler* indicator = AddIndicator(Root());
    const engine::Color disc{0.1f, 0.7f, 0.3f, 1.0f};
    indicator->Init(disc, true);
    engine::Transform& arrow = indicator->arrow->transform();
    EXPECT_EQ(indicator->circle->color, disc);
    EXPECT_EQ(indicator->arrow->color, disc);
    EXPECT_TRUE(Near(arrow.localScale(), {1.2f, 1.2f, 1.2f}));

    // The target's height of 7 must not tilt the arrow: only x and z count, which leaves the flat
    // diagonal.
    indicator->SetIndicatorRotation({4, 7, 4});
    EXPECT_TRUE(Near(indicator->arrowParent->forward(), Vector3{1, 0, 1}.Normalized()));

    // Hiding keeps the arrow on its last target even when something else turns it meanwhile.
    indicator->HideArrow();
    indicator->arrowParent->SetRotation(engine::Quaternion::Euler(0, 200, 0));
    rt->Step();
    EXPECT_TRUE(Near(indicator->arrowParent->forward(), Vector3{1, 0, 1}.Normalized()));
    // Together with the single step above, this runs past the 18 frames of the 0.3 s shrink. Only
    // y goes to zero, while x keeps its 1.2.
    rt->Steps(18);
    EXPECT_NEAR(arrow.localScale().y, 0.0f, 1e-5f);
    EXPECT_NEAR(arrow.localScale().x, 1.2f, 1e-5f);

    // Showing grows the y scale back to 1.2 in 0.3 s, overshooting on the way (out-back).
    indicator->ShowArrow();
    // The peak has to be recorded frame by frame, because the scale is back at 1.2 when the growth
    // ends and the overshoot would go unseen.
    float highest = 0;
    for (int frame = 0; frame < 18; ++frame) {
        rt->Step();
        highest = std::max(highest, arrow.localScale().y);
    }
    EXPECT_GT(highest, 1.2f);
    EXPECT_NEAR(arrow.localScale().y, 1.2f, 1e-5f);
    // A hide started mid-show stops the growing at once.
    indicator->HideArrow();
    // The first hide must finish so that the next show starts from zero. That show is cut off
    // after 5 of its 18 frames; if it kept running beside the second hide, y would not settle at
    // zero.
    rt->Steps(18);
    indicator->ShowArrow();
    rt->Steps(5);
    indicator->HideArrow();
    rt->Steps(18);
    EXPECT_NEAR(arrow.localScale().y, 0.0f, 1e-5f);
}

TEST_F(CharacterPartsTest, OutfitSlotShowsARandomOutfitAndCopesWithNone) {
    CharacterOutfitHandler* outfit = AddOutfitSlot(Root());
    std::set<std::string> worn;
    // The seeds are fixed, so the run repeats exactly. Forty draws on the same slot leave ample
    // room for each of the three outfits to turn up at least once.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        outfit->Init(false);
        ASSERT_TRUE(outfit->outfitMesh->sharedMesh());
        worn.insert(outfit->outfitMesh->sharedMesh()->name());
    }
    // AddOutfitSlot builds this object inactive, so it is Init that switches it on.
    EXPECT_TRUE(outfit->outfitRoot->activeSelf());
    EXPECT_FALSE(outfit->IsHuman());
    EXPECT_EQ(worn, (std::set<std::string>{"Hat", "Crown", "Helmet"}));

    // The capture has to be open before Init runs, or the warning would be missed.
    engine::LogCapture log;
    CharacterOutfitHandler* bare = AddOutfitSlot(Root());
    bare->outfits.clear();
    bare->Init(false);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no outfits"));
    EXPECT_EQ(bare->outfitMesh->sharedMesh(), nullptr);
}

TEST_F(CharacterPartsTest, ShadowStaysOnTheFloorUnderTheBody) {
    engine::Transform& body = Root();
    auto* shadow = GameObject::Create("Shadow")->AddComponent<CharacterShadowHandler>();
    shadow->root = &body;
    // The shadow keeps its own height of 0.01 and takes only x and z from the body, whose height
    // of 0.8 must not lift it.
    shadow->transform().SetPosition({0, 0.01f, 0});
    body.SetPosition({1.5f, 0.8f, -2.0f});
    rt->Step();
    EXPECT_TRUE(Near(shadow->transform().position(), {1.5f, 0.01f, -2.0f}));
}

} // namespace
