// The bounds that let queries skip colliders must never skip one the exact tests would report,
// and the world's cached boxes must follow every change of transform, shape and liveness.
#include "PhysicsTestSupport.h"

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/physics/CastTargets.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace physics_test;
using engine::Bounds;
using engine::OrientedBox;
using engine::Quaternion;
using engine::RaycastHit;
namespace geo = engine::BoxGeometry;

namespace {

// Draws come from one seeded source, so a failing case or round number comes back with the same
// values on the next run. Adding, removing or reordering a draw changes every later case of that
// test.
struct Rng {
    engine::RandomSource source;
    explicit Rng(std::uint64_t seed) : source(seed) {}
    float operator()(float a, float b) { return source.Range(a, b); }
    // Callers index containers of n elements with the result, so the range must leave n itself
    // out.
    int Pick(int n) { return source.Range(0, n); }
    // The braces matter: a braced list is evaluated left to right, so x, y and z take their draws
    // in a fixed order, which plain function arguments would not promise.
    Vector3 InCube(float h) { return {(*this)(-h, h), (*this)(-h, h), (*this)(-h, h)}; }
};

// Half extents run from 0.01 to 3, so boxes vary from thin slivers to blocks 6 across but are
// never flat.
OrientedBox RandomBox(Rng& rng, float spread) {
    return {rng.InCube(spread),
            Quaternion::Euler(rng.InCube(180)).Normalized(),
            {rng(0.01f, 3), rng(0.01f, 3), rng(0.01f, 3)}};
}

/// A point on the surface of the box grown by r (a face, edge or corner region) and the outward
/// direction there: a sphere centred on it just touches the box.
std::pair<Vector3, Vector3> TouchingCentre(Rng& rng, const OrientedBox& box, float r) {
    const Vector3 h = box.halfExtents;
    Vector3 local{rng(-h.x, h.x), rng(-h.y, h.y), rng(-h.z, h.z)};
    Vector3 out;
    const int pinned = 1 + rng.Pick(3); // 1: face, 2: edge, 3: corner
    // Pinning moves a random inner point onto the surface one axis at a time. With pinned = 2 and
    // axis = 2 it fixes z, then (2 + 1) % 3 = 0, which is x, leaving y free: a point on an edge
    // along y, with out = (±1, 0, ±1).
    for (int k = 0, axis = rng.Pick(3); k < pinned; ++k, axis = (axis + 1) % 3) {
        const float sign = rng(-1, 1) < 0 ? -1.0f : 1.0f;
        (axis == 0   ? local.x
         : axis == 1 ? local.y
                     : local.z) = sign * (axis == 0   ? h.x
                                          : axis == 1 ? h.y
                                                      : h.z);
        (axis == 0 ? out.x : axis == 1 ? out.y : out.z) = sign;
    }
    // At least one axis is pinned, so out has a length to normalise by.
    const Vector3 normal = box.DirectionToWorld(out.Normalized());
    // The pinned point is the box's nearest point to anything offset along this normal, so the
    // centre ends up exactly r from the surface, up to rounding.
    return {box.ToWorld(local) + normal * r, normal};
}

// The check runs one way only. Bounds may meet where the exact test finds nothing, which merely
// costs time, but an exact hit whose bounds are apart would be lost from query results.
TEST(BroadPhase, BoundsKeepEveryBoxTheExactTestsTouch) {
    Rng rng(2024);
    int sweepHits = 0, overlaps = 0;
    for (int n = 0; n < 40000; ++n) {
        // Mostly near the origin, sometimes far out where rounding is coarser.
        const float spread = n % 5 == 0 ? 2000.0f : 4.0f;
        const OrientedBox box = RandomBox(rng, spread);
        // A zero radius turns the sphere into a point and the sweep into a ray. The moduli 2, 3, 5
        // and 7 share no factor, so every mix of far box, zero radius and grazing kind recurs each
        // 210 cases.
        const float r = n % 7 == 0 ? 0.0f : rng(0.0f, 1.0f);
        Vector3 origin, dir;
        float maxDistance = rng(0.0f, 20.0f);
        if (n % 3 == 0) {
            // Grazing: starting beside the box and moving along its surface, or stopping just at it.
            auto [touch, normal] = TouchingCentre(rng, box, r);
            // A cross product with the normal is perpendicular to it, so the path slides along the
            // surface instead of entering it.
            dir = Vector3::Cross(normal, rng.InCube(1)).Normalized();
            origin = touch - dir * rng(0.0f, 5.0f);
            if (n % 2 == 0) {
                // Even cases aim within 0.001 of the touching centre along the normal and stop
                // within 0.1% of the distance to it, so rounding decides between hit and miss. Odd
                // cases keep the tangent direction and the random length.
                dir = (touch - origin - normal * rng(-1e-3f, 1e-3f)).Normalized();
                maxDistance = (touch - origin).Magnitude() * rng(0.999f, 1.001f);
            }
        } else {
            // Origin and aim are both relative to the box centre, so boxes far from the world
            // origin are hit as often as near ones.
            origin = box.center + rng.InCube(8);
            dir = (box.center + rng.InCube(4) - origin).Normalized();
        }
        // Vectors of almost no length can normalise to zero, which leaves no direction to sweep
        // along.
        if (dir.SqrMagnitude() == 0.0f) continue;
        const Bounds boxBounds = geo::BoundsOf(box);
        if (geo::SweepSphere(box, origin, r, dir, maxDistance)) {
            ++sweepHits;
            ASSERT_TRUE(geo::MayOverlap(boxBounds, geo::SweptBounds(origin, r, dir, maxDistance)))
                << "case " << n;
        }
        // With a distance of 0 the swept bounds shrink to those of the resting sphere, so the same
        // function is checked for overlap queries too.
        if (geo::OverlapsSphere(box, origin, r)) {
            ++overlaps;
            ASSERT_TRUE(geo::MayOverlap(boxBounds, geo::SweptBounds(origin, r, dir, 0.0f))) << "case " << n;
        }
    }
    // The assertions above run only after an exact hit. These floors stop the test from passing
    // because the generator missed everything.
    EXPECT_GT(sweepHits, 10000);
    EXPECT_GT(overlaps, 500);
}

TEST(BroadPhase, BoundsRejectFarBoxesAndNeverRejectOnNonFiniteInput) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Bounds unitBox = geo::BoundsOf({{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}});
    struct Case {
        const char* name;
        Vector3 origin;
        float radius;
        Vector3 direction;
        float maxDistance;
        bool mayMeet;
    };
    // The box spans -1 to 1. After 3.4 the sphere's front is at -5 + 3.4 + 0.5 = -1.1, short of
    // the face; after 3.6 it is at -0.9, past it. A radius of -1.5 must reach from 2.2 down to
    // 0.7. The last four lie at z = 9, well clear of the box, yet must be kept: a bound made from
    // NaN or infinity can rule nothing out, so the exact test has to decide.
    const Case cases[] = {
        {"sweepEndsShort", {-5, 0, 0}, 0.5f, {1, 0, 0}, 3.4f, false},
        {"sweepReaches", {-5, 0, 0}, 0.5f, {1, 0, 0}, 3.6f, true},
        {"passesAbove", {-5, 1.6f, 0}, 0.5f, {1, 0, 0}, 10, false},
        {"sphereBeside", {0, 0, 1.9f}, 0.5f, {0, 0, 1}, 0, false},
        {"negativeRadiusCountsAsItsSize", {0, 0, 2.2f}, -1.5f, {0, 0, 1}, 0, true},
        {"endlessSweep", {-5, 0, 9}, 0.5f, {1, 0, 0}, inf, true},
        {"nanOrigin", {nan, 0, 9}, 0.5f, {1, 0, 0}, 1, true},
        {"nanRadius", {-5, 0, 9}, nan, {1, 0, 0}, 1, true},
        {"nanDistance", {-5, 0, 9}, 0.5f, {1, 0, 0}, nan, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geo::MayOverlap(unitBox, geo::SweptBounds(c.origin, c.radius, c.direction, c.maxDistance)),
                  c.mayMeet)
            << c.name;
    // The same rule for the box's side: a centre at infinity must not lead to a rejection either.
    const Bounds farBox = geo::BoundsOf({{0, 0, inf}, Quaternion::Identity(), {1, 1, 1}});
    EXPECT_TRUE(geo::MayOverlap(farBox, geo::SweptBounds({0, 0, 0}, 1, {1, 0, 0}, 1)));
}

/// The answers of the queries worked out from scratch: every collider of the scene in the order
/// made, its box from its transform, no caches.
struct ReferenceScene {
    // Nothing is ever erased: a destroyed box stays as a reference that yields null. That keeps
    // the order of making intact, which settles ties.
    std::vector<engine::Ref<engine::BoxCollider>> boxes;

    // The world transform is read afresh on each call, so changes of a parent are included. A
    // negative scale would give negative half extents, hence fabs: size 2 at scale -3 gives -3,
    // stored as 3. Hits are later compared with ==, so this arithmetic has to round as the
    // engine's does.
    static OrientedBox BoxOf(const engine::BoxCollider& c) {
        const engine::Transform& t = c.transform();
        Vector3 scaled = Vector3::Scale(t.lossyScale(), c.size()) * 0.5f;
        return {t.TransformPoint(c.center()),
                t.rotation(),
                {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)}};
    }
    // The null test comes first because destroyed boxes are still listed.
    bool Queryable(const engine::BoxCollider* c, int mask) const {
        return c && c->isActiveAndEnabled() && !c->isTrigger() &&
               engine::LayerMask::Contains(mask, c->gameObject().layer());
    }
    std::vector<RaycastHit> Sweep(Vector3 o, float r, Vector3 d, int maxHits, float maxDistance,
                                  int mask) const {
        std::vector<RaycastHit> hits;
        for (const auto& ref : boxes)
            if (engine::BoxCollider* c = ref.get(); Queryable(c, mask))
                if (auto hit = geo::SweepSphere(BoxOf(*c), o, r, d.Normalized(), maxDistance))
                    hits.push_back({hit->point, hit->normal, hit->distance, c});
        // Boxes already overlapping the start all report distance 0. A stable sort leaves such
        // ties in the order made, which the engine's answer must match.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        // Cutting after the sort keeps the nearest hits; cutting while collecting would keep the
        // earliest made.
        hits.resize(std::min(hits.size(), static_cast<std::size_t>(maxHits)));
        return hits;
    }
    // The result stays in the order made and is compared as a whole vector, so the engine's order
    // is checked along with its contents.
    std::vector<engine::Collider*> Overlap(Vector3 p, float r, int mask) const {
        std::vector<engine::Collider*> found;
        for (const auto& ref : boxes)
            if (engine::BoxCollider* c = ref.get();
                Queryable(c, mask) && geo::OverlapsSphere(BoxOf(*c), p, r))
                found.push_back(c);
        return found;
    }
};

// Exact comparison without tolerance: 0 and -0 count as equal, and a NaN equals nothing, not even
// itself.
bool SameBits(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Each round makes one random kind of change, then asks the engine and the reference scene the
// same eight questions. A cached box that missed the change gives a different hit, distance or
// point.
TEST_F(PhysicsTest, QueriesMatchAnUncachedSceneThroughEveryKindOfChange) {
    Rng rng(77);
    ReferenceScene scene;
    std::vector<engine::GameObject*> parents;
    for (int i = 0; i < 3; ++i) {
        parents.push_back(engine::GameObject::Create("parent" + std::to_string(i)));
        parents.back()->transform().SetPosition(rng.InCube(3));
    }
    auto addBox = [&] {
        BoxShape shape = BoxShape().At(rng.InCube(6)).Size({rng(0.1f, 3), rng(0.1f, 3), rng(0.1f, 3)});
        shape.Turned(rng.InCube(180)).OnLayer(rng.Pick(4) == 0 ? "Other" : "Wall");
        engine::BoxCollider* box = MakeBox("box", shape);
        if (rng.Pick(3) == 0)
            box->transform().SetParent(&parents[static_cast<std::size_t>(rng.Pick(3))]->transform());
        scene.boxes.emplace_back(box);
    };
    for (int i = 0; i < 12; ++i)
        addBox();
    const int wallMask = engine::LayerMask::GetMask("Wall");
    int hitsSeen = 0;
    int staleCopiesToldApart = 0;
    engine::CastTargets lastRound; // the walls as the previous round left them
    // Gives the first round a copy from before its change; the end of each round renews it.
    lastRound.Capture(wallMask);
    for (int round = 0; round < 400; ++round) {
        auto& pick = scene.boxes[static_cast<std::size_t>(rng.Pick(static_cast<int>(scene.boxes.size())))];
        // Taken out before the switch because addBox can reallocate the vector and leave pick
        // dangling. It is null once the box has been destroyed, so each case tests it.
        engine::BoxCollider* box = pick.get();
        engine::Transform& parent = parents[static_cast<std::size_t>(rng.Pick(3))]->transform();
        switch (rng.Pick(13)) {
        case 0:
            if (box) box->transform().SetPosition(rng.InCube(6));
            break;
        case 1:
            if (box) box->transform().SetEulerAngles(rng.InCube(180));
            break;
        case 2: // a parent moves, turns or grows: its boxes follow without being touched
            if (rng.Pick(3) == 0) parent.SetPosition(rng.InCube(3));
            if (rng.Pick(3) == 0) parent.SetEulerAngles(rng.InCube(180));
            if (rng.Pick(3) == 0) parent.SetLocalScale({rng(0.5f, 2), 1, rng(0.5f, 2)});
            break;
        case 3:
            if (box) box->SetSize({rng(0.1f, 3), rng(0.1f, 3), rng(0.1f, 3)});
            break;
        case 4:
            if (box) box->SetCenter(rng.InCube(1));
            break;
        case 5:
            if (box) box->SetEnabled(!box->enabled());
            break;
        case 6:
            if (box) box->gameObject().SetActive(!box->gameObject().activeSelf());
            break;
        case 7:
            // The children stop or start being queryable although nothing is called on them.
            parent.gameObject().SetActive(!parent.gameObject().activeSelf());
            break;
        case 8:
            if (box) box->SetIsTrigger(!box->isTrigger());
            break;
        case 9:
            if (box)
                box->gameObject().SetLayer(engine::LayerMask::NameToLayer(rng.Pick(2) ? "Wall" : "Other"));
            break;
        case 10: // moved to another parent or to the root, keeping or dropping its world placement
            if (box) box->transform().SetParent(rng.Pick(3) == 0 ? nullptr : &parent, rng.Pick(2) == 0);
            break;
        // Takes the draws 11 and 12. A live box is destroyed half the time; otherwise, and
        // whenever the pick is already dead, a new one is made, so the scene does not run empty.
        default:
            if (box && rng.Pick(2))
                engine::Object::DestroyImmediate(&box->gameObject());
            else
                addBox();
        }
        for (int q = 0; q < 8; ++q) {
            // Aimed at a box, so that most sweeps touch something.
            const auto& aim =
                scene.boxes[static_cast<std::size_t>(rng.Pick(static_cast<int>(scene.boxes.size())))];
            const Vector3 target = aim ? aim->transform().position() : Vector3{};
            const Vector3 origin = rng.InCube(7);
            // Left unnormalised on purpose of the comparison: both sides have to normalise it and
            // measure distance in world units.
            const Vector3 dir = target + rng.InCube(1) - origin;
            const float r = rng(0.0f, 1.0f), maxDistance = rng(0.0f, 16.0f);
            const int mask = q % 2 ? wallMask : engine::Physics::AllLayers;
            // Room for five only, so crowded sweeps also check which hits are dropped.
            std::array<RaycastHit, 5> hits;
            const int count =
                engine::Physics::SphereCastNonAlloc(origin, r, dir, hits.data(), 5, maxDistance, mask);
            const std::vector<RaycastHit> expected = scene.Sweep(origin, r, dir, 5, maxDistance, mask);
            ASSERT_EQ(count, static_cast<int>(expected.size())) << "round " << round;
            for (int i = 0; i < count; ++i) {
                const RaycastHit& got = hits[static_cast<std::size_t>(i)];
                const RaycastHit& want = expected[static_cast<std::size_t>(i)];
                EXPECT_EQ(got.collider, want.collider) << "round " << round << " hit " << i;
                EXPECT_EQ(got.distance, want.distance) << "round " << round << " hit " << i;
                EXPECT_TRUE(SameBits(got.point, want.point) && SameBits(got.normal, want.normal))
                    << "round " << round << " hit " << i;
            }
            hitsSeen += count;
            // A copy of the walls answers as the world does now, without naming colliders; the
            // previous round's copy equals the current one only if it still answers alike.
            if (mask == wallMask) {
                engine::CastTargets now;
                now.Capture(wallMask);
                std::array<RaycastHit, 5> copied, stale;
                ASSERT_EQ(now.SphereCast(origin, r, dir, copied.data(), 5, maxDistance), count);
                for (int i = 0; i < count; ++i) {
                    const RaycastHit& got = copied[static_cast<std::size_t>(i)];
                    const RaycastHit& want = hits[static_cast<std::size_t>(i)];
                    // The copy holds shapes alone, so its hits cannot lead back to a collider.
                    EXPECT_EQ(got.collider, nullptr);
                    EXPECT_TRUE(got.distance == want.distance && SameBits(got.point, want.point) &&
                                SameBits(got.normal, want.normal))
                        << "round " << round << " hit " << i;
                }
                const int staleCount = lastRound.SphereCast(origin, r, dir, stale.data(), 5, maxDistance);
                const bool staleAgrees =
                    staleCount == count && std::equal(stale.begin(), stale.begin() + count, copied.begin(),
                                                      [](const RaycastHit& a, const RaycastHit& b) {
                                                          return a.distance == b.distance &&
                                                                 SameBits(a.point, b.point);
                                                      });
                // An agreeing sweep proves nothing, since the change may lie off its path. Only a
                // differing answer shows that the copies must compare unequal.
                if (!staleAgrees) {
                    EXPECT_FALSE(lastRound == now) << "round " << round;
                    ++staleCopiesToldApart;
                }
            }
            // The tripled radius, up to 3, makes overlaps common enough to be worth comparing.
            EXPECT_EQ(engine::Physics::OverlapSphere(origin, r * 3, mask), scene.Overlap(origin, r * 3, mask))
                << "round " << round;
        }
        // Taken after the queries, so it holds the walls as they are before the next round's
        // change.
        lastRound.Capture(wallMask);
    }
    EXPECT_GT(hitsSeen, 500);
    EXPECT_GT(staleCopiesToldApart, 10);
}

} // namespace
