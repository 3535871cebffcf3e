#include "engine/Object.h"

namespace engine {

void Object::Destroy(Object* obj) {
    if (obj && !obj->IsDestroyed()) obj->DestroyLater();
}

void Object::DestroyImmediate(Object* obj) {
    if (obj && !obj->IsDestroyed()) obj->DestroyNow();
}

} // namespace engine
