/*
 * Builds the marker as two child sprites under one object, which starts inactive; ShowAt moves and
 * activates that parent, so the sprites follow without being touched.
 */
#include "game/field/DragPointer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

constexpr float LiftAboveFloor = 0.02f; // above the splats

// The name serves both as the object's name and as the sprite's.
engine::SpriteRenderer* FlatSprite(engine::Transform& parent, const char* name, float size, int order) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent, false);
    go->transform().SetLocalPosition({0, LiftAboveFloor, 0});
    // A quarter turn about x lays the upright sprite flat on the floor.
    go->transform().SetLocalEulerAngles({90, 0, 0});
    go->transform().SetLocalScale({size, size, size});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = name;
    sprite->sortingOrder = order;
    return sprite;
}

} // namespace

void DragPointer::SetColor(engine::Color color) {
    // Empty references are skipped.
    for (const auto& sprite : sprites)
        if (sprite) sprite->color = color;
}

void DragPointer::ShowAt(engine::Vector3 position) {
    // The given height is dropped, so the sprites stay at LiftAboveFloor; moving before activating
    // keeps the marker from appearing at its old place.
    transform().SetPosition({position.x, 0, position.z});
    gameObject().SetActive(true);
}

void DragPointer::Hide() {
    gameObject().SetActive(false);
}

DragPointer* DragPointer::Create() {
    engine::GameObject* go = engine::GameObject::Create("DragPointer");
    auto* pointer = go->AddComponent<DragPointer>();
    // Above every trail splat: splat orders count throws, which stay far below this.
    constexpr int MarkerOrder = 1 << 20;
    // The dot sorts one above the ring, since both lie at the same height.
    pointer->sprites = {FlatSprite(go->transform(), "pointer_ring", 0.9f, MarkerOrder),
                        FlatSprite(go->transform(), "pointer_dot", 0.35f, MarkerOrder + 1)};
    go->SetActive(false);
    return pointer;
}
