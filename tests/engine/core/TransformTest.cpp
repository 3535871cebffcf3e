/*
 * Checks how transforms combine along a parent chain, how they behave when reparented, and that
 * the world values they keep stay correct. Most tests build a short chain with Make and compare
 * against values worked out by hand, to within 1e-4. The test of kept values instead recomputes
 * everything from local values and demands exact equality. The expected numbers rest on applying
 * scale first, then rotation, then translation, with a yaw of 90 degrees turning +z into +x.
 */
#include "engine/Transform.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace engine;

namespace {

void ExpectNear(Vector3 got, Vector3 want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
protected:
    RuntimeScope rt;
    // Parenting with false keeps the local values, so a new child sits exactly at its parent's
    // placement until a test moves it.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        Transform& t = GameObject::Create(name)->transform();
        if (parent) t.SetParent(parent, false);
        return t;
    }
};

TEST_F(TransformTest, WorldValuesComposeUpTheParentChain) {
    // In the last case local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and
    // moved by the parent to (7, 0, 0). Any other order of the three would give a different point.
    struct Case {
        const char* name;
        Vector3 parentPos, parentEuler, parentScale, localPos, world;
    } cases[] = {
        {"no parent change", {}, {}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {"translated parent", {10, 0, -5}, {}, {1, 1, 1}, {1, 2, 3}, {11, 2, -2}},
        {"yawed parent", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {"scaled parent", {1, 1, 1}, {}, {2, 3, 4}, {1, 1, 1}, {3, 4, 5}},
        {"all at once", {5, 0, 0}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {7, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& parent = Make("P");
        parent.SetLocalPosition(c.parentPos);
        parent.SetLocalEulerAngles(c.parentEuler);
        parent.SetLocalScale(c.parentScale);
        Transform& child = Make("C", &parent);
        child.SetLocalPosition(c.localPos);
        ExpectNear(child.position(), c.world, "position");
        ExpectNear(parent.TransformPoint(c.localPos), c.world, "TransformPoint");
        // Going back divides by the parent's scale, so no case may use a zero scale.
        ExpectNear(parent.InverseTransformPoint(c.world), c.localPos, "InverseTransformPoint");
        // The setter takes a world point and has to turn it into a local one. Under the yawed
        // parent, one unit along world x is one unit along local z.
        child.SetPosition(c.world + Vector3{1, 0, 0});
        ExpectNear(child.position(), c.world + Vector3{1, 0, 0}, "SetPosition round trip");
    }
}

TEST_F(TransformTest, RotationAndScaleCompose) {
    Transform& p = Make("P");
    Transform& c = Make("C", &p);
    Transform& g = Make("G", &c);
    p.SetLocalEulerAngles({0, 30, 0});
    c.SetLocalEulerAngles({0, 60, 0});
    // The yaws add up, 30 + 60 = 90, and g has no turn of its own, so its forward is +x.
    ExpectNear(g.forward(), {1, 0, 0});
    g.SetRotation(Quaternion::Euler(0, 0, 0));
    ExpectNear(g.forward(), {0, 0, 1});
    // To face world +z under parents turned by 90 degrees, g needs a local yaw of -90, which takes
    // forward to -x.
    ExpectNear(g.localRotation() * Vector3::Forward(), {-1, 0, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalScale({1, 3, 1});
    // Scales are multiplied per axis without regard to the rotations between them: (2 * 1, 2 * 3,
    // 2 * 1).
    ExpectNear(g.lossyScale(), {2, 6, 2});
    EXPECT_EQ(g.root(), &p);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    // With the world placement kept, local becomes ((1 - 5) / 2, 2 / 2, 3 / 2) = (-2, 1, 1.5), and
    // the local scale makes up for the parent's. With the local one kept, world becomes (5 + 2 *
    // 1, 2 * 2, 2 * 3) = (7, 4, 6).
    struct Case {
        bool worldPositionStays;
        Vector3 world, local, lossyScale; // under the parent
    } cases[] = {{true, {1, 2, 3}, {-2, 1, 1.5f}, {1, 1, 1}}, {false, {7, 4, 6}, {1, 2, 3}, {2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        Transform& parent = Make("P");
        parent.SetLocalPosition({5, 0, 0});
        parent.SetLocalScale({2, 2, 2});
        Transform& child = Make("C");
        child.SetLocalPosition({1, 2, 3});
        child.SetParent(&parent, c.worldPositionStays);
        ExpectNear(child.position(), c.world, "world");
        ExpectNear(child.localPosition(), c.local, "local");
        ExpectNear(child.lossyScale(), c.lossyScale, "scale");
        EXPECT_EQ(child.parent(), &parent);
        ASSERT_EQ(parent.childCount(), 1);
        EXPECT_EQ(parent.GetChild(0), &child);
        // Both modes end at (1, 2, 3): one writes the unchanged world position back into local,
        // the other drops the parent from a local position that never changed.
        child.SetParent(nullptr, c.worldPositionStays);
        EXPECT_EQ(parent.childCount(), 0);
        ExpectNear(child.position(), {1, 2, 3}, "after unparenting");
    }
}

TEST_F(TransformTest, CyclesAreRefused) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    // Covers a grandchild, a direct child and the transform itself as the new parent. The cases
    // share one chain, which works because a refused call must leave every link as it was.
    struct Case {
        Transform* child;
        Transform* parent;
    } cases[] = {{&a, &c}, {&a, &b}, {&b, &c}, {&a, &a}};
    for (const Case& k : cases) {
        k.child->SetParent(k.parent);
        EXPECT_EQ(a.parent(), nullptr);
        EXPECT_EQ(b.parent(), &a);
        EXPECT_EQ(c.parent(), &b);
        EXPECT_EQ(a.childCount(), 1);
        EXPECT_EQ(b.childCount(), 1);
        EXPECT_EQ(c.childCount(), 0);
    }
}

TEST_F(TransformTest, ReparentingMovesBetweenParentsAndFindsByName) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C", &a);
    Make("D", &a);
    EXPECT_EQ(a.Find("C"), &c);
    EXPECT_EQ(a.Find("Nope"), nullptr);
    c.SetParent(&b);
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(b.Find("C"), &c);
    EXPECT_EQ(a.Find("C"), nullptr);
}

TEST_F(TransformTest, ParentingAcrossScenesMovesTheChildToTheParentsScene) {
    // The scene is built empty, so the three objects counted at the end are P, C and G.
    SceneManager::RegisterScene("Other", [](Scene&) {});
    SceneManager::LoadScene("Other", LoadSceneMode::Additive);
    Scene* other = SceneManager::GetSceneByName("Other");
    Transform& parent = GameObject::Create("P", other)->transform();
    Transform& child = Make("C");
    Make("G", &child);
    child.SetParent(&parent);
    EXPECT_EQ(child.gameObject().scene(), other);
    // G was never reparented itself; it has to follow C into the other scene.
    EXPECT_EQ(child.Find("G")->gameObject().scene(), other);
    EXPECT_EQ(other->GetAllGameObjects().size(), 3u);
}

// World values are kept between reads; they must be exactly what walking the chain gives, after
// any change above or at a transform.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
    // Collects the chain from t up to the root, then composes from the root down. A transform
    // without a parent skips the loop and gives its local values.
    auto walked = [](const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* p = &t; p; p = p->parent())
            chain.push_back(p);
        Vector3 pos = chain.back()->localPosition();
        Quaternion rot = chain.back()->localRotation();
        for (std::size_t i = chain.size() - 1; i-- > 0;) {
            // The product runs from the nearest ancestor outwards, as it does for the final scale
            // below. Float products depend on their order, and the results are compared exactly.
            Vector3 scale = chain[i + 1]->localScale();
            for (const Transform* p = chain[i + 1]->parent(); p; p = p->parent())
                scale = Vector3::Scale(scale, p->localScale());
            pos = pos + rot * Vector3::Scale(scale, chain[i]->localPosition());
            rot = rot * chain[i]->localRotation();
        }
        Vector3 scale = t.localScale();
        for (const Transform* p = t.parent(); p; p = p->parent())
            scale = Vector3::Scale(scale, p->localScale());
        return std::tuple{pos, rot, scale};
    };
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    Transform& other = Make("Other");
    auto expectExact = [&](const char* step) {
        // All four are checked after each step, including those the change should not touch.
        // Reading them also leaves fresh kept values behind, so a missed update shows up after the
        // next change.
        for (const Transform* t : {&a, &b, &c, &other}) {
            SCOPED_TRACE(step);
            auto [pos, rot, scale] = walked(*t);
            EXPECT_EQ(t->position(), pos);
            EXPECT_EQ(t->rotation(), rot);
            EXPECT_EQ(t->lossyScale(), scale);
        }
    };
    a.SetLocalPosition({1.1f, 2.3f, -0.7f});
    b.SetLocalEulerAngles({10, 33, 5});
    b.SetLocalScale({1.3f, 0.7f, 2.1f});
    c.SetLocalPosition({0.3f, -1.9f, 4.4f});
    other.SetLocalPosition({9, 9, 9});
    expectExact("set up");
    const Vector3 before = c.position();
    a.SetLocalEulerAngles({0, 71, 0}); // a change at the top moves everything below
    expectExact("top turned");
    // Makes sure the turn really moved c; otherwise a stale value could pass as a correct one.
    EXPECT_FALSE(c.position() == before);
    b.SetLocalScale({0.5f, 3, 1});
    expectExact("middle scaled");
    c.SetParent(&other, true);
    expectExact("reparented keeping the world placement");
    other.SetLocalPosition({-4, 0, 2});
    expectExact("new parent moved");
    b.SetParent(&c, false); // a's old middle under its old child's new chain
    expectExact("reparented keeping the local values");
    c.SetPosition({3, 2, 1});
    expectExact("world position set");
    b.SetRotation(Quaternion::Euler(20, 40, 60));
    expectExact("world rotation set");
    // b still hangs below c here, so the change has to reach b as well.
    c.SetParent(nullptr);
    expectExact("unparented");
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    Transform& t = Make("T");
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, 5});
    ExpectNear(t.forward(), {0, 0, 1});
    // The argument is a point, not a direction: from (1, 0, 1) the way to (4, 0, 1) is (3, 0, 0),
    // which is +x.
    t.LookAt({4, 0, 1});
    ExpectNear(t.forward(), {1, 0, 0});
    t.LookAt(t.position()); // no direction: unchanged
    ExpectNear(t.forward(), {1, 0, 0});
}

} // namespace
