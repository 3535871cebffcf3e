// Physics layers by name. Each runtime has its own table of 32 layers; layer 0 is "Default".
// There is no editor to declare layers, so NameToLayer gives an unknown name the first free
// layer: every caller asking for "Wall" gets the same layer whichever asks first.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int LayerCount = 32;

    /// The layer of the name, registering it when new; -1 for an empty name or a full table.
    static int NameToLayer(std::string_view name);
    /// The name of a layer in use, or "" for an unused or out-of-range layer.
    static std::string LayerToName(int layer);
    /// The mask with the bit of each named layer set.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static int GetMask(const Names&... names) {
        return GetMask(std::initializer_list<std::string_view>{std::string_view(names)...});
    }
    /// Whether the mask contains the layer (layers outside 0..31 are in no mask).
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < LayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
};

} // namespace engine
