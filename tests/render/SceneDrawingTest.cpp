// Drawing the real game scene: the renderer only reads it, the floor shows the field's paint
// texture cell for cell, and the characters are posed figures in their team's colour.
#include "app/MatchProbe.h"
#include "app/support/GameSceneStart.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "game/characters/CharacterHandler.h"
#include "game/field/GameField.h"
#include "game/flow/GameManager.h"
#include "game/stadium/Team.h"
#include "render/CharacterFigure.h"
#include "render/DrawList.h"
#include "render/SceneCamera.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Color;

// Starts the real game scene, lets the match run for 90 steps, then gathers it into a draw list
// and holds the result against the live objects that MatchProbe finds. The fixture's tests share
// no scene, because the runtime scope is a member and gtest makes a new fixture for each test. The
// figure test at the end needs no scene: it builds triangles straight from a pose and measures
// them.
class SceneDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests can count on a started
        // scene.
        ASSERT_TRUE(StartGameSceneInMainMenu());
        GameManager::Instance()->GameStarted();
        rt->Steps(90);
    }

    // Compares red, green and blue exactly and ignores alpha, so at least one vertex has to carry
    // the colour unchanged by shading.
    static bool HasColor(const render::DrawBatch& batch, Color c) {
        return std::any_of(batch.vertices.begin(), batch.vertices.end(), [c](const render::DrawVertex& v) {
            return v.color[0] == c.r && v.color[1] == c.g && v.color[2] == c.b;
        });
    }

    engine::RuntimeScope rt;
};

TEST_F(SceneDrawingTest, GatheringChangesNeitherTheMatchNorTheGamesRandomNumbers) {
    const std::uint64_t hash = MatchProbe::FrameHash();
    // These are copies of the generators' present state. After the gathering, copy and original
    // each draw one number: had gathering used up even one, the two sequences would be out of step
    // and the numbers would differ.
    engine::RandomSource match = engine::Random::Match();
    engine::RandomSource presentation = engine::Random::Presentation();
    render::DrawList list;
    render::GatherOptions options;
    options.deltaTime = 1.0f / 60.0f;
    for (int i = 0; i < 3; ++i) {
        list.Gather(options);
        render::CameraView::FromScene();
    }
    // Shows that there was a scene to gather; the comparisons below would also hold if nothing had
    // been drawn.
    EXPECT_GT(list.triangleCount(), 500u);
    EXPECT_EQ(MatchProbe::FrameHash(), hash);
    EXPECT_EQ(engine::Random::Match().NextU32(), match.NextU32());
    EXPECT_EQ(engine::Random::Presentation().NextU32(), presentation.NextU32());
}

TEST_F(SceneDrawingTest, TheFloorShowsThePaintTextureWithEachCellCentredOnItsGridPoint) {
    GameField* field = MatchProbe::Field();
    ASSERT_NE(field, nullptr);
    render::DrawList list;
    list.Gather();
    // The floor is recognised by its texture pointer, the same object the field paints on.
    const auto floor =
        std::find_if(list.batches().begin(), list.batches().end(), [field](const render::DrawBatch& b) {
            return b.texture == field->PaintTexture().get();
        });
    ASSERT_NE(floor, list.batches().end());
    ASSERT_EQ(floor->vertices.size(), 6u) << "one quad; the arena's own floor quad is not drawn under it";
    const float w = static_cast<float>(field->PaintTexture()->width());
    for (const render::DrawVertex& v : floor->vertices) {
        // Runs from 0 at the field's left edge to 1 at its right. For a texture 35 texels wide the
        // expected u goes from 0.5 / 35 = 0.0143 to 34.5 / 35 = 0.9857, half a texel short of
        // either end.
        const float t = (v.position[0] - field->bottomLeft.x) / (field->topRight.x - field->bottomLeft.x);
        // Grid point x of W lies at x / (W - 1) across the field and shows texel x's centre.
        EXPECT_NEAR(v.uv[0], (t * (w - 1) + 0.5f) / w, 1e-5f);
        EXPECT_FLOAT_EQ(v.position[1], 0.0f);
    }
}

TEST_F(SceneDrawingTest, CharactersAreFiguresInTheirTeamsColourInsteadOfTheirBodyBoxes) {
    render::DrawList list;
    list.Gather();
    // The figures are untextured and opaque, so their triangles are looked for in the first batch
    // of that kind.
    const auto opaque = std::find_if(list.batches().begin(), list.batches().end(),
                                     [](const render::DrawBatch& b) { return !b.texture && !b.blended; });
    ASSERT_NE(opaque, list.batches().end());
    for (CharacterHandler* c : {MatchProbe::Human(), MatchProbe::AI()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(HasColor(*opaque, c->PlayerData().Team->ColorDetails.CharacterColor));
    }
    // Without the figures only the body boxes' 12 triangles each would be left.
    const std::size_t figure = render::CharacterFigure::Build({}, Color::White()).size();
    // Room for two whole figures, one for each character.
    EXPECT_GE(list.triangleCount(), 2 * figure);
}

TEST(CharacterFigureTest, TheAnimatorValuesPoseTheFigure) {
    auto top = [](const render::FigurePose& pose) {
        // Starting from 0, the highest corner above the ground wins.
        float y = 0;
        for (const render::FigureTriangle& t : render::CharacterFigure::Build(pose, Color::White()))
            for (const auto& p : t.corners)
                y = std::max(y, p.y);
        return y;
    };
    // How far apart front and back the lower legs reach.
    auto stride = [](const render::FigurePose& pose) {
        // The start values lie on the wrong sides, so the first corner below 0.45 replaces them
        // both, provided its z is between -1 and 1.
        float front = -1, back = 1;
        for (const render::FigureTriangle& t : render::CharacterFigure::Build(pose, Color::White()))
            for (const auto& p : t.corners)
                if (p.y < 0.45f) front = std::max(front, p.z), back = std::min(back, p.z);
        return front - back;
    };
    render::FigurePose idle;
    // The poses share one moment in time and each copy changes one field, so a difference in shape
    // comes from that field alone.
    idle.time = 0.12f;
    render::FigurePose running = idle, dancing = idle, sad = idle, armless = idle;
    running.speed = 1;
    dancing.dancing = true;
    sad.sad = true;
    armless.rightArmScale = 0;
    EXPECT_GT(top(dancing), top(idle) + 0.2f) << "dancers raise their arms above their heads";
    EXPECT_LT(top(sad), top(idle) - 0.05f) << "a sulking figure bends forward";
    EXPECT_GT(stride(running), stride(idle) + 0.3f) << "runners swing their legs";
    // The 12 missing triangles are one box: six sides of two triangles.
    EXPECT_EQ(render::CharacterFigure::Build(armless, Color::White()).size() + 12,
              render::CharacterFigure::Build(idle, Color::White()).size())
        << "the stretchy arm replaces the right arm";
}

} // namespace
