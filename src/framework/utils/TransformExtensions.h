// Helpers on scene objects: setting single world-position components, poses, centring a parent
// on its children, mesh colours, sprite colour tweaks and screen-space offsets.
#pragma once

#include "engine/Math.h"

#include <cstdint>

namespace engine {
class Component;
class MeshFilter;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace VeskGames {

/// A position and a rotation as one record.
struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

struct TransformExtensions {
    // World-position components; the others are kept.
    static void SetX(engine::Transform& t, float x);
    static void SetY(engine::Transform& t, float y);
    static void SetZ(engine::Transform& t, float z);
    static void SetXY(engine::Transform& t, float x, float y);
    static void SetXZ(engine::Transform& t, float x, float z);

    static Pose WorldPose(const engine::Transform& t);
    static Pose LocalPose(const engine::Transform& t);

    /// Moves the parent to the mean world position of its direct children; the children keep
    /// their world positions. Nothing happens without children.
    static void CenterOnChildren(engine::Transform& parent);

    /// v + cm / 2.54 x the screen's dots per inch (on both axes).
    static engine::Vector2 AddScreenSpaceCm(engine::Vector2 v, float cm);

    /// Every vertex of the mesh on the component's object takes the colour (one colour per vertex
    /// is made when the mesh has none); nothing when the object has no mesh.
    static void ChangeMeshColor(const engine::Component& component, engine::Color color);
    /// The colour code is read as 0xRRGGBBAA.
    static void ChangeMeshColor(const engine::Component& component, std::uint32_t colorCode);
    static void ChangeMeshColor(const engine::Component& component, engine::Color32 color);
    /// The first vertex colour, white without a mesh or without vertex colours.
    static engine::Color GetMeshColor(const engine::MeshFilter* filter);

    static void SetAlpha(engine::SpriteRenderer& sprite, float alpha);
    /// Replace the value (or the saturation) of the sprite's colour in HSV, keeping its alpha.
    static void SetColorV(engine::SpriteRenderer& sprite, float value);
    static void SetColorS(engine::SpriteRenderer& sprite, float saturation);
};

} // namespace VeskGames
