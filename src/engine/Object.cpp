/*
 * Passes destroy requests to the object's own overrides, ignoring null and objects already being
 * destroyed.
 */
#include "engine/Object.h"

namespace engine {

void Object::Destroy(Object* obj) {
    if (obj && !obj->IsBeingDestroyed()) obj->DestroyLater();
}

void Object::DestroyImmediate(Object* obj) {
    if (obj && !obj->IsBeingDestroyed()) obj->DestroyNow();
}

} // namespace engine
