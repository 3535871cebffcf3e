// A stretchy arm that reaches from the character's shoulder (root) to the held disc: a start
// ball, a cylinder and an end ball, thinning as the arm gets longer.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

class StretchArmHandler : public engine::Component {
public:
    engine::Ref<engine::Transform> StartBall;
    engine::Ref<engine::Transform> EndBall;
    engine::Ref<engine::Transform> Cylinder;
    engine::Ref<engine::MeshRenderer> startBallRenderer;
    engine::Ref<engine::MeshRenderer> endBallRenderer;
    engine::Ref<engine::MeshRenderer> cylinderRenderer;
    /// The shoulder the arm grows from.
    engine::Ref<engine::Transform> root;
    float baseWidth = 1.0f;
    float stretchWidthModifier = 0.7f; // width factor at stretchWidthMaxLength and beyond
    float stretchWidthMaxLength = 2.0f;
    float discHoldRadius = 1.0f;

    /// Puts the start ball and cylinder at the arm's position and gives all parts the material.
    void Init(std::shared_ptr<engine::Material> material);
    /// Stretches the arm from root to just behind endPosition.
    void UpdateArmPosition(engine::Vector3 endPosition);
    /// Width of the arm parts for an arm of the given length.
    float WidthForLength(float length) const;
};
