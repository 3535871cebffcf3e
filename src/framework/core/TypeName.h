// Readable class names for log lines and type-keyed registries.
#pragma once

#include <string>
#include <typeinfo>

namespace VeskGames {

/// The demangled, namespace-qualified name of a type ("VeskGames::ObjectPooler").
std::string DemangledName(const std::type_info& type);
/// The name without its namespaces ("ObjectPooler").
std::string ShortTypeName(const std::type_info& type);

template <class T> std::string FullTypeName() {
    return DemangledName(typeid(T));
}
template <class T> std::string TypeNameOf() {
    return ShortTypeName(typeid(T));
}

} // namespace VeskGames
