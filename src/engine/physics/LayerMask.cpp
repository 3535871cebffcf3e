#include "engine/physics/LayerMask.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <array>

namespace engine {
namespace {

struct LayerTable {
    std::array<std::string, LayerMask::LayerCount> names{"Default"};
    // The last name looked up: callers ask for the same layer over and over, and names once
    // given a layer keep it.
    std::string lastName;
    int lastLayer = -1;
};

/// Names are short: a plain loop beats a call to the library's compare.
bool SameName(std::string_view a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

LayerTable& Table() {
    return Runtime::Current().Get<LayerTable>();
}

int FindOrAdd(LayerTable& table, std::string_view name) {
    auto& names = table.names;
    for (int i = 0; i < LayerMask::LayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    for (int i = 1; i < LayerMask::LayerCount; ++i) {
        if (!names[static_cast<std::size_t>(i)].empty()) continue;
        names[static_cast<std::size_t>(i)] = std::string(name);
        return i;
    }
    Log::Error("No free physics layer for '" + std::string(name) + "'");
    return -1;
}

} // namespace

namespace {

int LayerOf(LayerTable& table, std::string_view name) {
    if (name.empty()) return -1;
    if (table.lastLayer >= 0 && SameName(name, table.lastName)) return table.lastLayer;
    const int layer = FindOrAdd(table, name);
    if (layer >= 0) {
        table.lastName = name;
        table.lastLayer = layer;
    }
    return layer;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return LayerOf(Table(), name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return "";
    return Table().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerTable& table = Table();
    unsigned mask = 0;
    for (std::string_view name : names)
        if (int layer = LayerOf(table, name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

} // namespace engine
