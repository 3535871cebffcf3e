/*
 * Sweeps spheres against boxes through the public physics queries and compares the hits with
 * values worked out by hand. A table covers single contacts with a face, edge or corner; the later
 * tests cover rotation, scale and parents, then which colliders count, how hits are ordered and
 * cut off, and sweeps that start in contact. Every box is made in the current runtime, so a test
 * that opens its own scope starts with an empty world.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/Physics.h"

#include <array>
#include <cmath>

using namespace physics_test;
using engine::RaycastHit;
using engine::Physics::AllLayers;

namespace {

// For a miss only the flag is compared, so distance, point and normal are left blank.
struct ContactCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 point;
    Vector3 normal;
};

// A 2 × 2 × 2 box at the origin swept by a sphere of radius 0.5 travelling along +x.
const float kCornerDx = std::sqrt(0.25f - 0.09f - 0.09f);
const ContactCase kContactCases[] = {
    {"face", {-5, 0.3f, 0.2f}, {1, 0, 0}, 100, true, 3.5f, {-1, 0.3f, 0.2f}, {-1, 0, 0}},
    {"faceFromAbove", {0.5f, 6, 0}, {0, -2, 0}, 100, true, 4.5f, {0.5f, 1, 0}, {0, 1, 0}},
    {"edge", {-5, 0, -1.3f}, {1, 0, 0}, 100, true, 3.6f, {-1, 0, -1}, {-0.8f, 0, -0.6f}},
    {"corner",
     {-5, 1.3f, -1.3f},
     {1, 0, 0},
     100,
     true,
     4 - kCornerDx,
     {-1, 1, -1},
     Vector3{-kCornerDx, 0.3f, -0.3f} / 0.5f},
    // Enters the grown box beyond the corner, then meets the edge along x a little further in.
    {"edgeReachedPastTheCorner",
     {-5, 1.665f, -1.2f},
     {1, -0.05f, 0},
     100,
     true,
     4.140014f,
     {-0.865151f, 1, -1},
     {0, 0.916515f, -0.4f}},
    {"passesBesideTheEdge", {-5, 0, -1.6f}, {1, 0, 0}, 100, false, 0, {}, {}},
    {"passesBesideTheCorner", {-5, 1.36f, -1.36f}, {1, 0, 0}, 100, false, 0, {}, {}},
    {"movesAway", {-5, 0, 0}, {-1, 0, 0}, 100, false, 0, {}, {}},
    {"justShort", {-5, 0, 0}, {1, 0, 0}, 3.49f, false, 0, {}, {}},
};

// GoogleTest finds this by argument lookup and prints the case name where it would otherwise dump
// the struct's bytes.
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fresh runtime of the fixture with the table row as parameter.
class SphereCastContact : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(SphereCastContact, ReportsTheFirstTouchOfFaceEdgeAndCorner) {
    const ContactCase& c = GetParam();
    auto* box = MakeBox("box", BoxShape().Size({2, 2, 2}));
    RaycastHit hit;
    ASSERT_EQ(engine::Physics::SphereCast(c.origin, 0.5f, c.direction, hit, c.maxDistance), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_TRUE(Near(hit.point, c.point));
    EXPECT_TRUE(Near(hit.normal, c.normal));
    EXPECT_EQ(hit.collider, box);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Box, SphereCastContact, ::testing::ValuesIn(kContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RotatedAndScaledBoxesAreSweptInTheirOwnFrame) {
    // Turned 45° about y, the box's vertical edge faces the sphere.
    auto* diamond = MakeBox("diamond", BoxShape().At({0, 0, 0}).Size({2, 2, 2}).Turned({0, 45, 0}));
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::SphereCast({-5, 0, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, diamond);
    // Half the diagonal of a 2 by 2 square is sqrt(2), so the edge stands at x = -1.414 and
    // contact comes after about 3.086.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f) - 0.5f, 1e-4f);
    EXPECT_TRUE(Near(hit.point, {-std::sqrt(2.0f), 0, 0}));
    EXPECT_TRUE(Near(hit.normal, {-1, 0, 0}));
    engine::Object::DestroyImmediate(&diamond->gameObject());

    // A long wall modelled in its x-y plane and stood up as the arena's left wall: local x runs
    // along world -z, local y along world -x; scale stretches it along the arena.
    MakeBox("left",
            BoxShape().At({-3.35f, 0.5f, 6}).Size({1, 0.3f, 1}).Turned({-90, 90, 0}).Scaled({12, 1, 1}));
    // The 0.3 thickness lies along world x, so the face is at -3.35 + 0.15 = -3.2 and the sphere
    // travels 3.2 - 0.25 = 2.95. The length of 12 centred on z = 6 ends at z = 12: 11.5 still
    // meets the wall, while 12.5 is 0.5 past its end, more than the radius.
    ASSERT_TRUE(engine::Physics::SphereCast({0, 0.5f, 11.5f}, 0.25f, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.95f, 1e-4f);
    EXPECT_TRUE(Near(hit.point, {-3.2f, 0.5f, 11.5f}));
    EXPECT_TRUE(Near(hit.normal, {1, 0, 0}));
    EXPECT_FALSE(engine::Physics::SphereCast({0, 0.5f, 12.5f}, 0.25f, {-1, 0, 0}, hit)); // beyond its end

    // A face turned 30° about y, approached head-on.
    auto* slanted = MakeBox("slanted", BoxShape().At({0, 0, 20}).Size({4, 1, 1}).Turned({0, 30, 0}));
    // Taken from the transform, so the test holds whichever way a positive turn goes.
    Vector3 faceNormal = slanted->transform().TransformDirection({0, 0, -1});
    Vector3 origin = Vector3{0, 0, 20} + faceNormal * 3.0f;
    ASSERT_TRUE(engine::Physics::SphereCast(origin, 0.25f, -faceNormal, hit));
    EXPECT_EQ(hit.collider, slanted);
    EXPECT_NEAR(hit.distance, 3.0f - 0.5f - 0.25f, 1e-4f);
    EXPECT_TRUE(Near(hit.normal, faceNormal));
}

TEST_F(PhysicsTest, ColliderCentreAndParentTransformArePartOfTheBox) {
    auto* parent = engine::GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* box = MakeBox("child", BoxShape().Size({1, 1, 1}));
    // Passing false keeps the local values, so the parent's transform applies: centre 10 + 2 * 1 =
    // 12, half extent 0.5 * 2 = 1, face at 11, and contact after 11 - 0.5 = 10.5.
    box->transform().SetParent(&parent->transform(), false);
    box->SetCenter({1, 0, 0}); // world centre 12, half extent 1
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 10.5f, 1e-4f);
    EXPECT_TRUE(Near(hit.point, {11, 0, 0}));
}

TEST_F(PhysicsTest, LayerMaskSelectsWhichCollidersAreSwept) {
    auto* character = MakeBox("character", BoxShape().At({2, 0, 0}).OnLayer("Character"));
    auto* wall = MakeBox("wall", BoxShape().At({5, 0, 0}).OnLayer("Wall"));
    struct Case {
        int mask;
        engine::Collider* expected;
    };
    // The character at x = 2 stands in front of the wall at x = 5, so the wall is reported only
    // when the mask leaves the character out.
    const Case cases[] = {
        {engine::LayerMask::GetMask("Wall"), wall},
        {engine::LayerMask::GetMask("Character"), character},
        {engine::LayerMask::GetMask("Wall", "Character"), character},
        {AllLayers, character},
        {engine::LayerMask::GetMask("Default"), nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = engine::Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit, 100, c.mask);
        EXPECT_EQ(found ? hit.collider : nullptr, c.expected) << "mask " << c.mask;
    }
}

TEST_F(PhysicsTest, KeepsTheNearestHitsInDistanceOrderWhenThereAreMoreThanMaxHits) {
    // Made out of distance order; the two at x = 4 tie and keep the order they were made in.
    const std::array<float, 6> xs = {8, 4, 2, 10, 6, 4};
    std::array<engine::BoxCollider*, 6> boxes{};
    for (std::size_t i = 0; i < xs.size(); ++i)
        boxes[i] = MakeBox("b" + std::to_string(i), BoxShape().At({xs[i], 0, 0}).Size({1, 1, 1}));
    std::array<RaycastHit, 4> hits;
    int n = engine::Physics::SphereCastNonAlloc({0, 0, 0}, 0.25f, {1, 0, 0}, hits.data(), 4, 100, AllLayers);
    ASSERT_EQ(n, 4);
    // The boxes at 2, 4, 4 and 6, touched after 1.25, 3.25, 3.25 and 5.25. The ones at 8 and 10
    // are dropped although the box at 8 was made first.
    const std::array<engine::Collider*, 4> expected = {boxes[2], boxes[1], boxes[5], boxes[4]};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(hits[i].collider, expected[i]) << "hit " << i;
        if (i > 0) {
            EXPECT_LE(hits[i - 1].distance, hits[i].distance);
        }
    }
    EXPECT_NEAR(hits[0].distance, 1.25f, 1e-5f);

    // No room means no hits. Below, a limit of 4 admits 1.25 and both at 3.25 but not 5.25, so
    // three remain with a slot to spare.
    EXPECT_EQ(
        engine::Physics::SphereCastNonAlloc({0, 0, 0}, 0.25f, {1, 0, 0}, hits.data(), 0, 100, AllLayers), 0);
    EXPECT_EQ(
        engine::Physics::SphereCastNonAlloc({0, 0, 0}, 0.25f, {1, 0, 0}, hits.data(), 4, 4.0f, AllLayers), 3);
}

// The trigger lies squarely in the path before the wall, and the overlap query is centred inside
// it, so only its trigger flag can keep it out of both answers.
TEST_F(PhysicsTest, TriggerCollidersAreNotSwept) {
    auto* trigger = MakeBox("trigger", BoxShape().At({2, 0, 0}));
    trigger->SetIsTrigger(true);
    auto* wall = MakeBox("wall", BoxShape().At({5, 0, 0}));
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_TRUE(engine::Physics::OverlapSphere({2, 0, 0}, 0.1f).empty());
}

TEST_F(PhysicsTest, CollidersOverlappingAtTheStartComeFirstAtDistanceZero) {
    // Made first yet expected last: distance outranks the order of making, which only decides
    // between the two overlapping boxes at distance 0.
    auto* wall = MakeBox("wall", BoxShape().At({5, 0, 0}));
    auto* around = MakeBox("around", BoxShape().At({0.3f, 0, 0}).Size({2, 2, 2}));  // centre inside
    auto* beside = MakeBox("beside", BoxShape().At({0, 0, -1.5f}).Size({2, 2, 2})); // 0.5 away, radius 0.6
    std::array<RaycastHit, 8> hits;
    int n = engine::Physics::SphereCastNonAlloc({0, 0, 0}, 0.6f, {1, 0, 0}, hits.data(), 8, 100, AllLayers);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider, around);
    EXPECT_EQ(hits[0].distance, 0.0f);
    // The box spans x from -0.7 to 1.3, so its left face is 0.7 from the sphere's centre while the
    // y and z faces are 1 away.
    EXPECT_TRUE(Near(hits[0].point, {-0.7f, 0, 0})); // nearest face from inside
    EXPECT_TRUE(Near(hits[0].normal, {-1, 0, 0}));
    EXPECT_EQ(hits[1].collider, beside);
    EXPECT_EQ(hits[1].distance, 0.0f);
    EXPECT_TRUE(Near(hits[1].point, {0, 0, -0.5f}));
    EXPECT_TRUE(Near(hits[1].normal, {0, 0, 1}));
    EXPECT_EQ(hits[2].collider, wall);

    // No travel at all still finds what the sphere overlaps.
    EXPECT_EQ(engine::Physics::SphereCastNonAlloc({0, 0, 0}, 0.6f, {0, 0, 0}, hits.data(), 8, 0, AllLayers),
              2);
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.6f),
              (std::vector<engine::Collider*>{around, beside}));
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreIgnored) {
    struct Case {
        const char* name;
        void (*disable)(engine::BoxCollider*);
    };
    const Case cases[] = {
        {"disabled", [](engine::BoxCollider* b) { b->SetEnabled(false); }},
        {"objectInactive", [](engine::BoxCollider* b) { b->gameObject().SetActive(false); }},
        {"colliderDestroyedNow", [](engine::BoxCollider* b) { engine::Object::DestroyImmediate(b); }},
        {"objectDestroyedAtFrameEnd",
         [](engine::BoxCollider* b) { engine::Object::Destroy(&b->gameObject()); }},
    };
    for (const Case& c : cases) {
        // Each case gets its own runtime, so boxes of the previous case cannot be hit.
        engine::RuntimeScope scope;
        auto* near = MakeBox("near", BoxShape().At({2, 0, 0}));
        auto* far = MakeBox("far", BoxShape().At({5, 0, 0}));
        c.disable(near);
        // The deferred Destroy needs the frame to end before the object is gone; the other cases
        // have taken effect already.
        scope->Step();
        RaycastHit hit;
        ASSERT_TRUE(engine::Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit)) << c.name;
        EXPECT_EQ(hit.collider, far) << c.name;
    }
}

TEST_F(PhysicsTest, SweepFromABounceContactDoesNotFindTheSameWallAgain) {
    // The disc re-sweeps from where its sphere touched a wall, along the reflected direction.
    MakeBox("left", BoxShape().At({-3.65f, 0.5f, 6}).Size({0.3f, 1, 12}));
    MakeBox("near", BoxShape().At({0, 0.5f, -0.15f}).Size({7, 1, 0.3f}));
    const Vector3 directions[] = {{-1, 0, -1}, {-1, 0, -0.2f}, {-0.3f, 0, -1}, {-1, 0, -0.999f}};
    for (Vector3 d : directions) {
        // The wall faces are at x = -3.5 and z = 0, so the sphere touches at x = -3.25 or z =
        // 0.25. From here each direction meets one wall and then the other within the two bounces.
        Vector3 p{-2.5f, 0.5f, 1.3f};
        d = d.Normalized();
        for (int bounce = 0; bounce < 2; ++bounce) {
            RaycastHit hit;
            ASSERT_TRUE(engine::Physics::SphereCast(p, 0.25f, d, hit, 10)) << d << " bounce " << bounce;
            p = p + d * hit.distance;
            d = Vector3::Reflect(d, hit.normal);
            std::array<RaycastHit, 4> again;
            int n = engine::Physics::SphereCastNonAlloc(p, 0.25f, d, again.data(), 4, 10, AllLayers);
            // At the contact point rounding may leave the sphere touching or slightly inside, so a
            // hit at about zero on the same wall is allowed. One further along would mean that the
            // reflected path runs into the wall it just left.
            for (int i = 0; i < n; ++i)
                EXPECT_FALSE(again[static_cast<std::size_t>(i)].collider == hit.collider &&
                             again[static_cast<std::size_t>(i)].distance > 1e-5f)
                    << d << " bounce " << bounce;
        }
    }
}

} // namespace
