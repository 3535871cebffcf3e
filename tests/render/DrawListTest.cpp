#include "render/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

class DrawListTest : public ::testing::Test {
protected:
    engine::RuntimeScope rt;

    GameObject* MeshObject(const char* name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> m) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        go->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(m));
        return go;
    }
};

TEST_F(DrawListTest, MeshesAreInWorldSpaceAndTintedByTheirMaterial) {
    auto material = std::make_shared<engine::Material>("Wall");
    material->SetColor(Color{0.5f, 0.25f, 1.0f, 1.0f});
    GameObject* box = MeshObject("Box", engine::Mesh::Box({2, 2, 2}), material);
    box->transform().SetPosition({10, 0, 0});

    render::DrawList list;
    list.Gather();
    ASSERT_EQ(list.batches().size(), 1u);
    const render::DrawBatch& batch = list.batches()[0];
    EXPECT_EQ(batch.texture, nullptr);
    EXPECT_EQ(list.triangleCount(), 12u);
    for (const render::DrawVertex& v : batch.vertices) {
        EXPECT_NEAR(std::abs(v.position[0] - 10.0f), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(v.color[0], 0.5f);
        EXPECT_FLOAT_EQ(v.color[1], 0.25f);
    }
}

TEST_F(DrawListTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    MeshObject("Hidden", engine::Mesh::Box({1, 1, 1}), nullptr)->SetActive(false);
    MeshObject("Off", engine::Mesh::Box({1, 1, 1}), nullptr)
        ->GetComponent<engine::MeshRenderer>()
        ->SetEnabled(false);
    render::DrawList list;
    list.Gather();
    EXPECT_EQ(list.triangleCount(), 0u);
}

TEST_F(DrawListTest, TexturedFloorMapsItsCornersOntoTheTexture) {
    auto material = std::make_shared<engine::Material>("Floor");
    material->SetMainTexture(std::make_shared<engine::Texture2D>(35, 60));
    GameObject* floor = MeshObject("Floor", engine::Mesh::Quad(), material);
    floor->transform().SetEulerAngles({90, 0, 0});
    floor->transform().SetLocalScale({7, 12, 1});

    render::DrawList list;
    list.Gather();
    ASSERT_EQ(list.batches().size(), 1u);
    for (const render::DrawVertex& v : list.batches()[0].vertices) {
        // u runs with x over the floor's width, v with z over its depth.
        EXPECT_NEAR(v.uv[0], (v.position[0] + 3.5f) / 7.0f, 1e-4f);
        EXPECT_NEAR(v.uv[1], (v.position[2] + 6.0f) / 12.0f, 1e-4f);
        EXPECT_NEAR(v.position[1], 0.0f, 1e-4f);
    }
}

TEST_F(DrawListTest, SpritesComeAfterMeshesInSortingOrder) {
    MeshObject("Box", engine::Mesh::Box({1, 1, 1}), nullptr);
    for (int order : {5, -1}) {
        auto* s = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
        s->sortingOrder = order;
        s->color = Color{static_cast<float>(order), 0, 0, 1};
    }
    render::DrawList list;
    list.Gather();
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_FALSE(list.batches()[0].blended);
    const auto& sprites = list.batches()[1].vertices;
    ASSERT_EQ(sprites.size(), 12u);
    EXPECT_FLOAT_EQ(sprites.front().color[0], -1.0f);
    EXPECT_FLOAT_EQ(sprites.back().color[0], 5.0f);
}

} // namespace

namespace {

using render::Fill;

TEST_F(DrawListTest, SpritesKeepTheirDrawingOrderAcrossPicturesAndMissingOnesGetStandIns) {
    struct Case {
        const char* picture;
        int order;
    };
    for (const Case c : {Case{"b", 2}, Case{"a", 1}, Case{"a", 3}, Case{"circle", 4}}) {
        auto* s = GameObject::Create(c.picture)->AddComponent<engine::SpriteRenderer>();
        s->sprite = c.picture;
        s->sortingOrder = c.order;
    }
    render::DrawList list;
    render::GatherOptions options;
    options.hasPicture = [](const std::string& name) { return name == "a" || name == "b"; };
    list.Gather(options);
    std::vector<std::string> pictures;
    for (const render::DrawBatch& b : list.batches())
        pictures.push_back(b.picture);
    EXPECT_EQ(pictures, (std::vector<std::string>{"a", "b", "a", ""}));
    EXPECT_FLOAT_EQ(list.batches()[0].vertices[0].fill, static_cast<float>(Fill::Textured));
    EXPECT_FLOAT_EQ(list.batches()[3].vertices[0].fill, static_cast<float>(Fill::Ring));
}

TEST_F(DrawListTest, APlayOrABurstSendsOutDropsThatFallAndFade) {
    GameObject* go = GameObject::Create("Effect");
    go->transform().SetPosition({1, 0, 2});
    auto* effect = go->AddComponent<engine::ParticleSystem>();
    effect->startColor = Color{0.2f, 0.4f, 0.6f, 1};
    render::DrawList list;
    render::GatherOptions options;
    options.deltaTime = 1.0f / 60.0f;
    list.Gather(options);
    EXPECT_EQ(list.triangleCount(), 0u) << "nothing played yet";

    effect->Play();
    effect->Emit(3);
    list.Gather(options);
    const std::size_t drops = render::ParticleBursts::DropsPerPlay + 3;
    ASSERT_EQ(list.triangleCount(), 2 * drops);
    for (const render::DrawVertex& v : list.batches().back().vertices) {
        EXPECT_FLOAT_EQ(v.color[2], 0.6f);
        EXPECT_NEAR(v.position[0], 1.0f, 0.3f);
    }
    for (int i = 0; i < 60; ++i)
        list.Gather(options);
    EXPECT_EQ(list.triangleCount(), 0u) << "every drop is gone within a second";
}

} // namespace
