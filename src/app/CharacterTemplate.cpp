/*
 * Builds a character as a tree of game objects and wires up the pointers through which its
 * handlers find their parts. The factory returned by Make creates the root with its tag,
 * rigidbody, catch box and CharacterHandler, then passes that handler to the Add functions one
 * after another. Each of them hangs children under the root's transform and stores the resulting
 * components or transforms in the handler's fields. The handler must therefore be on the root
 * before the first Add function runs. Children are made through Child, which puts them in their
 * parent's scene and places them in local space.
 */
#include "app/CharacterTemplate.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterIndicatorHandler.h"
#include "game/characters/CharacterOutfitHandler.h"
#include "game/characters/CharacterShadowHandler.h"
#include "game/characters/StretchArmHandler.h"

#include <memory>
#include <string>

namespace discturf {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The parent must not be null, since its scene is read from it. The position is set after
// parenting, so it counts from the parent and not from the scene's origin.
GameObject* Child(const std::string& name, Transform* parent, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent->gameObject().scene());
    go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

/// A child showing a mesh; its scale sizes the unit meshes.
engine::MeshRenderer* MeshPart(const std::string& name, Transform* parent, Vector3 localPosition,
                               std::shared_ptr<engine::Mesh> mesh, Vector3 scale) {
    GameObject* go = Child(name, parent, localPosition);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    return go->AddComponent<engine::MeshRenderer>();
}

/// A flat sprite lying on the floor plane.
engine::SpriteRenderer* FloorSprite(const std::string& name, Transform* parent, float height,
                                    const std::string& sprite) {
    GameObject* go = Child(name, parent, {0, height, 0});
    // A quarter turn about x tips the upright sprite plane over, so that it faces along the
    // vertical axis.
    go->transform().SetEulerAngles({90, 0, 0});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    return renderer;
}

// The visible body keeps the catch box's full height but only 0.8 of its width and depth: a box of
// 1 x 2 x 1 gets a body of 0.8 x 2 x 0.8. The material is created anew on each call, so two built
// characters do not share one.
void AddBody(CharacterHandler& character, const ArenaData::Character& data) {
    Transform* root = &character.transform();
    const Vector3 size = data.boxSize;
    character.meshRenderer = MeshPart("Body", root, data.boxCenter, engine::Mesh::Box(Vector3::One(), "Body"),
                                      {0.8f * size.x, size.y, 0.8f * size.z});
    character.templateMaterial = std::make_shared<engine::Material>("Character");
    character.templateMaterial->SetColor("_Color", engine::Color::White());
    character.animator = root->gameObject().AddComponent<engine::Animator>();
    character.rightArm = &MeshPart("RightArm", root, data.armRoot, engine::Mesh::Box(Vector3::One(), "Arm"),
                                   {0.15f, 0.6f, 0.15f})
                              ->transform();
}

// The StretchArm object carries the handler and its three visible pieces. They start at zero
// offset with unit scale.
void AddStretchArm(CharacterHandler& character, const ArenaData::Character& data) {
    Transform* root = &character.transform();
    GameObject* armObject = Child("StretchArm", root, data.armRoot);
    auto* arm = armObject->AddComponent<StretchArmHandler>();
    auto ball = engine::Mesh::Box(Vector3::One(), "ArmBall");
    // Both balls get the same mesh object, because passing ball by name copies the shared pointer.
    // Changing the mesh through one ball changes the other as well.
    arm->startBallRenderer = MeshPart("StartBall", &armObject->transform(), {}, ball, Vector3::One());
    arm->endBallRenderer = MeshPart("EndBall", &armObject->transform(), {}, ball, Vector3::One());
    arm->cylinderRenderer = MeshPart("Cylinder", &armObject->transform(), {},
                                     engine::Mesh::Cylinder(0.5f, 1.0f, 8, "ArmCylinder"), Vector3::One());
    arm->StartBall = &arm->startBallRenderer->transform();
    arm->EndBall = &arm->endBallRenderer->transform();
    arm->Cylinder = &arm->cylinderRenderer->transform();
    // ArmRoot is a sibling of StretchArm at the same point, not a child of it, so moving the
    // StretchArm object leaves this root where it is on the character.
    arm->root = &Child("ArmRoot", root, data.armRoot)->transform();
    arm->baseWidth = data.armBaseWidth;
    arm->stretchWidthModifier = data.armStretchWidthModifier;
    arm->stretchWidthMaxLength = data.armStretchWidthMaxLength;
    arm->discHoldRadius = data.armDiscHoldRadius;
    character.StretchArm = arm;
}

void AddIndicator(CharacterHandler& character, const ArenaData::Character& data) {
    GameObject* go = Child("Indicator", &character.transform(), {});
    auto* indicator = go->AddComponent<CharacterIndicatorHandler>();
    indicator->circle = FloorSprite("Circle", &go->transform(), data.indicatorHeight, "circle");
    // The parent already carries the indicator height, so the arrow below it sits at height 0;
    // giving it the height again would raise it twice. Turning this parent turns the arrow but
    // leaves the circle alone.
    GameObject* arrowParent = Child("ArrowParent", &go->transform(), {0, data.indicatorHeight, 0});
    indicator->arrowParent = &arrowParent->transform();
    indicator->arrow = FloorSprite("Arrow", &arrowParent->transform(), 0.0f, "arrow");
    character.indicatorHandler = indicator;
}

// Makes one hat slot and a list of shapes for it. Hat i is a cylinder with 4 + 2 * i sides, so
// hats 0, 1 and 2 have 4, 6 and 8. A count of zero leaves the list empty.
void AddOutfit(CharacterHandler& character, const ArenaData::Character& data) {
    GameObject* go = Child("Outfit", &character.transform(), {});
    auto* outfit = go->AddComponent<CharacterOutfitHandler>();
    GameObject* outfitRoot = Child("OutfitRoot", &go->transform(), {0, data.boxSize.y, 0});
    // The slot starts switched off and its mesh filter gets no mesh here; the shapes only wait in
    // the outfits list.
    outfitRoot->SetActive(false);
    outfit->outfitRoot = outfitRoot;
    outfit->outfitMesh = outfitRoot->AddComponent<engine::MeshFilter>();
    outfitRoot->AddComponent<engine::MeshRenderer>();
    // Hats of different shapes: cylinders with more and more sides.
    for (int i = 0; i < data.outfitCount; ++i)
        outfit->outfits.push_back(
            {engine::Mesh::Cylinder(0.3f, 0.25f, 4 + 2 * i, "Outfit" + std::to_string(i))});
    character.outfitHandler = outfit;
}

void AddDressing(CharacterHandler& character, const ArenaData::Character& data) {
    Transform* root = &character.transform();
    GameObject* shadow = Child("Shadow", root, {0, data.shadowHeight, 0});
    shadow->transform().SetLocalEulerAngles({90, 0, 0}); // the blob lies on the floor
    shadow->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    shadow->AddComponent<CharacterShadowHandler>()->root = root;
    auto* blob = shadow->AddComponent<engine::SpriteRenderer>();
    blob->sprite = "shadow";

    GameObject* arrows = Child("TutorialArrows", root, {});
    // Both arrows sit at the same spot and use the same sprite; only flipX makes this one point
    // the other way.
    FloorSprite("LeftArrow", &arrows->transform(), data.indicatorHeight, "arrow")->flipX = true;
    FloorSprite("RightArrow", &arrows->transform(), data.indicatorHeight, "arrow");
    // Switching the group off hides both arrows at once, so the handler needs just this one object
    // to show or hide them.
    arrows->SetActive(false);
    character.tutorialArrows = arrows;

    character.LevelUpParticles = Child("LevelUpParticles", root, {})->AddComponent<engine::ParticleSystem>();
}

} // namespace

namespace CharacterTemplate {

// The data is captured by value, so the factory can be kept and called again after the caller's
// data has gone.
engine::Prefab Make(const ArenaData::Character& data) {
    return [data](Transform* parent) {
        // A null parent is allowed: no scene is named and the character stays without a parent.
        GameObject* go = GameObject::Create("Character", parent ? parent->gameObject().scene() : nullptr);
        go->transform().SetParent(parent, false);
        go->SetTag(CharacterHandler::Tag);
        go->AddComponent<engine::Rigidbody>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(data.boxSize);
        box->SetCenter(data.boxCenter);
        // The handler's part pointers are filled by the calls below, so nothing that runs inside
        // this AddComponent can count on them.
        auto* character = go->AddComponent<CharacterHandler>();
        AddBody(*character, data);
        AddStretchArm(*character, data);
        AddIndicator(*character, data);
        AddOutfit(*character, data);
        AddDressing(*character, data);
        return go;
    };
}

} // namespace CharacterTemplate

} // namespace discturf
