// Registry of the framework's services, one object per type, held by the current runtime.
#pragma once

#include "framework/core/TypeName.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace VeskGames::Framework {

class VeskServices {
public:
    /// Stores the service under T, replacing an earlier one (a null service may be stored).
    template <class T> static void AddService(std::shared_ptr<T> serviceInstance) {
        Services()[std::type_index(typeid(T))] = std::move(serviceInstance);
    }
    /// The service stored under T. A type never registered is an error: it is logged, naming the
    /// type, and null is returned.
    template <class T> static T* GetService() {
        auto it = Services().find(std::type_index(typeid(T)));
        if (it == Services().end()) {
            ReportMissing(FullTypeName<T>());
            return nullptr;
        }
        return static_cast<T*>(it->second.get());
    }
    /// The service stored under T, or null without a log line when none is.
    template <class T> static T* FindService() {
        auto it = Services().find(std::type_index(typeid(T)));
        return it == Services().end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> static bool HasService() { return Services().contains(std::type_index(typeid(T))); }
    /// Removes every service.
    static void Reset();

private:
    using Registry = std::unordered_map<std::type_index, std::shared_ptr<void>>;
    static Registry& Services();
    static void ReportMissing(const std::string& typeName);
};

} // namespace VeskGames::Framework
