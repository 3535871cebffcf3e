/*
 * Builds the whole match scene in code from the arena data. Register hands Build to the scene
 * manager; Build then creates the managers, cameras, field, stadium, props and screens in a fixed
 * order, with touch input first and the GameManager last. The helpers create objects by name and
 * join them through plain pointers, so an object has to exist before another is pointed at it. The
 * field, the walls and the camera target are all worked out from the same arena figures and have
 * to stay in step. The two player controllers belong to the runtime, not to the scene, and are
 * handed to each stadium that is built.
 */
#include "app/GameSceneBuilder.h"

#include "app/CharacterTemplate.h"
#include "app/PaletteData.h"
#include "app/PropModels.h"
#include "app/UiSceneBuilder.h"
#include "app/screens/HudBinding.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/characters/AIPlayer.h"
#include "game/characters/HumanPlayer.h"
#include "game/characters/InputManager.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/field/SplashParticle.h"
#include "game/field/SplatHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/flow/SessionDataManager.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/BackgroundProp.h"
#include "game/stadium/CameraManager.h"
#include "game/stadium/CameraSizeHandler.h"
#include "game/stadium/ChestVisualHandler.h"
#include "game/stadium/ColorManager.h"
#include "game/stadium/Confetti.h"
#include "game/stadium/MatchEffects.h"
#include "game/stadium/StadiumController.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/tutorial/TutorialManager.h"

#include <memory>
#include <string>

namespace discturf {

using engine::GameObject;
using engine::Vector3;

namespace {

// Shared pointers, because the stadium holds the controllers too: they live on here when a scene
// and its stadium go.
struct Controllers {
    std::shared_ptr<HumanPlayer> human = std::make_shared<HumanPlayer>();
    std::shared_ptr<AIPlayer> ai = std::make_shared<AIPlayer>();
};

Controllers& ControllerAssets() {
    return engine::Runtime::Current().Get<Controllers>();
}

// Makes a new object on each call and returns its component, so that the caller can fill in the
// fields. Calling it twice with one name does not find the first object again.
template <class T> T* Manager(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// The parent is set first and the position after it, so the position is a world position even if
// the parent is moved, turned or scaled.
engine::Transform* Placed(const std::string& name, engine::Transform* parent, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(parent, false);
    go->transform().SetPosition(position);
    return &go->transform();
}

/// The game and menu cameras look at the arena's centre; the end-game camera's position is its
/// offset from the character it will follow. The real camera starts on the menu camera.
void AddCameras(const ArenaData& data) {
    const ArenaData::Cameras& cameras = data.cameras;
    auto* manager = Manager<CameraManager>("Cameras");
    engine::Transform* root = &manager->transform();
    const Vector3 handler = data.arena.handlerPosition;
    // The handler's y is used as z on the floor, at the near edge of the arena. With the handler
    // at (0, -6) and a height of 12, the centre is z = -6 + 0.5 * 12 = 0.
    const Vector3 centre{handler.x, 0, handler.y + 0.5f * static_cast<float>(data.arena.arenaHeight)};
    manager->gameCamera = Placed("GameCamera", root, cameras.game);
    manager->gameCamera->LookAt(centre);
    manager->mainMenuCamera = Placed("MainMenuCamera", root, cameras.mainMenu);
    manager->mainMenuCamera->LookAt(centre);
    manager->endGameCamera = Placed("EndGameCamera", root, cameras.endGame);
    // Leaves the menu camera as the active one of the three viewpoints, matching the place where
    // the real camera starts.
    manager->gameCamera->gameObject().SetActive(false);
    manager->endGameCamera->gameObject().SetActive(false);
    manager->mainCamera = Placed("MainCamera", root, cameras.mainMenu);
    manager->mainCamera->gameObject().AddComponent<CameraSizeHandler>();
}

// The two materials are made anew with each build, so changes to their colours do not carry over
// into the next scene.
void AddColors() {
    auto* colors = Manager<ColorManager>("Colors");
    colors->colorPalette = PaletteData::Asset();
    colors->SkyMaterial = std::make_shared<engine::Material>("Sky");
    colors->WaterMaterial = std::make_shared<engine::Material>("Water");
}

/// The field spans the floor: x around the wall handler, z from its y coordinate up.
void AddField(const ArenaData& data) {
    auto* field = Manager<GameField>("GameField");
    const ArenaData::Field& f = data.field;
    // The sizes for both modes are passed on; the choice between direct and regular is not made
    // here.
    field->sideBorderRadius = f.sideBorderRadius;
    field->backBorderRadius = f.backBorderRadius;
    field->textureSizeDirect = f.textureSizeDirect;
    field->textureSizeRegular = f.textureSizeRegular;
    field->brushSizeDirect = f.brushSizeDirect;
    field->brushSizeRegular = f.brushSizeRegular;
    field->fieldMaterial = std::make_shared<engine::Material>("Field");
    field->debugMaterial = std::make_shared<engine::Material>("FieldDebug");
    const Vector3 handler = data.arena.handlerPosition;
    const float halfWidth = 0.5f * static_cast<float>(data.arena.arenaWidth);
    // A handler at (0, -6) with a width of 7 and a height of 12 gives the corners (-3.5, 0, -6)
    // and (3.5, 0, 6). The half width is a float, so an odd width keeps its half unit.
    field->bottomLeft = {handler.x - halfWidth, 0, handler.y};
    field->topRight = {handler.x + halfWidth, 0, handler.y + static_cast<float>(data.arena.arenaHeight)};

    // The field and the splats point at each other, so the links are set once both exist.
    auto* splats = GameObject::Create("Splats")->AddComponent<SplatHandler>();
    splats->gameField = field;
    field->splatHandler = splats;
}

void AddStadium(const ArenaData& data) {
    // Comes from the same data as the field's corners, which keeps the walls around the painted
    // floor.
    const ArenaSettings arena = GameSceneBuilder::ArenaSettingsFrom(data);
    StadiumWallHandler* walls = ArenaFactory::CreateWallHandler(arena);
    DiscHandler* disc = ArenaFactory::CreateDisc(arena);
    engine::Transform* characters = &GameObject::Create("Characters")->transform();

    auto* stadium = Manager<StadiumController>("Stadium");
    stadium->wallHandler = walls;
    stadium->discHandler = disc;
    stadium->characterTemplate = CharacterTemplate::Make(data.character);
    stadium->characterParent = characters;
    Controllers& controllers = ControllerAssets();
    // These are the runtime's controllers, the same objects that HumanController and AIController
    // return, so settings made through those reach the stadium's players.
    stadium->humanPlayer = controllers.human;
    stadium->aiPlayers = {controllers.ai};
    stadium->chest = ChestVisualHandler::Create();
}

/// A prop of the arena data: its model's mesh, a soft shadow at its foot (both grow with it when
/// it pops in) and the puff it pops in with. Props only dress the scene: they have no colliders.
void AddProp(engine::Transform* parent, const ArenaData::Prop& data) {
    GameObject* go = GameObject::Create("Prop_" + data.model);
    go->transform().SetParent(parent, false);
    go->transform().SetPosition(data.position);
    // The turn is in degrees about the vertical axis.
    go->transform().SetEulerAngles({0, data.turn, 0});
    go->transform().SetLocalScale(data.scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(PropModels::Build(data.model));
    auto material = std::make_shared<engine::Material>("Prop");
    material->SetColor(engine::Color::White()); // the model's vertex colours show as they are
    go->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));
    // A model with a radius of zero gets no shadow object at all.
    if (const float radius = PropModels::ShadowRadius(data.model); radius > 0) {
        GameObject* shadow = GameObject::Create("Shadow");
        shadow->transform().SetParent(&go->transform(), false);
        // Raised a little so that the shadow does not flicker against the ground in the same
        // plane. The height is local and grows with the prop: at a scale of 2 it is 0.024.
        shadow->transform().SetLocalPosition({0, 0.012f, 0});
        shadow->transform().SetLocalEulerAngles({90, 0, 0}); // lies on the ground
        // The scale is the diameter: a radius of 0.5 gives 1, which the prop's own scale then
        // multiplies.
        shadow->transform().SetLocalScale(Vector3::One() * (2.0f * radius));
        shadow->AddComponent<engine::SpriteRenderer>()->sprite = "shadow";
    }
    auto* prop = go->AddComponent<BackgroundProp>();
    prop->appearLevel = data.appearLevel;
    GameObject* puff = GameObject::Create("Poof");
    // No position is set, so the puff stays at the prop's own origin.
    puff->transform().SetParent(&go->transform(), false);
    prop->poofParticle = puff->AddComponent<engine::ParticleSystem>();
}

void AddProps(const ArenaData& data) {
    engine::Transform* root = &GameObject::Create("Props")->transform();
    for (const ArenaData::Prop& prop : data.props)
        AddProp(root, prop);
}

} // namespace

// Nothing is built here; the lambda captures nothing, so it can be kept for as long as the runtime
// needs it.
void GameSceneBuilder::Register() {
    engine::SceneManager::RegisterScene(SceneName, [](engine::Scene& scene) { Build(scene); });
}

// The scene argument is not used: the objects are made through GameObject::Create, which takes
// just a name. The order of the calls is part of the design, so a new manager belongs before the
// GameManager and after the InputManager.
void GameSceneBuilder::Build(engine::Scene&) {
    const ArenaData& data = ArenaData::Asset();
    // Touches are sampled before anything else updates in a frame.
    Manager<VeskGames::InputManager>("InputManager");
    Manager<SettingsManager>("Settings");
    Manager<VeskGames::UserDataManager>("UserData");
    Manager<LevelSegmentManager>("Levels")->levelsPerBonus = LevelsPerBonus;
    Manager<SessionDataManager>("Session");
    AddCameras(data);
    AddColors();
    AddField(data);
    AddStadium(data);
    // Particle effects: the drops of landing splats and the confetti of a won level.
    SplashParticle::Create();
    Confetti::Create();
    AddProps(data);
    // Shakes, flashes, floating shares and pulses follow the match's events.
    Manager<MatchEffects>("MatchEffects");
    // The floating shares and the flying currency icons are pooled.
    RegisterHudPools();
    Manager<TutorialManager>("Tutorial");
    UiSceneBuilder::Build();
    // Its start-up routine sets the match up and relies on the objects made above, so it stays at
    // the end.
    Manager<GameManager>("GameManager");
}

// The reference stays good across scene reloads but belongs to the current runtime, so it should
// not be kept beyond that.
HumanPlayer& GameSceneBuilder::HumanController() {
    return *ControllerAssets().human;
}

AIPlayer& GameSceneBuilder::AIController() {
    return *ControllerAssets().ai;
}

// Copies field by field. A setting added to ArenaSettings keeps its default until it is copied
// here as well.
ArenaSettings GameSceneBuilder::ArenaSettingsFrom(const ArenaData& data) {
    ArenaSettings s;
    s.arenaWidth = data.arena.arenaWidth;
    s.arenaHeight = data.arena.arenaHeight;
    s.handlerPosition = data.arena.handlerPosition;
    s.wallHeight = data.arena.wallHeight;
    s.wallThickness = data.arena.wallThickness;
    s.cornerSize = data.arena.cornerSize;
    s.discStartPosition = data.disc.startPosition;
    s.discScale = data.disc.scale;
    return s;
}

} // namespace discturf
