// The scene data files: the shipped ones load cleanly, and a bad file or field is reported with
// the file and the field while everything else is still read.
#include "app/ArenaData.h"
#include "app/PaletteData.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/data/DataReader.h"
#include "game/stadium/ColorManager.h"

#include <gtest/gtest.h>

#include <string>

using discturf::ArenaData;
using discturf::PaletteData;

namespace {

// Gives each test its own runtime and log capture, so an arena set in one test does not reach the
// next. rt is declared first: the runtime exists before log starts to capture and outlives it.
class SceneDataTest : public ::testing::Test {
protected:
    engine::RuntimeScope rt;
    engine::LogCapture log;

    // Matches a fragment, so tests can pin the file and field and leave the rest of the wording
    // open.
    bool Logged(engine::LogType type, const std::string& fragment) const {
        return log.Contains(type, fragment);
    }
};

TEST_F(SceneDataTest, ShippedPalettesLoadWithoutComplaintsAndOfferChoice) {
    const auto& palettes = PaletteData::Asset();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    // The loop below would pass on an empty list, so the count is asserted first.
    ASSERT_GE(palettes.size(), 3u);
    for (const ColorPalette& palette : palettes) {
        ASSERT_GE(palette.PlayerColors.size(), 2u);
        // Two teams of one palette must be told apart on the floor.
        for (std::size_t i = 0; i < palette.PlayerColors.size(); ++i)
            for (std::size_t j = i + 1; j < palette.PlayerColors.size(); ++j)
                EXPECT_NE(palette.PlayerColors[i].FloorColor, palette.PlayerColors[j].FloorColor);
    }
}

TEST_F(SceneDataTest, ShippedArenaLoadsWithoutComplaintsAndPutsTheHumanAtItsStart) {
    const ArenaData& data = ArenaData::Asset();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(data.arena.arenaWidth, 7);
    EXPECT_EQ(data.arena.arenaHeight, 12);
    // The human stands 0.15 of the arena's length from the near wall: (0, 0, 1.8).
    const float humanZ = data.arena.handlerPosition.y + 0.15f * static_cast<float>(data.arena.arenaHeight);
    // 0.15 * 12 is already 1.8, so this holds only while handlerPosition.y is 0.
    EXPECT_FLOAT_EQ(humanZ, 1.8f);
    EXPECT_FLOAT_EQ(data.arena.handlerPosition.x, 0.0f);
    EXPECT_EQ(data.character.boxSize, engine::Vector3(0.7f, 1.6f, 0.7f));
    EXPECT_FLOAT_EQ(data.disc.scale, 0.5f);
}

// The arena four times as long and as wide that the match benchmark plays: a field it misspelt
// would quietly keep the small arena's value.
TEST_F(SceneDataTest, TheLargeBenchmarkArenaLoadsWithoutComplaints) {
    const ArenaData data = ArenaData::LoadFromFile(VeskGames::DataReader::AssetPath("arena_28x48.json"));
    // The empty log is what catches a misspelt field: an unknown or missing one is logged as a
    // warning while the default stays.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(data.arena.arenaWidth, 28);
    EXPECT_EQ(data.arena.arenaHeight, 48);
    EXPECT_FLOAT_EQ(data.disc.startPosition.z, 24.0f); // the middle line
}

// A runtime may be given another arena than the asset file's.
TEST_F(SceneDataTest, AnArenaGivenToTheRuntimeReplacesTheAssetFile) {
    ArenaData large;
    large.arena.arenaWidth = 28;
    ArenaData::UseInCurrentRuntime(large);
    EXPECT_EQ(ArenaData::Asset().arena.arenaWidth, 28);
    // The nested runtime becomes the current one and was not given the large arena, so Asset() is
    // back at the file's width of 7.
    engine::RuntimeScope other;
    EXPECT_EQ(ArenaData::Asset().arena.arenaWidth, 7);
}

TEST_F(SceneDataTest, BadArenaFieldsAreNamedAndKeepTheirDefaults) {
    // json is a whole document with one bad value, and field is the dotted path the message must
    // name.
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"arena": {"arenaWidth": "wide"}})", "arena.arenaWidth"},
        {R"({"arena": {"arenaHeight": 0}})", "arena.arenaHeight"},
        {R"({"character": {"boxSize": [0.7, 1.6]}})", "character.boxSize"},
        {R"({"character": {"boxSize": [0.7, -1.0, 0.7]}})", "character.boxSize"},
        {R"({"character": {"armStretchWidthModifier": 1.5}})", "character.armStretchWidthModifier"},
        {R"({"disc": {"scale": 0}})", "disc.scale"},
        {R"({"field": {"textureSizeRegular": 2.5}})", "field.textureSizeRegular"},
        {R"({"cameras": []})", "cameras"},
    };
    // Built without reading a file, so it holds the values that refused fields must fall back to.
    const ArenaData defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without the clearing, a message from an earlier case could satisfy the check below:
        // character.boxSize is in the table twice.
        log.Clear();
        const ArenaData data = ArenaData::FromJsonText(c.json, "arena.json");
        // Looks for this one error and not for an otherwise empty log, since sections left out of
        // the document are reported too.
        EXPECT_TRUE(Logged(engine::LogType::Error, "arena.json: field \"" + std::string(c.field) + "\""));
        // These five are compared in every case, so a bad field that spoils another one shows up
        // too.
        EXPECT_EQ(data.arena.arenaWidth, defaults.arena.arenaWidth);
        EXPECT_EQ(data.arena.arenaHeight, defaults.arena.arenaHeight);
        EXPECT_EQ(data.character.boxSize, defaults.character.boxSize);
        EXPECT_EQ(data.disc.scale, defaults.disc.scale);
        EXPECT_EQ(data.field.textureSizeRegular, defaults.field.textureSizeRegular);
    }
}

// Props only dress the scene; one that is broken is left out with a message naming it, and the
// others still stand.
TEST_F(SceneDataTest, PropsAreReadInOrderAndABrokenOneIsNamedAndLeftOut) {
    // Four entries give two props: castle is no known model and "tree" is no object, while rock
    // stays although its scale holds a zero, because only that field falls back to its default.
    const ArenaData data = ArenaData::FromJsonText(R"({"props": [
        {"model": "pine", "position": [4, 0, 10], "turn": 30, "scale": [1, 2, 1], "appearLevel": 2},
        {"model": "castle", "position": [0, 0, 0]},
        "tree",
        {"model": "rock", "scale": [1, 0, 1], "appearLevel": -1}
    ]})",
                                                   "arena.json");
    ASSERT_EQ(data.props.size(), 2u);
    EXPECT_EQ(data.props[0].model, "pine");
    EXPECT_EQ(data.props[0].position, engine::Vector3(4, 0, 10));
    EXPECT_FLOAT_EQ(data.props[0].turn, 30.0f);
    EXPECT_EQ(data.props[0].scale, engine::Vector3(1, 2, 1));
    EXPECT_EQ(data.props[0].appearLevel, 2);
    EXPECT_EQ(data.props[1].model, "rock");
    EXPECT_EQ(data.props[1].scale, engine::Vector3::One());
    EXPECT_EQ(data.props[1].appearLevel, -1) << "shown before the first upgrade is bought";
    EXPECT_TRUE(Logged(engine::LogType::Error, "field \"props[1].model\" names no prop model"));
    EXPECT_TRUE(Logged(engine::LogType::Error, "field \"props[2]\" must be an object"));
    // Messages count by place in the file, not in the result: the rock is props[3] in the log and
    // data.props[1] above.
    EXPECT_TRUE(Logged(engine::LogType::Error, "field \"props[3].scale\""));
}

TEST_F(SceneDataTest, BothShippedArenasStandOnADeckWithPropsShownFromTheStart) {
    for (const char* file : {"arena.json", "arena_28x48.json"}) {
        SCOPED_TRACE(file);
        const ArenaData data = ArenaData::LoadFromFile(VeskGames::DataReader::AssetPath(file));
        ASSERT_FALSE(data.props.empty());
        EXPECT_EQ(data.props.front().model, "deck");
        const float width = static_cast<float>(data.arena.arenaWidth);
        EXPECT_GT(data.props.front().scale.x, width) << "the deck reaches beyond the walls";
        long shown = 0;
        // A negative appearLevel means shown from the start; each comparison adds 0 or 1, so shown
        // ends up as a count.
        for (const ArenaData::Prop& prop : data.props)
            shown += prop.appearLevel < 0;
        EXPECT_GT(shown, 5);
        EXPECT_LT(shown, static_cast<long>(data.props.size())) << "and more appear with upgrades";
    }
}

TEST_F(SceneDataTest, GoodFieldsNextToABadOneAreStillRead) {
    // One document holds four outcomes: a good field is taken, a bad one keeps its default, and an
    // unknown one and a missing one are only warned about.
    const ArenaData data = ArenaData::FromJsonText(
        R"({"arena": {"arenaWidth": 9, "arenaHeight": "long"}, "disc": {"scale": 0.8}, "extra": 1})",
        "a.json");
    EXPECT_EQ(data.arena.arenaWidth, 9);
    EXPECT_EQ(data.arena.arenaHeight, 12);
    EXPECT_FLOAT_EQ(data.disc.scale, 0.8f);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "a.json: unknown field \"extra\""));
    EXPECT_TRUE(Logged(engine::LogType::Warning, "a.json: field \"character\" is missing"));
}

TEST_F(SceneDataTest, UnreadableOrMalformedFilesGiveDefaults) {
    // 7 and, below, 12 are the default width and height, so a failed read still returns a complete
    // arena.
    EXPECT_EQ(ArenaData::FromJsonText("{ not json", "arena.json").arena.arenaWidth, 7);
    EXPECT_TRUE(Logged(engine::LogType::Error, "arena.json: not valid JSON"));
    EXPECT_EQ(ArenaData::LoadFromFile("/nonexistent/arena.json").arena.arenaHeight, 12);
    EXPECT_TRUE(Logged(engine::LogType::Error, "/nonexistent/arena.json: the arena file cannot be read"));

    const auto palettes = PaletteData::LoadFromFile("/nonexistent/palettes.json");
    // Palettes fall back to a list of one, the built-in palette, so the result is not empty.
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0].PlayerColors, ColorManager::DefaultPalette().PlayerColors);
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "/nonexistent/palettes.json: the palette file cannot be read"));

    // Three ways to hold no palettes: the top level is an array, palettes is an object, and
    // palettes is an empty array.
    for (const char* text : {"[]", R"({"palettes": {}})", R"({"palettes": []})"}) {
        SCOPED_TRACE(text);
        // Cleared for each text, as the error of the one before would also contain p.json.
        log.Clear();
        EXPECT_EQ(PaletteData::FromJsonText(text, "p.json").size(), 1u);
        EXPECT_TRUE(Logged(engine::LogType::Error, "p.json"));
    }
}

TEST_F(SceneDataTest, PaletteProblemsLoseOnlyWhatIsBroken) {
    // The first palette has no team colours and is dropped whole. The second stays with two of its
    // three colour sets: "red" is no object and is left out, and the first set loses only its wall
    // colour, whose 2 is out of range.
    const char* text = R"({"palettes": [
        {"name": "empty", "FloorColor": [0, 0, 0], "SkyColor": [0, 0, 0], "PlayerColors": []},
        {"name": "ok", "FloorColor": [0.1, 0.2, 0.3], "SkyColor": [1, 1, 1], "PlayerColors": [
            {"FloorColor": [1, 0, 0], "WallColor": [2, 0, 0], "DiscColor": [1, 0, 0, 0.5],
             "CharacterColor": [1, 0, 0], "UIBarColor": [1, 0, 0]},
            "red",
            {"FloorColor": [0, 0, 1], "WallColor": [0, 0, 1], "DiscColor": [0, 0, 1],
             "CharacterColor": [0, 0, 1], "UIBarColor": [0, 0, 1]}]}]})";
    const auto palettes = PaletteData::FromJsonText(text, "p.json");
    ASSERT_EQ(palettes.size(), 1u);
    const ColorPalette& p = palettes[0];
    EXPECT_EQ(p.FloorColor, engine::Color(0.1f, 0.2f, 0.3f));
    ASSERT_EQ(p.PlayerColors.size(), 2u);
    EXPECT_EQ(p.PlayerColors[0].FloorColor, engine::Color(1, 0, 0));
    EXPECT_EQ(p.PlayerColors[0].DiscColor, engine::Color(1, 0, 0, 0.5f));
    // The out-of-range wall colour keeps the built-in colour of its slot.
    EXPECT_EQ(p.PlayerColors[0].WallColor, ColorManager::DefaultPalette().PlayerColors[0].WallColor);
    // The blue set is third in the file and moves up to slot 1 once "red" is gone.
    EXPECT_EQ(p.PlayerColors[1].FloorColor, engine::Color(0, 0, 1));
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "p.json: field \"palettes[0].PlayerColors\" holds no team colours"));
    // Messages keep the file's numbering: the palette at index 0 of the result is still
    // palettes[1] here.
    EXPECT_TRUE(Logged(engine::LogType::Error, "p.json: field \"palettes[1].PlayerColors[0].WallColor\""));
    EXPECT_TRUE(Logged(engine::LogType::Error, "p.json: field \"palettes[1].PlayerColors[1]\""));
}

TEST_F(SceneDataTest, APaletteWithOneColourSetIsKeptWithAWarning) {
    const auto palettes = PaletteData::FromJsonText(
        R"({"palettes": [{"name": "solo", "FloorColor": [0, 0, 0], "SkyColor": [0, 0, 0], "PlayerColors": [
            {"FloorColor": [1, 0, 0], "WallColor": [1, 0, 0], "DiscColor": [1, 0, 0],
             "CharacterColor": [1, 0, 0], "UIBarColor": [1, 0, 0]}]}]})",
        "p.json");
    // One set is enough to keep the palette, unlike the empty list in the test above.
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0].PlayerColors.size(), 1u);
    // A warning and not an error, as the palette can still be used.
    EXPECT_TRUE(Logged(engine::LogType::Warning, "both teams will look alike"));
}

} // namespace
