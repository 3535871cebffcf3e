// The outfit slot of a character: shows one outfit picked at random.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/characters/Outfit.h"

#include <vector>

namespace engine {
class MeshFilter;
}

class CharacterOutfitHandler : public engine::Component {
public:
    std::vector<Outfit> outfits;
    engine::Ref<engine::GameObject> outfitRoot;
    engine::Ref<engine::MeshFilter> outfitMesh;

    /// Activates the outfit slot with a uniformly random outfit (nothing to wear without outfits).
    void Init(bool isHuman);
    bool IsHuman() const { return isHuman; }

private:
    bool isHuman = false;
};
