/*
 * Reads and places a body straight through its transform, so no second pose is kept here that
 * could disagree with it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Transform.h"

namespace engine {

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::MovePosition(Vector3 position) {
    transform().SetPosition(position);
}
void Rigidbody::MoveRotation(Quaternion rotation) {
    transform().SetRotation(rotation);
}

} // namespace engine
