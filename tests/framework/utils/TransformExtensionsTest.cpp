/*
 * Exercises the helpers for transforms, mesh and sprite colours and screen distances on real
 * engine objects. Objects are created inside a runtime scope that belongs to the fixture. The
 * transform tests use moved, scaled or turned parents, because world and local values would
 * otherwise agree and hide a mix-up. The colour tests also look at what must stay unchanged, such
 * as alpha and a mesh shared with another object.
 */
#include "framework/utils/TransformExtensions.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/utils/ColorHSV.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using VeskGames::TransformExtensions;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class TransformExtensionsTest : public ::testing::Test {
protected:
    // Built before and destroyed after each test body, so the engine objects made there exist
    // within a running runtime.
    engine::RuntimeScope rt;
};

TEST_F(TransformExtensionsTest, ComponentSettersWorkInWorldSpaceUnderAMovedParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child");
    // Passing false keeps the child's local values, so the local position set next is scaled and
    // shifted by the parent.
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 1, 1}); // world (12, 2, 2)

    // The lambdas capture nothing, so they convert to plain function pointers and setters with
    // different arguments fit in one table.
    const struct {
        void (*set)(engine::Transform&);
        Vector3 expected;
    } cases[] = {
        {[](engine::Transform& t) { TransformExtensions::SetX(t, 5); }, {5, 2, 2}},
        {[](engine::Transform& t) { TransformExtensions::SetY(t, 5); }, {12, 5, 2}},
        {[](engine::Transform& t) { TransformExtensions::SetZ(t, 5); }, {12, 2, 5}},
        {[](engine::Transform& t) { TransformExtensions::SetXY(t, 5, 6); }, {5, 6, 2}},
        {[](engine::Transform& t) { TransformExtensions::SetXZ(t, 5, 6); }, {5, 2, 6}},
    };
    for (const auto& c : cases) {
        // Each setter starts again from world (12, 2, 2); without the reset, one case would carry
        // its change into the next.
        child->transform().SetLocalPosition({1, 1, 1});
        c.set(child->transform());
        // For SetX the world value 5 means a local x of (5 - 10) / 2 = -2.5. A setter that wrote 5
        // as the local value would end at 20.
        ExpectNear(child->transform().position(), c.expected);
    }
}

TEST_F(TransformExtensionsTest, PosesAreWorldOrLocal) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({0, 0, 3});
    // The quarter turn makes the local and world poses differ in rotation as well as position.
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 0, 0});
    const auto local = TransformExtensions::LocalPose(child->transform());
    const auto world = TransformExtensions::WorldPose(child->transform());
    ExpectNear(local.position, {1, 0, 0});
    ExpectNear(world.position, child->transform().position());
    // The child has no rotation of its own, so the 90 degrees come from the parent. The tolerance
    // is wider because the angle is recovered from a rotation.
    EXPECT_NEAR(world.rotation.EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TransformExtensionsTest, CenteringOnChildrenKeepsTheChildrenWhereTheyAre) {
    GameObject* parent = GameObject::Create("Parent");
    TransformExtensions::CenterOnChildren(parent->transform()); // no children: nothing moves
    ExpectNear(parent->transform().position(), {0, 0, 0});
    // The average is (6 / 3, 3 / 3, 6 / 3) = (2, 1, 2), the position expected of the parent below.
    const Vector3 spots[] = {{2, 0, 0}, {4, 0, 2}, {0, 3, 4}};
    for (Vector3 p : spots) {
        GameObject* child = GameObject::Create("Child");
        child->transform().SetParent(&parent->transform());
        child->transform().SetPosition(p);
    }
    TransformExtensions::CenterOnChildren(parent->transform());
    ExpectNear(parent->transform().position(), {2, 1, 2});
    // Moving the parent alone would drag the children along, so their local positions have to be
    // adjusted to keep these world positions.
    for (int i = 0; i < 3; ++i)
        ExpectNear(parent->transform().GetChild(i)->position(), spots[i]);
}

TEST_F(TransformExtensionsTest, MeshColoursAreSetOnTheObjectsOwnMesh) {
    // Both filters start with the same mesh, so a colour written directly into it would also show
    // on the second object.
    auto shared = engine::Mesh::Box({1, 1, 1});
    GameObject* a = GameObject::Create("A");
    auto* filterA = a->AddComponent<engine::MeshFilter>();
    filterA->SetSharedMesh(shared);
    GameObject* b = GameObject::Create("B");
    b->AddComponent<engine::MeshFilter>()->SetSharedMesh(shared);

    // The explicit type selects the packed overload: red 0xFF, green and blue 0, alpha 0x80, which
    // is 128.
    TransformExtensions::ChangeMeshColor(a->transform(), std::uint32_t{0xFF000080});
    const Color c = TransformExtensions::GetMeshColor(filterA);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    // One colour per vertex is required, so the array must match the vertex count of the mesh.
    EXPECT_EQ(filterA->sharedMesh()->colors.size(), shared->vertices.size());
    // White is the answer for a mesh whose colours were not set and also for a null filter, so b
    // still being white shows that the shared mesh was not changed.
    EXPECT_EQ(TransformExtensions::GetMeshColor(b->GetComponent<engine::MeshFilter>()), Color::White());
    EXPECT_EQ(TransformExtensions::GetMeshColor(nullptr), Color::White());
    // An object without a mesh is left alone.
    TransformExtensions::ChangeMeshColor(GameObject::Create("Empty")->transform(), Color::Black());
}

TEST_F(TransformExtensionsTest, SpriteColourTweaksKeepAlpha) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->color = Color{1.0f, 0.0f, 0.0f, 0.4f};
    TransformExtensions::SetColorV(*sprite, 0.5f);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.4f);
    // This builds on the value of 0.5 set above: without saturation the red turns into a grey of
    // 0.5, so green rises from 0 to 0.5.
    TransformExtensions::SetColorS(*sprite, 0.0f);
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.4f);
    TransformExtensions::SetAlpha(*sprite, 1.0f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
}

TEST_F(TransformExtensionsTest, ScreenSpaceCentimetresFollowTheDpi) {
    // 254 dots per inch divided by 2.54 centimetres per inch is 100 pixels per centimetre. The
    // distance is added to both axes, so (10, 20) becomes (110, 120).
    engine::Input::SetDpi(254.0f);
    const engine::Vector2 moved = TransformExtensions::AddScreenSpaceCm({10, 20}, 1.0f);
    EXPECT_NEAR(moved.x, 110.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 120.0f, 1e-3f);
}

} // namespace
