/*
 * Keeps the service registry in the current runtime's state, so separate runtimes do not share
 * services.
 */
#include "framework/core/VeskServices.h"

#include "engine/Runtime.h"
#include "framework/core/VeskLog.h"

namespace VeskGames::Framework {
namespace {
struct VeskServicesState {
    // A shared_ptr<void> made from a typed one keeps the original deleter, so clearing the map
    // still destroys services correctly.
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;
};
} // namespace

VeskServices::Registry& VeskServices::Services() {
    return engine::Runtime::Current().Get<VeskServicesState>().services;
}

void VeskServices::Reset() {
    Services().clear();
}

void VeskServices::ReportMissing(const std::string& typeName) {
    VeskLog::LogE("VeskServices", "No service registered for type " + typeName);
}

} // namespace VeskGames::Framework
