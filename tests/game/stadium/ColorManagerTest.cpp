// Palette and team colour choice.
#include "game/stadium/ColorManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

ColorDetails Solid(float r, float g, float b) {
    const engine::Color c(r, g, b);
    // One colour fills the whole set, except that the second entry is darkened to 80 percent, so
    // red 1 becomes 0.8 there. Sets made from different colours therefore compare unequal.
    return {c, c * 0.8f, c, c, c};
}

ColorPalette Palette(std::vector<ColorDetails> sets, engine::Color surroundings) {
    ColorPalette p;
    p.PlayerColors = std::move(sets);
    p.FloorColor = surroundings;
    // White in every test palette, so a sky material that took this colour instead of the floor
    // colour would be noticed.
    p.SkyColor = {1, 1, 1};
    return p;
}

class ColorManagerTest : public ::testing::Test {
protected:
    ColorManager& Make(std::vector<ColorPalette> palettes) {
        auto* cm = engine::GameObject::Create("Colors")->AddComponent<ColorManager>();
        // Palettes and materials are filled in after the component is added; the tests call
        // InitColors themselves once this is done.
        cm->colorPalette = std::move(palettes);
        cm->WaterMaterial = water;
        cm->SkyMaterial = sky;
        return *cm;
    }

    engine::RuntimeScope rt;
    // Shared with the manager, so the tests can read back the colours it writes.
    std::shared_ptr<engine::Material> water = std::make_shared<engine::Material>("Water");
    std::shared_ptr<engine::Material> sky = std::make_shared<engine::Material>("Sky");
};

TEST_F(ColorManagerTest, TeamsTakeTheEndsOfTheShuffledSetsOfOnePalette) {
    // Three sets here and two in the next palette, with different floor colours, by which the loop
    // tells which palette was drawn.
    const ColorPalette a = Palette({Solid(1, 0, 0), Solid(0, 1, 0), Solid(0, 0, 1)}, {0.1f, 0.1f, 0.1f});
    const ColorPalette b = Palette({Solid(1, 1, 0), Solid(0, 1, 1)}, {0.2f, 0.2f, 0.2f});
    Make({a, b});
    std::set<int> palettesSeen;
    std::set<std::pair<float, float>> pairsSeen;
    for (int seed = 1; seed <= 60; ++seed) {
        // Fixed seeds make the 60 draws repeatable, so the coverage checks after the loop do not
        // depend on luck from run to run.
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        ColorManager::InitColors();
        const ColorPalette chosen = ColorManager::GetCurrentColorPalette();
        const bool isA = chosen.FloorColor == a.FloorColor;
        palettesSeen.insert(isA ? 0 : 1);
        const auto& shuffled = ColorManager::Instance()->ShuffledColors();
        ASSERT_EQ(shuffled.size(), chosen.PlayerColors.size());
        EXPECT_EQ(ColorManager::GetHumanPlayerColor(), shuffled.front());
        EXPECT_EQ(ColorManager::GetAIPlayerColor(), shuffled.back());
        // Holds because both palettes have at least two different sets, and the two ends of the
        // list are then different entries.
        EXPECT_NE(ColorManager::GetHumanPlayerColor(), ColorManager::GetAIPlayerColor());
        // With the equal size checked above, this confirms that the shuffled sets come from the
        // chosen palette and are not mixed with the other one.
        for (const ColorDetails& set : shuffled)
            EXPECT_NE(std::find(chosen.PlayerColors.begin(), chosen.PlayerColors.end(), set),
                      chosen.PlayerColors.end());
        // Water and sky take the surroundings colour of the chosen palette.
        EXPECT_EQ(water->GetColor("_Color"), chosen.FloorColor);
        EXPECT_EQ(water->GetColor("_DeepColor"), chosen.FloorColor);
        EXPECT_EQ(sky->GetColor("_Color"), chosen.FloorColor);
        // Red and green are enough to tell the three sets of the first palette apart, since blue
        // has neither. The other palette is left out because its sets would raise the count.
        if (isA)
            pairsSeen.insert({ColorManager::GetHumanPlayerColor().FloorColor.r,
                              ColorManager::GetHumanPlayerColor().FloorColor.g});
    }
    EXPECT_EQ(palettesSeen.size(), 2u);
    EXPECT_EQ(pairsSeen.size(), 3u) << "every set of a palette can go to the human team";
    // One count for each seed, so neither creating the manager nor reading the colours makes a
    // choice of its own.
    EXPECT_EQ(ColorManager::InitColorsCount(), 60);
}

TEST_F(ColorManagerTest, OneColourSetGivesBothTeamsTheSameColours) {
    // With a single set the front and the back of the shuffled list are the same entry.
    Make({Palette({Solid(0.5f, 0.5f, 0.5f)}, {0, 0, 0})});
    ColorManager::InitColors();
    EXPECT_EQ(ColorManager::GetHumanPlayerColor(), Solid(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(ColorManager::GetAIPlayerColor(), Solid(0.5f, 0.5f, 0.5f));
}

TEST_F(ColorManagerTest, WithoutPalettesTheBuiltInPaletteIsUsedAndSaidSo) {
    engine::LogCapture log;
    Make({});
    ColorManager::InitColors();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no colour palette"));
    const ColorPalette builtIn = ColorManager::DefaultPalette();
    // Two sets are the least that lets the teams differ, which the next check requires.
    ASSERT_EQ(builtIn.PlayerColors.size(), 2u);
    EXPECT_NE(ColorManager::GetHumanPlayerColor(), ColorManager::GetAIPlayerColor());
    EXPECT_EQ(water->GetColor("_Color"), builtIn.FloorColor);
}

TEST_F(ColorManagerTest, ColoursAreReadableBeforeTheChoiceAndWithoutAManager) {
    // Without a choice nothing is shuffled: the human gets the first built-in set and the AI the
    // last.
    EXPECT_EQ(ColorManager::GetHumanPlayerColor(), ColorManager::DefaultPalette().PlayerColors.front());
    EXPECT_EQ(ColorManager::GetAIPlayerColor(), ColorManager::DefaultPalette().PlayerColors.back());
    Make({Palette({Solid(1, 0, 0), Solid(0, 1, 0)}, {0, 0, 0})});
    // A manager with palettes changes nothing until InitColors has run.
    EXPECT_EQ(ColorManager::GetHumanPlayerColor(), ColorManager::DefaultPalette().PlayerColors.front());
}

} // namespace
