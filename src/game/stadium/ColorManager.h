// The colour scheme of the scene: one palette picked at random, and from its shuffled colour
// sets the first for the human team and the last for the AI team. The surroundings (water and
// sky) take the palette's floor colour.
#pragma once

#include "engine/Material.h"
#include "framework/core/VKSingleton.h"
#include "game/stadium/ColorDetails.h"

#include <memory>
#include <vector>

class ColorManager : public VeskGames::VKSingleton<ColorManager> {
public:
    // --- Scene data ---
    std::vector<ColorPalette> colorPalette;
    std::shared_ptr<engine::Material> SkyMaterial;
    std::shared_ptr<engine::Material> WaterMaterial;

    /// Chooses the palette and the two team colour sets; once per scene, before the stadium.
    static void InitColors();
    static ColorDetails GetHumanPlayerColor();
    static ColorDetails GetAIPlayerColor();
    static ColorPalette GetCurrentColorPalette();
    /// Calls of InitColors() in this runtime.
    static int InitColorsCount();

    /// Used when the scene holds no palette: a blue human team against an orange AI team.
    static ColorPalette DefaultPalette();

    const ColorPalette& SelectedPalette() const { return selectedPalette; }
    const std::vector<ColorDetails>& ShuffledColors() const { return shuffledColors; }

private:
    void ChooseColors();
    void TintSurroundings();

    ColorPalette selectedPalette = DefaultPalette();
    std::vector<ColorDetails> shuffledColors = selectedPalette.PlayerColors;
};
