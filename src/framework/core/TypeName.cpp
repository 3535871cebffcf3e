/*
 * Turns the compiler's type names into readable ones with the C++ ABI's demangler.
 */
#include "framework/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace VeskGames {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // When demangling fails, the raw name is returned instead.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = DemangledName(type);
    auto cut = full.rfind("::");
    // The 2 skips the colons themselves; a name without any is returned whole.
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

} // namespace VeskGames
