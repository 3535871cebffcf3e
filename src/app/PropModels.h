// The scenery models the arena's props are made of, by name: low-poly shapes in flat colours
// merged into one mesh per prop (a deck under the arena, stands with spectators, trees, bushes,
// rocks, lamps, flags, flower beds, buoys). Each model's base stands on its origin.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Mesh;
}

namespace discturf {

class PropModels {
public:
    static bool Has(const std::string& name);
    /// The names, comma separated, for messages.
    static std::string NameList();
    /// The model's mesh (in vertex colours), or null for an unknown name.
    static std::shared_ptr<engine::Mesh> Build(const std::string& name);
    /// Radius of the soft shadow at the model's foot at scale 1; 0 casts none.
    static float ShadowRadius(const std::string& name);
};

} // namespace discturf
