/*
 * Keeps ready-made inactive copies of templates and hands them out by type name and optional key.
 * Templates of the same type name share one list; a hand-out takes the first idle copy, or makes
 * one if the template may grow, and activates it. Copies stay in their list while in use, and a
 * start point per list spares later searches the busy front. NoteIdle has to lower that point when
 * a copy before it becomes idle, or the search passes it over.
 */
#include "framework/pooling/ObjectPooler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <algorithm>
#include <utility>

namespace VeskGames {

using ObjectPooling::ObjectPoolItem;
using ObjectPooling::PoolableObject;
using ObjectPooling::TrimKey;

void ObjectPooler::Start() {
    PoolDictionary.clear();
    // Keyed by the addresses of the lists just dropped, so it must be cleared with them.
    searchFrom.clear();
    for (const ObjectPoolItem& item : ItemsToPool) {
        // Makes the list even for an amount of 0; without it HandOut would return null before
        // trying to grow.
        PoolDictionary.try_emplace(item.TypeName);
        for (int i = 0; i < item.AmountToPool; ++i)
            if (!SpawnObject(item)) break;
    }
    started = true;
}

void ObjectPooler::AddItem(ObjectPoolItem item) {
    ObjectPooler* pooler = Instance();
    if (!pooler) return;
    pooler->ItemsToPool.push_back(std::move(item));
    // Before Start the item is just queued, since Start fills the pools from ItemsToPool; spawning
    // here as well would make its copies twice.
    if (!pooler->started) return;
    const ObjectPoolItem& added = pooler->ItemsToPool.back();
    pooler->PoolDictionary.try_emplace(added.TypeName);
    // Clamped because a negative amount would turn into a huge unsigned count.
    pooler->Grow(added, static_cast<std::size_t>(std::max(added.AmountToPool, 0)));
}

bool ObjectPooler::HasItem(const std::string& typeName, const std::string& key) {
    ObjectPooler* pooler = Instance();
    return pooler && pooler->FindItem(typeName, TrimKey(key)) != nullptr;
}

PoolableObject* ObjectPooler::GetPooledObject(const std::string& typeName, const std::string& key) {
    ObjectPooler* pooler = Instance();
    return pooler ? pooler->HandOut(typeName, TrimKey(key)) : nullptr;
}

void ObjectPooler::Reserve(const std::string& typeName, std::size_t copies) {
    ObjectPooler* pooler = Instance();
    if (!pooler) return;
    const PoolList* list = pooler->GetList(typeName);
    const ObjectPoolItem* item = pooler->FindItem(typeName, "");
    // The requested number is a total that includes copies in use: with 6 in the list, a request
    // for 10 adds 4.
    if (!list || !item || list->size() >= copies) return;
    pooler->Grow(*item, copies - list->size());
}

void ObjectPooler::CallAllPooledObjects(bool worldPosStays) {
    if (ObjectPooler* pooler = Instance()) pooler->ReturnAll(worldPosStays);
}

ObjectPooler::PoolList* ObjectPooler::GetList(const std::string& type) {
    auto it = PoolDictionary.find(type);
    return it == PoolDictionary.end() ? nullptr : &it->second;
}

PoolableObject* ObjectPooler::SpawnObject(const ObjectPoolItem& item) {
    engine::GameObject* go = engine::SceneManager::Instantiate(item.ObjectToPool);
    if (!go) return nullptr;
    auto* copy = go->GetComponent<PoolableObject>();
    if (!copy) {
        engine::Log::Error("Pool template " + item.ToString() + " has no PoolableObject; nothing is pooled.");
        engine::Object::DestroyImmediate(go);
        return nullptr;
    }
    go->SetActive(false);
    go->transform().SetParent(&transform(), true);
    copy->key = TrimKey(item.Key);
    PoolList& list = PoolDictionary[item.TypeName];
    copy->pooler = this;
    copy->poolList = &list;
    // Read before the append, so it is the index the copy is about to get; entries must keep their
    // places for it to stay true.
    copy->poolIndex = list.size();
    list.emplace_back(copy);
    PooledObjects.emplace_back(copy);
    return copy;
}

void ObjectPooler::Grow(const ObjectPoolItem& item, std::size_t copies) {
    for (std::size_t i = 0; i < copies; ++i)
        if (!SpawnObject(item)) return;
}

PoolableObject* ObjectPooler::HandOut(const std::string& typeName, const std::string& key) {
    PoolList* list = GetList(typeName);
    if (!list) return nullptr;
    PoolableObject* copy = FindIdle(*list, key);
    if (!copy) {
        const ObjectPoolItem* item = FindItem(typeName, key);
        if (item && item->ShouldExpand) copy = SpawnObject(*item);
        // The extra copies are idle and after the one handed out, so later hand-outs take them in
        // the order single growth would have made them.
        if (copy && item->GrowsByHalf) Grow(*item, (list->size() - 1) / 2);
    }
    if (copy) copy->Activate();
    return copy;
}

PoolableObject* ObjectPooler::FindIdle(const PoolList& list, const std::string& key) {
    // The first idle copy in list order, as a scan from the start finds it; the copies before
    // the start point are known to be in use or gone and are not looked at again.
    std::size_t& from = searchFrom[&list];
    if (from > list.size()) from = 0; // the list was replaced
    const auto inUseOrGone = [](const engine::Ref<PoolableObject>& ref) {
        const PoolableObject* copy = ref.get();
        return !copy || copy->gameObject().activeInHierarchy();
    };
    // The key plays no part here: an idle copy with another key stops the advance, since a later
    // request may want it. With busy, gone, idle A, idle B and a request for B, the start point
    // stops at 2 and the loop below returns index 3.
    while (from < list.size() && inUseOrGone(list[from]))
        ++from;
    for (std::size_t i = from; i < list.size(); ++i) {
        PoolableObject* copy = list[i].get();
        if (copy && !copy->gameObject().activeInHierarchy() && (key.empty() || copy->Key() == key))
            return copy;
    }
    return nullptr;
}

void ObjectPooler::NoteIdle(const PoolList* list, std::size_t index) {
    // A list without an entry has not been searched yet and will start at 0 anyway.
    if (auto it = searchFrom.find(list); it != searchFrom.end()) it->second = std::min(it->second, index);
}

const ObjectPoolItem* ObjectPooler::FindItem(const std::string& typeName, const std::string& key) const {
    for (const ObjectPoolItem& item : ItemsToPool)
        if (item.TypeName == typeName && (key.empty() || TrimKey(item.Key) == key)) return &item;
    return nullptr;
}

void ObjectPooler::ClearPool(const std::string& typeName, const std::type_info& exactClass) {
    // Done before the destruction below: afterwards these refs would find nothing and could not be
    // matched by class.
    std::erase_if(PooledObjects, [&](const auto& ref) {
        const PoolableObject* copy = ref.get();
        return copy && typeid(*copy) == exactClass;
    });
    PoolList* list = GetList(typeName);
    if (!list) return;
    for (const auto& ref : *list)
        if (PoolableObject* copy = ref.get()) engine::Object::DestroyImmediate(&copy->gameObject());
}

void ObjectPooler::ReturnAll(bool worldPosStays) {
    // By index: a return callback may grow the pool.
    for (std::size_t i = 0; i < PooledObjects.size(); ++i) {
        PoolableObject* copy = PooledObjects[i].get();
        if (!copy) continue;
        // activeSelf also catches a copy switched on beneath an inactive parent, which
        // activeInHierarchy would report as inactive.
        if (copy->gameObject().activeSelf()) copy->Deactivate();
        copy->transform().SetParent(&transform(), worldPosStays);
    }
}

void ObjectPooler::ReportMissingComponent(const std::string& typeName) {
    engine::Log::Error("Component: " + typeName + " does not exist in PooledObject.");
}

} // namespace VeskGames
