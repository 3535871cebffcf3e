/*
 * Init places the start ball and cylinder once; each UpdateArmPosition then moves the arm to root,
 * places the end ball near the disc, and turns and scales the three parts to span the gap. The
 * parts and root may each be missing.
 */
#include "game/characters/StretchArmHandler.h"

#include "engine/Transform.h"
#include "engine/visual/MeshRenderer.h"

#include <utility>

void StretchArmHandler::Init(std::shared_ptr<engine::Material> material) {
    const engine::Vector3 armPosition = transform().position();
    if (StartBall) StartBall->SetPosition(armPosition);
    if (Cylinder) Cylinder->SetPosition(armPosition);
    for (const auto& renderer : {startBallRenderer, endBallRenderer, cylinderRenderer})
        if (renderer) renderer->SetMaterial(material);
}

float StretchArmHandler::WidthForLength(float length) const {
    const float stretch = length / stretchWidthMaxLength;
    return baseWidth * engine::Mathf::Lerp(1.0f, stretchWidthModifier, stretch * stretch);
}

void StretchArmHandler::UpdateArmPosition(engine::Vector3 endPosition) {
    // Must come first: the rotation and length below are measured from this position.
    if (root) transform().SetPosition(root->position());
    const engine::Vector3 armPosition = transform().position();
    const engine::Vector3 fromEnd = (root ? root->position() : armPosition) - endPosition;
    // The middle component is the end point's height, not a difference: the end ball sits a
    // little above and behind the disc, seen from the shoulder.
    const engine::Vector3 d = engine::Vector3(fromEnd.x, endPosition.y, fromEnd.z).Normalized();
    const engine::Vector3 endBallPosition = endPosition + d * (0.5f * discHoldRadius);
    if (EndBall) EndBall->SetPosition(endBallPosition);

    // The rotation points local z at the end ball, so the length goes into the cylinder's z scale
    // below.
    const engine::Quaternion r = engine::Quaternion::LookRotation(endBallPosition - armPosition);
    for (const auto& part : {Cylinder, StartBall, EndBall})
        if (part) part->SetRotation(r);

    const float length = engine::Vector3::Distance(armPosition, endBallPosition);
    const float w = WidthForLength(length);
    if (Cylinder) Cylinder->SetLocalScale({w, w, length});
    if (StartBall) StartBall->SetLocalScale({w, w, w});
    if (EndBall) EndBall->SetLocalScale({w, w, w});
}
