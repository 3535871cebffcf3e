// Helpers shared by the physics tests: boxes placed in a fresh runtime and vector matchers.
#pragma once

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
} // namespace engine

namespace physics_test {

using engine::Vector3;

/// Placement of a test box: a unit cube at the origin on the "Wall" layer unless told otherwise.
struct BoxShape {
    Vector3 position;
    Vector3 size = Vector3::One();
    Vector3 euler;
    Vector3 scale = Vector3::One();
    std::string layer = "Wall";

    BoxShape& At(Vector3 p) { return position = p, *this; }
    BoxShape& Size(Vector3 s) { return size = s, *this; }
    BoxShape& Turned(Vector3 e) { return euler = e, *this; }
    BoxShape& Scaled(Vector3 s) { return scale = s, *this; }
    BoxShape& OnLayer(std::string l) { return layer = std::move(l), *this; }
};

inline engine::BoxCollider* MakeBox(const std::string& name, const BoxShape& shape) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(shape.position);
    go->transform().SetEulerAngles(shape.euler);
    go->transform().SetLocalScale(shape.scale);
    go->SetLayer(engine::LayerMask::NameToLayer(shape.layer));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(shape.size);
    return box;
}

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if ((actual - expected).Magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

struct PhysicsTest : ::testing::Test {
    engine::RuntimeScope rt;
};

} // namespace physics_test
