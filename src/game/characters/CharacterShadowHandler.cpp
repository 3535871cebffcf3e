/*
 * Update copies the root's world x and z onto this object, which stays where it is without a root.
 */
#include "game/characters/CharacterShadowHandler.h"

#include "engine/Transform.h"

void CharacterShadowHandler::Update() {
    engine::Transform* body = root.get();
    if (!body) return;
    const engine::Vector3 bodyPosition = body->position();
    const engine::Vector3 own = transform().position();
    transform().SetPosition({bodyPosition.x, own.y, bodyPosition.z});
}
