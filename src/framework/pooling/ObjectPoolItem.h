// One pool template as set up in the scene: the template, the class it pools (by full type name),
// how many copies to make at start, an optional key and whether the pool may grow.
#pragma once

#include "engine/SceneManager.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/PoolableObject.h"

#include <string>
#include <type_traits>

namespace VeskGames::ObjectPooling {

struct ObjectPoolItem {
    /// Builds one copy; its root object carries the pooled PoolableObject.
    engine::Prefab ObjectToPool;
    /// Full type name of the template's pooled class: the pool's name.
    std::string TypeName;
    /// Name of the template, for its text form.
    std::string TemplateName;
    int AmountToPool = 0;
    /// Tells templates of the same class apart; blanks around it are ignored.
    std::string Key;
    bool ShouldExpand = false;
    /// A growing pool makes half as many copies again as it holds, not one, when it runs out: a
    /// pool handed out ever more copies in a match then grows in a few frames instead of in most.
    bool GrowsByHalf = false;

    /// An item pooling class T, named after T.
    template <class T>
    static ObjectPoolItem Of(engine::Prefab prefab, int amount, std::string key = "",
                             bool shouldExpand = false) {
        static_assert(std::is_base_of_v<PoolableObject, T>, "pooled classes derive from PoolableObject");
        return {std::move(prefab),
                FullTypeName<T>(),
                TypeNameOf<T>(),
                amount,
                std::move(key),
                shouldExpand,
                false};
    }

    /// "<template name> (<type name>)Key: <key>", or the record's type name without a template.
    std::string ToString() const;
};

/// The key without surrounding blanks.
std::string TrimKey(const std::string& key);

} // namespace VeskGames::ObjectPooling
