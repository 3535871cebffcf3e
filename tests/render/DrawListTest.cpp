// Draw lists built from hand-made views: no scene, no runtime, no GPU.
#include "render/core/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/visual/Mesh.h"
#include "render/core/SceneView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace discturf;

namespace {

using engine::Color;
using engine::Vector3;
using render::Fill;

// No rotation, so a mesh's own axes stay aligned with the world's.
render::WorldPlacement At(Vector3 position, Vector3 scale = Vector3::One()) {
    return {position, engine::Quaternion::Identity(), scale};
}

TEST(DrawListTest, MeshesAreInWorldSpaceAndTintedByTheirColour) {
    // The box reaches 1 to each side of its centre. Placed at x = 10, its corners lie at 9 or 11,
    // which is why the distance from 10 is checked to be 1. Six faces of two triangles give the 12
    // counted below.
    const auto box = engine::Mesh::Box({2, 2, 2});
    render::SceneView view;
    view.meshes.push_back({box.get(), At({10, 0, 0}), Color{0.5f, 0.25f, 1.0f, 1.0f}, nullptr});

    render::DrawList list;
    list.Build(view);
    ASSERT_EQ(list.batches().size(), 1u);
    const render::DrawBatch& batch = list.batches()[0];
    EXPECT_EQ(batch.texture, nullptr);
    EXPECT_FALSE(batch.blended);
    EXPECT_EQ(list.triangleCount(), 12u);
    for (const render::DrawVertex& v : batch.vertices) {
        EXPECT_NEAR(std::abs(v.position[0] - 10.0f), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(v.color[0], 0.5f);
        EXPECT_FLOAT_EQ(v.color[1], 0.25f);
    }
}

TEST(DrawListTest, TexturedFlatMeshesMapTheirExtentOntoTheTextureAndSeeThroughOnesBlend) {
    const auto quad = engine::Mesh::Quad();
    engine::Texture2D texture(35, 60);
    render::SceneView view;
    // The quarter turn about x lays the upright quad flat, so its height of 12 becomes depth along
    // z. It then covers x from -3.5 to 3.5 and z from -6 to 6, and the formulas below map those
    // ends to 0 and 1.
    render::WorldPlacement flat{{}, engine::Quaternion::Euler(90, 0, 0), {7, 12, 1}};
    view.meshes.push_back({quad.get(), flat, Color::White(), &texture});
    // Nothing but the alpha of 0.5 asks for blending here, since this quad has no texture.
    view.meshes.push_back({quad.get(), At({0, 1, 0}), Color{1, 1, 1, 0.5f}, nullptr});

    render::DrawList list;
    list.Build(view);
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].texture, &texture);
    for (const render::DrawVertex& v : list.batches()[0].vertices) {
        // u runs with x over the floor's width, v with z over its depth.
        EXPECT_NEAR(v.uv[0], (v.position[0] + 3.5f) / 7.0f, 1e-4f);
        EXPECT_NEAR(v.uv[1], (v.position[2] + 6.0f) / 12.0f, 1e-4f);
        EXPECT_NEAR(v.position[1], 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(v.fill, static_cast<float>(Fill::Textured));
    }
    EXPECT_TRUE(list.batches()[1].blended);
}

TEST(DrawListTest, WaterAndFloorComeFirstWithTheFloorsCellsCentredOnTheFieldsCorners) {
    // Five cells across a width of 4 and three across a depth of 6. With the outer cells centred
    // on the field's corners there are only 4 and 2 steps between centres, so the steps are 1 and
    // 3 units long.
    engine::Texture2D paint(5, 3);
    render::SceneView view;
    view.water = Color{0.1f, 0.2f, 0.3f, 1};
    view.floor = {&paint, {-2, 0, 0}, {2, 0, 6}};
    const auto box = engine::Mesh::Box({1, 1, 1});
    view.meshes.push_back({box.get(), At({}), Color::White(), nullptr});

    render::DrawList list;
    list.Build(view);
    ASSERT_EQ(list.batches().size(), 3u) << "water and box, floor, then the walls' shade";
    const render::DrawBatch& plain = list.batches()[0];
    // Vertices are not shared between triangles: 2 triangles make 6 for the water and 12 make 36
    // for the box. Both are plain and opaque, so they share a batch.
    EXPECT_EQ(plain.vertices.size(), 6u + 36u) << "the water quad, then the box";
    EXPECT_FLOAT_EQ(plain.vertices[0].color[2], 0.3f);
    EXPECT_LT(plain.vertices[0].position[1], 0.0f) << "the water lies under the floor";
    const render::DrawBatch& floor = list.batches()[1];
    ASSERT_EQ(floor.texture, &paint);
    ASSERT_EQ(floor.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(floor.vertices[0].fill, static_cast<float>(Fill::Paint));
    EXPECT_TRUE(list.batches()[2].blended);
    for (const render::DrawVertex& v : floor.vertices) {
        const float tx = (v.position[0] + 2) / 4, tz = v.position[2] / 6;
        // At x = -2 this gives 0.5 / 5 = 0.1 and at x = 2 it gives 4.5 / 5 = 0.9, the centres of
        // the first and last cells. Running from 0 to 1 would put the cells' edges on the corners
        // and shift the paint by up to half a cell.
        EXPECT_NEAR(v.uv[0], (tx * 4 + 0.5f) / 5, 1e-6f);
        EXPECT_NEAR(v.uv[1], (tz * 2 + 0.5f) / 3, 1e-6f);
    }
}

TEST(DrawListTest, SpritesComeAfterMeshesInSortingOrderAndKeepItAcrossPictures) {
    const auto box = engine::Mesh::Box({1, 1, 1});
    render::SceneView view;
    view.meshes.push_back({box.get(), At({}), Color::White(), nullptr});
    struct Case {
        const char* picture;
        int order;
    };
    // Added out of order on purpose. Sorted, they run shadow 0, a 1, b 2, a 3, circle 4.
    for (const Case c : {Case{"b", 2}, Case{"a", 1}, Case{"a", 3}, Case{"circle", 4}, Case{"shadow", 0}}) {
        render::SpriteView sprite;
        sprite.picture = c.picture;
        sprite.sortingOrder = c.order;
        // Red carries the sorting order, so a vertex found later can be traced back to its sprite.
        sprite.color = Color{static_cast<float>(c.order), 1, 1, 1};
        view.sprites.push_back(sprite);
    }
    render::SpriteView invisible;
    invisible.color.a = 0;
    view.sprites.push_back(invisible);

    render::DrawList list;
    // The function tells the list which pictures can be drawn. "circle" and "shadow" are refused,
    // so they are drawn as shapes and their batches have no picture name.
    list.Build(view, [](const std::string& name) { return name == "a" || name == "b"; });
    std::vector<std::string> pictures;
    for (const render::DrawBatch& b : list.batches())
        pictures.push_back(b.picture);
    // The box comes first, then the shadow. The two "a" sprites stay in separate batches because
    // "b" lies between them, and joining them would break the sorting order.
    EXPECT_EQ(pictures, (std::vector<std::string>{"", "", "a", "b", "a", ""}));
    EXPECT_FALSE(list.batches()[0].blended);
    // The shadow: a soft dark blob, first of the sprites.
    const render::DrawBatch& shadow = list.batches()[1];
    ASSERT_EQ(shadow.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(shadow.vertices[0].fill, static_cast<float>(Fill::Soft));
    EXPECT_LT(shadow.vertices[0].color[0], 0.1f);
    // The sprite was given an alpha of 1, so the low value comes from the way a shadow is drawn.
    EXPECT_LT(shadow.vertices[0].color[3], 0.5f);
    EXPECT_FLOAT_EQ(list.batches()[2].vertices[0].fill, static_cast<float>(Fill::Textured));
    EXPECT_FLOAT_EQ(list.batches()[2].vertices[0].color[0], 1.0f);
    EXPECT_FLOAT_EQ(list.batches()[5].vertices[0].fill, static_cast<float>(Fill::Ring));
    // 12 triangles for the box and 2 for each of the five visible sprites make 22.
    EXPECT_EQ(list.triangleCount(), 12u + 2u * 5u) << "a see-through sprite is not drawn";
}

TEST(DrawListTest, APlayOrABurstSendsOutDropsThatFallAndFade) {
    // Only the address matters: it is how the list recognises the same effect from one build to
    // the next.
    int effectId = 0;
    render::SceneView view;
    view.deltaTime = 1.0f / 60.0f;
    render::EffectView effect;
    effect.id = &effectId;
    effect.position = {1, 0, 2};
    effect.startColor = Color{0.2f, 0.4f, 0.6f, 1};
    view.effects.push_back(effect);
    render::DrawList list;
    list.Build(view);
    EXPECT_EQ(list.triangleCount(), 0u) << "nothing played yet";

    // The counts are running totals. The earlier build saw both at 0, so this one sends out one
    // play's drops plus 3 single ones, each drawn as two triangles.
    view.effects[0].plays = 1;
    view.effects[0].emits = 3;
    list.Build(view);
    const std::size_t drops = render::ParticleBursts::DropsPerPlay + 3;
    ASSERT_EQ(list.triangleCount(), 2 * drops);
    for (const render::DrawVertex& v : list.batches().back().vertices) {
        EXPECT_FLOAT_EQ(v.color[2], 0.6f);
        EXPECT_NEAR(v.position[0], 1.0f, 0.3f);
    }
    // Each build moves time on by 1/60 of a second, so 60 of them make one second. The totals stay
    // the same, so no new drops are sent.
    for (int i = 0; i < 60; ++i)
        list.Build(view);
    EXPECT_EQ(list.triangleCount(), 0u) << "every drop is gone within a second";

    view.effects[0].looping = view.effects[0].playing = true;
    list.Build(view);
    for (int i = 0; i < 10; ++i)
        list.Build(view);
    EXPECT_GT(list.triangleCount(), 0u) << "a playing loop keeps sending drops";
    view.effects.clear();
    // A build without the effect has to come in between, so that the list treats its return as a
    // first sight. The total of 5 plays is then a starting point, not five bursts to catch up on,
    // and the result stays below the triangles of even one play.
    list.Build(view);
    view.effects.push_back(effect);
    view.effects[0].plays = 5;
    list.Build(view);
    EXPECT_LT(list.triangleCount(), 2u * render::ParticleBursts::DropsPerPlay)
        << "an effect seen anew shows only what happens from then on";
}

TEST(DrawListTest, PlacementsPlacePointsExactlyAsTransformsDo) {
    // Game objects need a runtime, unlike the views made by hand in the other tests.
    engine::RuntimeScope rt;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform().SetPosition({1, 2, 3});
    parent->transform().SetEulerAngles({10, 40, -20});
    // The parent's scale is the same on all axes. An uneven one above a rotated child would cause
    // a shear, which a position, rotation and scale cannot express.
    parent->transform().SetLocalScale({2, 2, 2});
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({0.3f, -1, 4});
    child->transform().SetLocalEulerAngles({-5, 70, 3});
    child->transform().SetLocalScale({0.5f, 1.5f, 1});
    const engine::Transform& t = child->transform();
    const render::WorldPlacement placement{t.position(), t.rotation(), t.lossyScale()};
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{0.5f, -0.5f, 0}, Vector3{-3, 7, 0.25f}}) {
        const Vector3 a = placement.Apply(p), b = t.TransformPoint(p);
        // Compared for exact equality, so Apply has to give the same rounding as TransformPoint,
        // not just a close result.
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
}

} // namespace
