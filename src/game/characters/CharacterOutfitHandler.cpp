/*
 * Init stores the human flag and switches the slot on before it looks at the list, so both happen
 * even with no outfits.
 */
#include "game/characters/CharacterOutfitHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/visual/MeshFilter.h"

void CharacterOutfitHandler::Init(bool human) {
    isHuman = human;
    if (outfitRoot) outfitRoot->SetActive(true);
    if (outfits.empty()) {
        engine::Log::Warning("CharacterOutfitHandler: no outfits to pick from; the character wears none");
        return;
    }
    // The upper bound must be excluded here: three outfits give 0, 1 or 2.
    const int pick = engine::Random::Presentation().Range(0, static_cast<int>(outfits.size()));
    if (outfitMesh) outfitMesh->SetSharedMesh(outfits[static_cast<std::size_t>(pick)].mesh);
}
