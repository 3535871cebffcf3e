/*
 * Adjusts transforms, mesh colours and sprite colours in place through small stateless helpers.
 * The position setters read the current world position, swap in the new components and write the
 * whole vector back. The mesh colour overloads convert their input and end in the one taking
 * engine::Color, and the sprite tweaks go through ColorHSV.
 */
#include "framework/utils/TransformExtensions.h"

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/utils/ColorHSV.h"
#include "framework/utils/VeskExtensionMethods.h"

#include <vector>

namespace VeskGames {

using engine::Transform;
using engine::Vector3;

void TransformExtensions::SetX(Transform& t, float x) {
    Vector3 p = t.position();
    t.SetPosition({x, p.y, p.z});
}

void TransformExtensions::SetY(Transform& t, float y) {
    Vector3 p = t.position();
    t.SetPosition({p.x, y, p.z});
}

void TransformExtensions::SetZ(Transform& t, float z) {
    Vector3 p = t.position();
    t.SetPosition({p.x, p.y, z});
}

void TransformExtensions::SetXY(Transform& t, float x, float y) {
    t.SetPosition({x, y, t.position().z});
}

void TransformExtensions::SetXZ(Transform& t, float x, float z) {
    t.SetPosition({x, t.position().y, z});
}

Pose TransformExtensions::WorldPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

Pose TransformExtensions::LocalPose(const Transform& t) {
    return {t.localPosition(), t.localRotation()};
}

void TransformExtensions::CenterOnChildren(Transform& parent) {
    const std::vector<Transform*> children = parent.children();
    if (children.empty()) return;
    // Moving the parent carries its children along, so their world positions are saved first and
    // restored afterwards. With children at x 2 and 6 the parent goes to 4 and they stay at 2 and
    // 6.
    std::vector<Vector3> kept;
    Vector3 sum;
    for (Transform* child : children) {
        kept.push_back(child->position());
        sum += child->position();
    }
    parent.SetPosition(sum / static_cast<float>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->SetPosition(kept[i]);
}

engine::Vector2 TransformExtensions::AddScreenSpaceCm(engine::Vector2 v, float cm) {
    // An inch is 2.54 cm, so 5.08 cm at 100 dots per inch is 200 pixels. A negative length shifts
    // the other way.
    const float pixels = cm / 2.54f * engine::Input::dpi();
    return {v.x + pixels, v.y + pixels};
}

void TransformExtensions::ChangeMeshColor(const engine::Component& component, engine::Color color) {
    if (auto* filter = component.GetComponent<engine::MeshFilter>()) filter->ChangeMeshColor(color);
}

void TransformExtensions::ChangeMeshColor(const engine::Component& component, std::uint32_t colorCode) {
    ChangeMeshColor(component, VeskExtensionMethods::ToColor(colorCode));
}

void TransformExtensions::ChangeMeshColor(const engine::Component& component, engine::Color32 color) {
    ChangeMeshColor(component, color.ToColor());
}

engine::Color TransformExtensions::GetMeshColor(const engine::MeshFilter* filter) {
    return filter ? filter->GetMeshColor() : engine::Color::White();
}

void TransformExtensions::SetAlpha(engine::SpriteRenderer& sprite, float alpha) {
    // Written as given, without clamping to 0..1.
    sprite.color.a = alpha;
}

void TransformExtensions::SetColorV(engine::SpriteRenderer& sprite, float value) {
    ColorHSV hsv(sprite.color);
    // A value of 0 makes the colour black, which loses hue and saturation; raising the value later
    // gives a grey, not the earlier colour.
    hsv.v = value;
    sprite.color = VeskExtensionMethods::ChangeColor(sprite.color, hsv.ToColor());
}

void TransformExtensions::SetColorS(engine::SpriteRenderer& sprite, float saturation) {
    ColorHSV hsv(sprite.color);
    // A grey has hue 0, so giving it saturation tints it red: 0.5 grey at full saturation becomes
    // (0.5, 0, 0).
    hsv.s = saturation;
    sprite.color = VeskExtensionMethods::ChangeColor(sprite.color, hsv.ToColor());
}

} // namespace VeskGames
