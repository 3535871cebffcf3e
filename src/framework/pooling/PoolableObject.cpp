#include "framework/pooling/PoolableObject.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/ObjectPooler.h"

namespace VeskGames::ObjectPooling {

void PoolableObject::Activate() {
    gameObject().SetActive(true);
    Init();
    isActive = true;
}

void PoolableObject::Deactivate() {
    isActive = false;
    if (OnDeactivate) {
        auto callback = OnDeactivate; // the callback may replace OnDeactivate while it runs
        callback(this);
    }
    CleanUp();
    if (ObjectPooler* pooler = ObjectPooler::Instance()) transform().SetParent(&pooler->transform(), true);
    gameObject().SetActive(false);
    OnDeactivate = nullptr;
}

std::string PoolableObject::ToString() const {
    return gameObject().name() + " (" + DemangledName(typeid(*this)) + ")";
}

void PoolableObject::OnDisable() {
    // Destruction disables components of objects that are still active: that is not a misuse.
    if (isActive && !gameObject().activeInHierarchy())
        engine::Log::Error("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!");
    if (ObjectPooler* owner = pooler.get()) owner->NoteIdle(poolList, poolIndex);
}

} // namespace VeskGames::ObjectPooling
