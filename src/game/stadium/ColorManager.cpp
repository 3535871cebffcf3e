/*
 * Settles the scene's colours in one InitColors() pass: a palette is copied into selectedPalette,
 * its team sets are shuffled into shuffledColors, and its floor colour tints the materials. The
 * static getters read those two members, which start out with the default palette, so the random
 * choice shows only once InitColors() has run. Without a manager in the scene the getters answer
 * from DefaultPalette() instead.
 */
#include "game/stadium/ColorManager.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "framework/utils/VeskExtensionMethods.h"

namespace {
struct ColorManagerState {
    int initColorsCount = 0;
};

ColorManagerState& Recorded() {
    return engine::Runtime::Current().Get<ColorManagerState>();
}

ColorDetails TeamColors(engine::Color floor, engine::Color wall, engine::Color disc,
                        engine::Color character) {
    // The floor colour is used twice, so a team's part of the share bar matches its territory.
    return {floor, wall, disc, character, floor};
}
} // namespace

ColorPalette ColorManager::DefaultPalette() {
    ColorPalette palette;
    palette.PlayerColors = {
        TeamColors({0.20f, 0.50f, 0.95f}, {0.15f, 0.40f, 0.85f}, {0.30f, 0.60f, 1.00f},
                   {0.20f, 0.50f, 0.95f}),
        TeamColors({0.95f, 0.45f, 0.20f}, {0.85f, 0.35f, 0.15f}, {1.00f, 0.55f, 0.30f},
                   {0.95f, 0.45f, 0.20f}),
    };
    palette.SkyColor = {0.55f, 0.80f, 0.95f};
    palette.FloorColor = {0.25f, 0.60f, 0.80f};
    return palette;
}

void ColorManager::InitColors() {
    // Counted before the manager is looked up and kept in the runtime, so a call without a manager
    // counts too.
    ++Recorded().initColorsCount;
    ColorManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("ColorManager: no ColorManager in the scene; the default colours are used");
        return;
    }
    manager->ChooseColors();
    manager->TintSurroundings();
}

void ColorManager::ChooseColors() {
    if (colorPalette.empty()) {
        engine::Log::Warning("ColorManager: no colour palette set; the default palette is used");
        selectedPalette = DefaultPalette();
    } else {
        selectedPalette = colorPalette[static_cast<std::size_t>(
            engine::Random::Presentation().Range(0, static_cast<int>(colorPalette.size())))];
    }
    if (selectedPalette.PlayerColors.empty()) {
        engine::Log::Warning(
            "ColorManager: the chosen palette has no team colours; the default ones are used");
        // The getters call front() and back() without a check, so the list must not stay empty.
        selectedPalette.PlayerColors = DefaultPalette().PlayerColors;
    }
    // Shuffling a copy leaves selectedPalette in its authored order. With two sets A and B the
    // human team gets either one and the AI team the other; a palette with a single set gives both
    // teams the same colours.
    shuffledColors = selectedPalette.PlayerColors;
    VeskGames::VeskExtensionMethods::Shuffle(shuffledColors, engine::Random::Presentation());
}

void ColorManager::TintSurroundings() {
    const engine::Color surroundings = selectedPalette.FloorColor;
    if (WaterMaterial) {
        WaterMaterial->SetColor("_Color", surroundings);
        WaterMaterial->SetColor("_DeepColor", surroundings);
    }
    if (SkyMaterial) SkyMaterial->SetColor("_Color", surroundings);
}

ColorDetails ColorManager::GetHumanPlayerColor() {
    ColorManager* manager = Instance();
    return manager ? manager->shuffledColors.front() : DefaultPalette().PlayerColors.front();
}

ColorDetails ColorManager::GetAIPlayerColor() {
    ColorManager* manager = Instance();
    return manager ? manager->shuffledColors.back() : DefaultPalette().PlayerColors.back();
}

ColorPalette ColorManager::GetCurrentColorPalette() {
    ColorManager* manager = Instance();
    return manager ? manager->selectedPalette : DefaultPalette();
}

int ColorManager::InitColorsCount() {
    return Recorded().initColorsCount;
}
