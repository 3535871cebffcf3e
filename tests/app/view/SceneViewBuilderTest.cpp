// The view of the real game scene: filling it and drawing it only read the scene, the floor shows
// the field's paint texture cell for cell, and the characters are posed figures in their team's
// colour in place of their body boxes.
#include "app/SceneViewBuilder.h"
#include "app/MatchProbe.h"
#include "app/support/GameSceneStart.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "game/characters/CharacterHandler.h"
#include "game/field/GameField.h"
#include "game/flow/GameManager.h"
#include "game/stadium/Team.h"
#include "render/core/CharacterFigure.h"
#include "render/core/DrawList.h"
#include "render/core/NullBackend.h"
#include "render/core/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace discturf;

namespace {

using engine::Color;

// Each test runs on a live match: SetUp enters play and advances it 90 steps, and Gather turns the
// scene into a view and then into draw batches, whose vertices, texture and colours the tests
// inspect. The runtime is declared first so that it is built before, and destroyed after, the
// builder, view and list that work on its scene.
class SceneViewBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartGameSceneInMainMenu());
        GameManager::Instance()->GameStarted();
        rt->Steps(90);
    }

    // Compares exactly and ignores alpha, so it finds a colour only if a vertex carries the three
    // channels unchanged. One matching vertex is enough.
    static bool HasColor(const render::DrawBatch& batch, Color c) {
        return std::any_of(batch.vertices.begin(), batch.vertices.end(), [c](const render::DrawVertex& v) {
            return v.color[0] == c.r && v.color[1] == c.g && v.color[2] == c.b;
        });
    }

    // Fill has to come before Build, which reads the view. The result refers to the fixture's own
    // list, so a second call replaces what an earlier reference shows.
    const render::DrawList& Gather() {
        builder.Fill(view, 1.0f / 60.0f);
        list.Build(view);
        return list;
    }

    engine::RuntimeScope rt;
    SceneViewBuilder builder;
    render::SceneView view;
    render::DrawList list;
};

TEST_F(SceneViewBuilderTest, FillingAndDrawingChangeNeitherTheMatchNorTheGamesRandomNumbers) {
    const std::uint64_t hash = MatchProbe::FrameHash();
    // These are copies of both generators at this point. If filling or drawing took a number from
    // the game's generators, the next number of copy and original would differ below.
    engine::RandomSource match = engine::Random::Match();
    engine::RandomSource presentation = engine::Random::Presentation();
    render::NullBackend backend;
    render::SceneRenderer renderer(backend);
    // Several passes also cover whatever the builder and renderer keep from one frame to the next.
    for (int i = 0; i < 3; ++i) {
        builder.Fill(view, 1.0f / 60.0f);
        renderer.Render(view, 1080, 1920);
    }
    // Guards against a hollow pass: an empty picture would leave the match untouched too.
    EXPECT_GT(renderer.drawList().triangleCount(), 500u);
    EXPECT_EQ(MatchProbe::FrameHash(), hash);
    EXPECT_EQ(engine::Random::Match().NextU32(), match.NextU32());
    EXPECT_EQ(engine::Random::Presentation().NextU32(), presentation.NextU32());
}

TEST_F(SceneViewBuilderTest, TheFloorShowsThePaintTextureWithEachCellCentredOnItsGridPoint) {
    GameField* field = MatchProbe::Field();
    ASSERT_NE(field, nullptr);
    Gather();
    const auto floor =
        std::find_if(list.batches().begin(), list.batches().end(), [field](const render::DrawBatch& b) {
            return b.texture == field->PaintTexture().get();
        });
    ASSERT_NE(floor, list.batches().end());
    ASSERT_EQ(floor->vertices.size(), 6u) << "one quad; the arena's own floor quad is not drawn under it";
    const float w = static_cast<float>(field->PaintTexture()->width());
    for (const render::DrawVertex& v : floor->vertices) {
        // With w = 5, the left edge (t = 0) must give u = 0.1 and the right edge (t = 1) u = 0.9,
        // the centres of the first and last texels. A plain 0 to 1 mapping would be off by half a
        // texel at the edges.
        const float t = (v.position[0] - field->bottomLeft.x) / (field->topRight.x - field->bottomLeft.x);
        // Grid point x of W lies at x / (W - 1) across the field and shows texel x's centre.
        EXPECT_NEAR(v.uv[0], (t * (w - 1) + 0.5f) / w, 1e-5f);
        EXPECT_FLOAT_EQ(v.position[1], 0.0f);
    }
}

TEST_F(SceneViewBuilderTest, CharactersAreFiguresInTheirTeamsColourInsteadOfTheirBodyBoxes) {
    Gather();
    EXPECT_EQ(view.figures.size(), 2u);
    // Takes the first batch with neither texture nor blending; both teams' colours must be found
    // in this one batch.
    const auto opaque = std::find_if(list.batches().begin(), list.batches().end(),
                                     [](const render::DrawBatch& b) { return !b.texture && !b.blended; });
    ASSERT_NE(opaque, list.batches().end());
    for (CharacterHandler* c : {MatchProbe::Human(), MatchProbe::AI()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(HasColor(*opaque, c->PlayerData().Team->ColorDetails.CharacterColor));
    }
    // Without the figures only the body boxes' 12 triangles each would be left.
    const std::size_t figure = render::CharacterFigure::Build({}, Color::White()).size();
    EXPECT_GE(list.triangleCount(), 2 * figure);
}

} // namespace
