// A frame drawn through the null backend: what the renderer asks the device to draw, in which
// order, with which textures.
#include "render/core/SceneRenderer.h"
#include "engine/visual/Mesh.h"
#include "render/core/NullBackend.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ui::UiQuad;
using engine::ui::UiShape;

// Renders hand-made views into a backend that only records, then reads back the passes, batches,
// vertices and uploads it was asked for. Glyph and Image make the UI quads, a test adds them to
// the view in drawing order, and Render turns each into six vertices, so a quad's place in the
// view gives its vertex offset. Records and the glyph atlas carry over between the Render calls of
// one test, which the upload counts rely on. The last test works out glyph widening without a
// renderer.
UiQuad Glyph(std::uint32_t codepoint) {
    UiQuad q;
    q.shape = UiShape::Glyph;
    q.codepoint = codepoint;
    q.fontSize = 40;
    return q;
}

UiQuad Image(const std::string& sprite, float x = 0) {
    UiQuad q;
    q.shape = sprite.empty() ? UiShape::Rect : UiShape::RoundedRect;
    q.rect = q.shapeRect = {x, 0, 100, 50};
    q.sprite = sprite;
    q.color = Color{1, 0.5f, 0, 1};
    return q;
}

class SceneRendererTest : public ::testing::Test {
protected:
    // Declared before the renderer, which is constructed with it; members are built in this order
    // and destroyed in reverse.
    discturf::render::NullBackend backend;
    discturf::render::SceneRenderer renderer{backend};
    discturf::render::SceneView view;

    std::vector<std::string> UiBatchPictures() const {
        std::vector<std::string> pictures;
        // Reads the latest UI pass, so a frame with UI must have been rendered first: back() on an
        // empty vector is undefined.
        for (const discturf::render::UiBatch& b : backend.uis.back().batches)
            pictures.push_back(b.picture);
        return pictures;
    }
};

TEST_F(SceneRendererTest, TheSceneIsDrawnUnderItsCameraThenTheUiOverIt) {
    // The view gets a raw pointer to this mesh, so the box has to live until Render is done.
    const auto box = engine::Mesh::Box({1, 1, 1});
    view.meshes.push_back({box.get(), {}, Color::White(), nullptr});
    view.camera.background = Color{0.3f, 0.2f, 0.1f, 1};
    view.camera.halfHeight = 5;
    view.camera.forward = {0, 0, 1};
    view.ui.Add(Image(""));

    renderer.Render(view, 540, 960);
    EXPECT_EQ(backend.passes, (std::vector<std::string>{"scene", "ui"}));
    const auto& scene = backend.scenes[0];
    EXPECT_EQ(scene.width, 540);
    EXPECT_EQ(scene.height, 960);
    EXPECT_FLOAT_EQ(scene.background.r, 0.3f);
    EXPECT_EQ(scene.viewProjection.m, view.camera.ViewProjection(540, 960).m);
    // Half the height is 5 units, so a point 5 units above the eye's line is at the top edge.
    const engine::Vector3 top = view.camera.eye + view.camera.up * 5.0f + view.camera.forward * 3.0f;
    EXPECT_NEAR(scene.viewProjection.TransformPoint(top).y, 1.0f, 1e-5f);
    ASSERT_EQ(scene.batches.size(), 1u);
    // Six sides of two triangles, three vertices each.
    EXPECT_EQ(scene.batches[0].vertices.size(), 36u);
    ASSERT_EQ(backend.uis[0].vertices.size(), 6u);
    EXPECT_FLOAT_EQ(backend.uis[0].vertices[0].mode, 0.0f) << "a plain image is a flat quad";
}

TEST_F(SceneRendererTest, WithoutUiOrPixelsNoUiPassIsAskedFor) {
    renderer.Render(view, 540, 960);
    // The second frame has UI but a size of zero, the first had a size but no UI. Both still ask
    // for the scene pass.
    view.ui.Add(Image(""));
    renderer.Render(view, 0, 0);
    EXPECT_EQ(backend.passes, (std::vector<std::string>{"scene", "scene"}));
}

TEST_F(SceneRendererTest, UiBatchesSplitOnlyWhereTheTextureChangesAndMissingPicturesGetStandIns) {
    // The pictures the backend can supply; "skull" is left out on purpose of the check below.
    backend.pictures = {"currency", "chest"};
    for (const UiQuad& q : {Glyph('A'), Image(""), Image("currency"), Image("skull"), Image("chest"),
                            Image("chest", 200), Glyph('B')})
        view.ui.Add(q);
    renderer.Render(view, 1080, 1920);
    // The plain image and the skull's stand-in read no texture: they join the open batch.
    EXPECT_EQ(UiBatchPictures(), (std::vector<std::string>{"", "currency", "chest", ""}));
    const auto& ui = backend.uis.back();
    EXPECT_EQ(ui.batches[1].count, 12u) << "the currency picture and the skull's stand-in";
    // Six vertices on from the batch's start is the second quad, the skull.
    EXPECT_FLOAT_EQ(ui.vertices[ui.batches[1].first + 6].mode, 1.0f) << "a rounded stand-in";
    EXPECT_FLOAT_EQ(ui.vertices[ui.batches[1].first].mode, 3.0f);
    EXPECT_TRUE(backend.picturesAsked.contains("skull"));
}

TEST_F(SceneRendererTest, TheGlyphAtlasGoesUpOnlyWhenNewCharactersWereBaked) {
    view.ui.Add(Glyph('Q'));
    renderer.Render(view, 100, 100);
    // The second frame needs no character beyond 'Q', so the count has to stay at one.
    renderer.Render(view, 100, 100);
    EXPECT_EQ(backend.atlasUploads, 1);
    view.ui.Add(Glyph('R'));
    renderer.Render(view, 100, 100);
    EXPECT_EQ(backend.atlasUploads, 2);
    // 'Q' takes vertices 0 to 5, so 6 is the first vertex of 'R'.
    const auto& glyph = backend.uis.back().vertices[6];
    EXPECT_FLOAT_EQ(glyph.mode, 2.0f);
    EXPECT_GT(glyph.uv[0] + glyph.uv[1], 0.0f) << "the glyph samples its place in the atlas";
}

} // namespace

namespace {

// A rounded button face (no sprite), its soft drop shadow and an outlined glyph, as the UI pass
// gets them.
TEST_F(SceneRendererTest, RoundedFacesSoftShadowsAndOutlinedGlyphsReachTheShader) {
    UiQuad face = Image("");
    face.rect = face.shapeRect = {0, 0, 600, 170};
    face.mapping = {{0, 0}, {1, 0}, {0, 1}}; // local units are screen pixels
    // Image("") makes a plain Rect, so the rounded shape has to be set by hand.
    face.shape = UiShape::RoundedRect;
    face.cornerRadius = 44;
    UiQuad shadow = face;
    shadow.softness = 20;
    UiQuad rim = Glyph('A');
    rim.outline = 7;
    // This order fixes the offsets used below: shadow from 0, face from 6, outlined glyph from 12,
    // plain glyph from 18.
    for (const UiQuad& q : {shadow, face, rim, Glyph('A')})
        view.ui.Add(q);
    renderer.Render(view, 1080, 1920);
    const auto& v = backend.uis.back().vertices;
    ASSERT_EQ(v.size(), 24u);
    // The shadow's quad grows by half its fade on every side; the face keeps its rectangle.
    float lo = 1e9f, hi = -1e9f;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].mode, 1.0f);
        EXPECT_FLOAT_EQ(v[i].radius, 44.0f);
        EXPECT_FLOAT_EQ(v[i].edge, 20.0f);
        lo = std::min(lo, v[i].position[0]);
        hi = std::max(hi, v[i].position[0]);
        EXPECT_FLOAT_EQ(v[i].halfSize[0], 300.0f) << "the shape itself keeps its size";
    }
    // Half the softness of 20 is 10, so the quad from 0 to 600 now reaches from -10 to 610.
    EXPECT_FLOAT_EQ(lo, -10.0f);
    EXPECT_FLOAT_EQ(hi, 610.0f);
    EXPECT_FLOAT_EQ(v[6].mode, 1.0f) << "a plain image with a corner radius is a rounded shape";
    EXPECT_FLOAT_EQ(v[6].edge, 0.0f);
    EXPECT_FLOAT_EQ(v[12].mode, 2.0f);
    // 7 is the outline set above and 40 the font size that Glyph gives its quads.
    EXPECT_FLOAT_EQ(v[12].edge, discturf::render::UiGeometry::GlyphWidening(7, 40));
    EXPECT_GT(v[12].edge, 0.0f) << "the outline's glyph is drawn bolder";
    EXPECT_FLOAT_EQ(v[18].edge, 0.0f) << "the glyph over it keeps its own edge";
}

TEST(UiGeometryTest, GlyphWideningFollowsTheOutlineAndFontSizeUpToWhatTheAtlasHolds) {
    using discturf::render::GlyphAtlas;
    using discturf::render::UiGeometry;
    // The widening that one texel of outline adds: 0.5 is reached after Padding texels.
    const float perTexel = 0.5f / static_cast<float>(GlyphAtlas::Padding);
    EXPECT_FLOAT_EQ(UiGeometry::GlyphWidening(0, 80), 0.0f);
    // A font size of 0 gives no widening, where scaling by the size would divide by zero.
    EXPECT_FLOAT_EQ(UiGeometry::GlyphWidening(5, 0), 0.0f);
    // At the bake size one unit of outline is one texel.
    EXPECT_FLOAT_EQ(UiGeometry::GlyphWidening(4, GlyphAtlas::BakeSize), 4 * perTexel);
    // At twice the bake size a texel covers two units, so an outline of 4 is 2 texels.
    EXPECT_FLOAT_EQ(UiGeometry::GlyphWidening(4, 2 * GlyphAtlas::BakeSize), 2 * perTexel);
    // 8 units at size 40 are 8 * 48 / 40 = 9.6 texels, held down to the maximum if that is lower.
    // The 48 takes the place of BakeSize here.
    EXPECT_FLOAT_EQ(UiGeometry::GlyphWidening(8, 40),
                    std::min(8 * 48 / 40.0f * perTexel, UiGeometry::MaxGlyphWidening));
    EXPECT_FLOAT_EQ(UiGeometry::GlyphWidening(40, 20), UiGeometry::MaxGlyphWidening);
}

} // namespace
