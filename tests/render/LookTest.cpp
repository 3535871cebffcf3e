// The look's sums, without a GPU: the scene's light, where contact shadows fall, what the draw
// list adds for shadows, highlights, splats and the walls' shade, and the UI's shape coverage.
#include "engine/Texture2D.h"
#include "render/core/ContactShadow.h"
#include "render/core/DrawList.h"
#include "render/core/RoundedRect.h"
#include "render/core/SceneLighting.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace discturf;

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using render::Fill;

// Puts known geometry through the look's sums and compares the results with hand-worked values or
// with one another. The lighting, contact shadow and rounded shape tests call the functions
// directly. The draw list tests fill a SceneView by hand, call Build and read the batches back as
// vertices, six to a quad, looking at position, colour and fill. No state passes from one test to
// the next, and the only thing declared outside them is the view direction below, which the
// lighting test passes to its calls.
const Vector3 Forward = Vector3{0, -14, 8.5f}.Normalized(); // the default camera's slant

TEST(SceneLightingTest, FacesTurnedUpAndTowardsTheSunAreBrightestWhicheverWayTheyWind) {
    const render::SceneLighting light;
    const float up = light.Shade({0, 1, 0}, Forward);
    const float towardsViewer = light.Shade({0, 0, -1}, Forward);
    // Forward has no x part, so both side normals stand at right angles to the view and neither
    // faces the viewer more. The sun's direction alone has to tell them apart.
    const float sunSide = light.Shade({-1, 0, 0}, Forward), shadeSide = light.Shade({1, 0, 0}, Forward);
    EXPECT_GT(up, 1.0f) << "the tops of walls and props catch the sun";
    EXPECT_GT(up, towardsViewer);
    EXPECT_GT(sunSide, shadeSide);
    EXPECT_GE(shadeSide, light.groundAmbient) << "no face goes black";
    // Either normal of a face gives the face the viewer sees.
    EXPECT_FLOAT_EQ(light.Shade({0, -1, 0}, Forward), up);
    // The triangle lies flat on y = 0. In the order a, b, c its cross product (b - a) x (c - a) is
    // (0, -1, 0), in the order a, c, b it is (0, 1, 0), and both must shade like the upward face.
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 0, 1};
    EXPECT_FLOAT_EQ(light.ShadeTriangle(a, b, c, Forward), light.ShadeTriangle(a, c, b, Forward));
    EXPECT_FLOAT_EQ(light.ShadeTriangle(a, b, c, Forward), up);
    // Two equal corners give a cross product of zero, so there is no normal to light; the expected
    // value is the mean of the two ambients.
    EXPECT_FLOAT_EQ(light.ShadeTriangle(a, a, b, Forward), 0.5f * (light.skyAmbient + light.groundAmbient))
        << "a degenerate triangle (a prop still scaled to nothing) gets a plain ambient";
}

TEST(ContactShadowTest, ABlobLiesUnderItsCasterWiderAndFainterTheHigherItFloats) {
    struct Case {
        float height;
        bool shown;
        // Compared only for rows with shown set; the hidden rows leave them at 0.
        float radius, opacity;
    };
    const float r = 0.5f, o = 0.4f;
    // The expected values follow these constants, so they may be retuned as long as FadeHeight
    // stays above 2: the row at height 2 still expects a blob.
    const float k = render::ContactShadow::SpreadPerUnit, fade = render::ContactShadow::FadeHeight;
    // At height 1 the radius grows from 0.5 to 0.5 * (1 + k) and the opacity drops from 0.4 to 0.4
    // * (1 - 1 / fade). At exactly the fade height there is no blob. A caster sunk by 0.02 counts
    // as resting on the floor, one sunk by 3 casts nothing.
    for (const Case c : {Case{0.0f, true, r, o}, Case{1.0f, true, r * (1 + k), o * (1 - 1 / fade)},
                         Case{2.0f, true, r * (1 + 2 * k), o * (1 - 2 / fade)}, Case{fade, false, 0, 0},
                         Case{-0.02f, true, r, o}, Case{-3.0f, false, 0, 0}}) {
        SCOPED_TRACE(c.height);
        const auto blob = render::ContactShadow::Place({{1.5f, c.height, -2}, r, o});
        ASSERT_EQ(blob.has_value(), c.shown);
        // Hidden rows end here, since the checks below read through the optional.
        if (!blob) continue;
        // The blob keeps the caster's x and z, while its y is Lift whatever the caster's height.
        EXPECT_EQ(blob->centre, (Vector3{1.5f, render::ContactShadow::Lift, -2}));
        EXPECT_NEAR(blob->radius, c.radius, 1e-5f);
        EXPECT_NEAR(blob->opacity, c.opacity, 1e-5f);
    }
    EXPECT_FALSE(render::ContactShadow::Place({{0, 0, 0}, 0, o})) << "nothing to cast";
}

TEST(DrawListLookTest, ShadowsHighlightsAndSplatsAreDrawnInTheirOwnWays) {
    render::SceneView view;
    view.shadows.push_back({{2, 0.5f, 3}, 0.3f, 0.4f});
    view.shadows.push_back({{0, -3, 0}, 0.8f, 0.4f}); // sunk: no shadow
    view.highlights.push_back({{1, 0.45f, 4}, 0.25f, Color::White()});
    for (const char* picture : {"splat_2", "shadow", "arrow"}) {
        render::SpriteView sprite;
        sprite.picture = picture;
        view.sprites.push_back(sprite);
    }
    render::DrawList list;
    // The callback reports each picture as present, so the "shadow" sprite turns into a soft blob
    // because of its name and not for want of a picture.
    list.Build(view, [](const std::string&) { return true; });

    std::vector<std::pair<float, std::string>> fills; // per quad: its fill and picture
    // Both pointers reach into the list's own batches, so Build must not run again before they are
    // read.
    const render::DrawVertex* shadow = nullptr;
    const render::DrawBatch* highlight = nullptr;
    for (const render::DrawBatch& b : list.batches()) {
        EXPECT_TRUE(b.blended);
        // A quad is two triangles, six vertices, and its first vertex speaks for its fill.
        for (std::size_t i = 0; i < b.vertices.size(); i += 6) {
            fills.emplace_back(b.vertices[i].fill, b.picture);
            // Keeps the first soft quad, the caster's blob; the shadow sprite's soft quad comes
            // later and must not replace it.
            if (b.vertices[i].fill == static_cast<float>(Fill::Soft) && !shadow) shadow = &b.vertices[i];
            if (b.vertices[i].fill == static_cast<float>(Fill::Glow)) highlight = &b;
        }
    }
    const std::vector<std::pair<float, std::string>> expected{
        {static_cast<float>(Fill::Soft), ""},          // the caster's blob, before the sprites
        {static_cast<float>(Fill::Rimmed), "splat_2"}, // splats get their rim
        {static_cast<float>(Fill::Soft), ""},          // a shadow sprite is a blob, picture or not
        {static_cast<float>(Fill::Textured), "arrow"},
        {static_cast<float>(Fill::Glow), ""}}; // highlights over the sprites
    // Compares order and number at once: five entries also show that the sunk caster added no
    // quad.
    EXPECT_EQ(fills, expected);

    ASSERT_TRUE(shadow);
    float lo = 1e9f, hi = -1e9f;
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(shadow[k].position[1], render::ContactShadow::Lift);
        lo = std::min(lo, shadow[k].position[0]);
        hi = std::max(hi, shadow[k].position[0]);
    }
    EXPECT_NEAR(0.5f * (lo + hi), 2.0f, 1e-5f) << "straight under the caster";
    // 0.6 is the caster's own diameter, twice its radius of 0.3.
    EXPECT_GT(hi - lo, 0.6f) << "a little wider than the caster at half a unit up";

    ASSERT_TRUE(highlight);
    for (const render::DrawVertex& v : highlight->vertices) {
        EXPECT_FLOAT_EQ(v.position[1], 0.45f) << "level, at the disc's underside";
        EXPECT_GT(std::abs(v.position[0] - 1), 0.25f) << "reaching beyond the disc's edge";
    }
}

TEST(DrawListLookTest, TheWallsShadeTheFloorAlongTheirInnerFacesAndTheWaterBeyondThem) {
    engine::Texture2D paint(35, 60);
    render::SceneView view;
    view.water = Color{0.2f, 0.6f, 0.8f, 1};
    // The floor is 7 wide, from -3.5 to 3.5, and walls 0.3 thick put their inner faces at x = -3.2
    // and 3.2.
    view.floor = {&paint, {-3.5f, 0, 0}, {3.5f, 0, 12}, 0.3f};
    render::DrawList list;
    list.Build(view);
    ASSERT_EQ(list.batches().size(), 3u);
    // With only water and floor in the view, the shade is the last of the three batches.
    const render::DrawBatch& shade = list.batches()[2];
    ASSERT_TRUE(shade.blended);
    // The loop's bounds would hold for an empty batch too; these flags demand that the dark edge,
    // the clear end and the strip over the water are really there.
    bool innerEdge = false, fadedInside = false, overWater = false;
    for (const render::DrawVertex& v : shade.vertices) {
        const float x = v.position[0], y = v.position[1], alpha = v.color[3];
        if (y > 0) { // on the floor: dark at the walls' inner faces, clear further in
            EXPECT_GE(x, -3.2f - 1e-4f);
            EXPECT_LE(x, 3.2f + 1e-4f);
            if (std::abs(std::abs(x) - 3.2f) < 1e-4f && alpha > 0.1f) innerEdge = true;
            if (std::abs(x) < 3.0f && alpha == 0) fadedInside = true;
        } else {
            EXPECT_GT(y, -0.05f) << "above the water";
            if (x > 3.5f && alpha > 0.1f) overWater = true;
        }
    }
    EXPECT_TRUE(innerEdge);
    EXPECT_TRUE(fadedInside);
    EXPECT_TRUE(overWater) << "the sun throws the shade past the right-hand wall";

    view.water.reset();
    list.Build(view);
    // Without water the number of batches changes, so the shade is taken from the back and not by
    // index.
    for (const render::DrawVertex& v : list.batches().back().vertices)
        EXPECT_GT(v.position[1], 0) << "without water, only the floor's shade";
}

TEST(RoundedRectTest, DistancesAndCoverageOfRoundedAndSoftEdges) {
    // Half the size of a 600 by 170 shape centred on the origin.
    const Vector2 half{300, 85};
    struct Case {
        Vector2 p;
        float radius, distance;
    };
    // Distances are negative inside: the centre is 85 from the nearest edge, hence -85, and (310,
    // 0) is 310 - 300 = 10 outside. With radius 44 the sharp corner (300, 85) lies 44 * 1.414 from
    // the circle's centre, so about 18.2 outside the curve.
    for (const Case c :
         {Case{{0, 0}, 44, -85}, Case{{300, 0}, 44, 0}, Case{{310, 0}, 44, 10}, Case{{0, -95}, 44, 10},
          Case{{300, 85}, 0, 0},
          // the corner's circle: centre (256, 41), radius 44
          Case{{256 + 44 * 0.6f, 41 + 44 * 0.8f}, 44, 0}, Case{{300, 85}, 44, 44 * (1.4142136f - 1)},
          // a radius beyond the shorter half side is clamped: a pill
          Case{{0, 85}, 500, 0}, Case{{300, 0}, 500, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.p.x << ", " << c.p.y << " r " << c.radius);
        EXPECT_NEAR(render::RoundedRect::Distance(c.p, half, c.radius), c.distance, 1e-3f);
    }
    using render::RoundedRect;
    // Crisp: one pixel of smoothing centred on the edge.
    EXPECT_FLOAT_EQ(RoundedRect::Coverage(0, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(RoundedRect::Coverage(-0.5f, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(RoundedRect::Coverage(0.5f, 0, 1), 0.0f);
    // Soft: the fade spans the softness, half inside and half outside, and only falls outwards.
    EXPECT_FLOAT_EQ(RoundedRect::Coverage(-10, 20, 1), 1.0f);
    // A softness of 20 fades from distance -10 to 10, so both ends are already at their full
    // values.
    EXPECT_FLOAT_EQ(RoundedRect::Coverage(10, 20, 1), 0.0f);
    EXPECT_FLOAT_EQ(RoundedRect::Coverage(0, 20, 1), 0.5f);
    EXPECT_GT(RoundedRect::Coverage(-5, 20, 1), RoundedRect::Coverage(5, 20, 1));
    // The fade is symmetric about the edge: what it loses 5 inside, it still has 5 outside.
    EXPECT_NEAR(RoundedRect::Coverage(-5, 20, 1) + RoundedRect::Coverage(5, 20, 1), 1.0f, 1e-6f);
}

} // namespace
