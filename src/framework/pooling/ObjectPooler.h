// Pools of pre-made scene objects, found by the full type name of the pooled class plus an
// optional key. Copies are made at Start, handed out idle-first, grown on demand when the item
// allows it, and kept under the pooler's object while idle.
#pragma once

#include "engine/Object.h"
#include "framework/core/TypeName.h"
#include "framework/core/VKSingleton.h"
#include "framework/pooling/ObjectPoolItem.h"
#include "framework/pooling/PoolableObject.h"

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace VeskGames {

class ObjectPooler : public VKSingleton<ObjectPooler> {
public:
    using PoolList = std::vector<engine::Ref<ObjectPooling::PoolableObject>>;

    /// The templates, set in the scene.
    std::vector<ObjectPooling::ObjectPoolItem> ItemsToPool;
    /// Every copy, grouped by the full type name of its template's class.
    std::map<std::string, PoolList> PoolDictionary;
    /// Every copy, in creation order.
    PoolList PooledObjects;

    /// The pooler is found on first access, so its creation step does nothing.
    void Awake() override {}
    void Start() override;

    /// An idle copy of the class (with the key, when one is given), activated; null when none is
    /// idle and the item may not grow, or there is no template of that class.
    static ObjectPooling::PoolableObject* GetPooledObject(const std::string& typeName,
                                                          const std::string& key = "");
    /// The T component of a copy of class T; when there is none, logs an error, returns the copy
    /// (if any was handed out) to the pool and gives null.
    template <class T> static T* GetPooledObject(const std::string& key = "") {
        ObjectPooling::PoolableObject* copy = GetPooledObject(FullTypeName<T>(), key);
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        if (!component) {
            ReportMissingComponent(TypeNameOf<T>());
            if (copy) copy->Deactivate();
        }
        return component;
    }
    /// Destroys every copy in T's pool at once and drops every copy of exactly class T from
    /// PooledObjects (the pool list keeps the dead entries, which searches skip).
    template <class T> static void ClearObjectWithType() {
        if (ObjectPooler* pooler = Instance()) pooler->ClearPool(FullTypeName<T>(), typeid(T));
    }
    /// Makes idle copies of the first item of the class until its pool holds at least copies, so
    /// that a scene that knows how many it will need makes them while it is set up.
    static void Reserve(const std::string& typeName, std::size_t copies);
    /// Adds a template: Start makes its copies, or, once the pooler has started, they are made now.
    static void AddItem(ObjectPooling::ObjectPoolItem item);
    /// Whether a template pools the class (with the key, when one is given).
    static bool HasItem(const std::string& typeName, const std::string& key = "");
    /// Returns every copy in use and puts every copy back under the pooler.
    static void CallAllPooledObjects(bool worldPosStays);

private:
    PoolList* GetList(const std::string& type);
    ObjectPooling::PoolableObject* SpawnObject(const ObjectPooling::ObjectPoolItem& item);
    /// Makes that many more idle copies of the item.
    void Grow(const ObjectPooling::ObjectPoolItem& item, std::size_t copies);
    ObjectPooling::PoolableObject* HandOut(const std::string& typeName, const std::string& key);
    ObjectPooling::PoolableObject* FindIdle(const PoolList& list, const std::string& key);
    /// A copy of the list at index went idle: searches start no later than there.
    void NoteIdle(const PoolList* list, std::size_t index);
    const ObjectPooling::ObjectPoolItem* FindItem(const std::string& typeName, const std::string& key) const;
    void ClearPool(const std::string& typeName, const std::type_info& exactClass);
    void ReturnAll(bool worldPosStays);
    static void ReportMissingComponent(const std::string& typeName);
    friend class ObjectPooling::PoolableObject;

    /// Per list, where searches for an idle copy start: every copy before it is in use or gone.
    /// Copies go idle only by leaving the hierarchy's activity, which they report (NoteIdle).
    std::map<const PoolList*, std::size_t> searchFrom;
    bool started = false;
};

} // namespace VeskGames
