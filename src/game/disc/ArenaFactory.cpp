#include "game/disc/ArenaFactory.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/disc/DiscHandler.h"
#include "game/disc/HaloEffect.h"
#include "game/stadium/StadiumCornerHandler.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/stadium/WallColliderHandler.h"
#include "game/stadium/WallHandler.h"

#include <memory>
#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

GameObject* Child(const std::string& name, Transform* parent, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent ? parent->gameObject().scene() : nullptr);
    go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

std::shared_ptr<engine::Material> SharedMaterial(const std::string& name) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(engine::Color::White());
    return m;
}

/// Makes the segment's own object a wall: on the "Wall" layer, naming the segment for the disc.
void MakeWall(WallHandler& segment) {
    segment.gameObject().SetLayer(engine::LayerMask::NameToLayer(DiscHandler::WallLayer));
    segment.gameObject().AddComponent<WallColliderHandler>()->WallHandler = &segment;
}

/// A block of the segment in the template's own frame (x along, y across, z up): a box collider
/// on the segment's object, and a visible part the wall sets give their mesh to. The colliders
/// sit on the segment itself rather than on children because every sweep of the disc works out
/// each collider's world box, which costs more the deeper the collider hangs. The meshes of the
/// sets are unit sized, so the part's scale gives the block's size.
void AddBlock(WallHandler& segment, Vector3 center, Vector3 size, int index) {
    auto* box = segment.gameObject().AddComponent<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);

    GameObject* part = Child("Mesh" + std::to_string(index), &segment.transform(), center);
    part->transform().SetLocalScale(size);
    auto* filter = part->AddComponent<engine::MeshFilter>();
    part->AddComponent<engine::MeshRenderer>()->SetMaterial(SharedMaterial("Wall"));
    segment.meshes.emplace_back(filter);
}

engine::Prefab StraightWall(const ArenaSettings& s, float length, std::string name) {
    return [s, length, name](Transform* parent) {
        GameObject* root = Child(name, parent, {});
        auto* wall = root->AddComponent<WallHandler>();
        MakeWall(*wall);
        AddBlock(*wall, {0, 0, 0.5f * s.wallHeight}, {length, s.wallThickness, s.wallHeight}, 0);
        return root;
    };
}

} // namespace

namespace ArenaFactory {

engine::Prefab CornerTemplate(const ArenaSettings& settings) {
    return [s = settings](Transform* parent) {
        GameObject* root = Child("Corner", parent, {});
        auto* corner = root->AddComponent<StadiumCornerHandler>();
        auto* segment = root->AddComponent<WallHandler>();
        corner->WallHandler = segment;
        MakeWall(*segment);
        // The outer corner is the origin; the arms run along -x and -y. Their thickness reaches
        // the inner face of the straight walls, which stand borderWidth inside the borders.
        float cs = s.cornerSize;
        float t = StadiumWallHandler::borderWidth + 0.5f * s.wallThickness;
        float hz = 0.5f * s.wallHeight;
        AddBlock(*segment, {-0.5f * cs, -0.5f * t, hz}, {cs, t, s.wallHeight}, 0);
        AddBlock(*segment, {-0.5f * t, -0.5f * cs, hz}, {t, cs, s.wallHeight}, 1);
        corner->CenterTransform =
            &Child("Center", &root->transform(), {-0.5f * cs, -0.5f * cs, 0})->transform();
        return root;
    };
}

engine::Prefab ShortWallTemplate(const ArenaSettings& settings) {
    return StraightWall(settings, static_cast<float>(settings.arenaWidth) - 2.0f * settings.cornerSize,
                        "WallShort");
}

engine::Prefab LongWallTemplate(const ArenaSettings& settings) {
    return StraightWall(settings, static_cast<float>(settings.arenaHeight) - 2.0f * settings.cornerSize,
                        "WallLong");
}

WallSet DefaultWallSet(const ArenaSettings&) {
    return {engine::Mesh::Box(Vector3::One(), "CornerBlock"), engine::Mesh::Box(Vector3::One(), "EdgeBlock")};
}

std::vector<WallSet> BonusWallSets(const ArenaSettings& settings) {
    std::vector<WallSet> sets;
    for (int i = 0; i < settings.bonusWallSetCount; ++i) {
        // Rounded looks: many-sided (or few-sided) pillars stretched to the blocks.
        int sides = 6 + 6 * i;
        sets.push_back({engine::Mesh::Cylinder(0.5f, 1.0f, sides, "BonusCorner" + std::to_string(i)),
                        engine::Mesh::Box(Vector3::One(), "BonusEdge" + std::to_string(i))});
    }
    return sets;
}

StadiumWallHandler* CreateWallHandler(const ArenaSettings& settings, Transform* parent) {
    GameObject* go = Child("StadiumWallHandler", parent, {});
    go->transform().SetPosition(settings.handlerPosition);
    auto* handler = go->AddComponent<StadiumWallHandler>();
    handler->arenaWidth = settings.arenaWidth;
    handler->arenaHeight = settings.arenaHeight;
    handler->cornerTemplate = CornerTemplate(settings);
    handler->wallTemplateShort = ShortWallTemplate(settings);
    handler->wallTemplateLong = LongWallTemplate(settings);
    handler->defaultWallSet = DefaultWallSet(settings);
    handler->bonusWallSets = BonusWallSets(settings);

    GameObject* floor = Child("ArenaFloor", &go->transform(), {});
    floor->transform().SetEulerAngles({90, 0, 0}); // the quad faces up
    floor->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Quad("Floor"));
    floor->AddComponent<engine::MeshRenderer>()->SetMaterial(SharedMaterial("Floor"));
    handler->arenaFloor = floor;
    return handler;
}

DiscHandler* CreateDisc(const ArenaSettings& settings, Transform* parent) {
    GameObject* go = Child("Disc", parent, {});
    go->transform().SetPosition(settings.discStartPosition);
    go->transform().SetLocalScale(Vector3::One() * settings.discScale);
    auto* body = go->AddComponent<engine::Rigidbody>();
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    auto* disc = go->AddComponent<DiscHandler>();
    disc->rigidbody = body;

    GameObject* meshObject = Child("Mesh", &go->transform(), {});
    auto* filter = meshObject->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(engine::Mesh::Cylinder(0.5f, 0.2f, 24, "Disc"));
    meshObject->AddComponent<engine::MeshRenderer>()->SetMaterial(SharedMaterial("Disc"));
    disc->mesh = filter;

    GameObject* haloObject = Child("Halo", &go->transform(), {});
    haloObject->transform().SetEulerAngles({90, 0, 0}); // lies flat, facing up
    haloObject->transform().SetLocalScale(Vector3::Zero());
    auto* sprite = haloObject->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "halo";
    sprite->color = engine::Color::Clear();
    auto* halo = haloObject->AddComponent<HaloEffect>();
    halo->haloSpriteRenderer = sprite;
    disc->halo = halo;

    GameObject* particles = Child("LevelUpParticles", &go->transform(), {});
    disc->LevelUpParticles = particles->AddComponent<engine::ParticleSystem>();
    return disc;
}

} // namespace ArenaFactory
