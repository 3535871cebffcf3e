// A game scene with a real stadium: walls and disc from the arena factory, a field over the
// 7 x 12 floor, an upgrade registry with known setups, and characters copied from a small
// template with every part the character drives. Controllers are recording stand-ins.
#pragma once

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/analytics/VeskAnalytics.h"
#include "framework/core/VeskServices.h"
#include "game/characters/ActorPlayer.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterIndicatorHandler.h"
#include "game/characters/CharacterOutfitHandler.h"
#include "game/characters/InputManager.h"
#include "game/characters/StretchArmHandler.h"
#include "game/disc/ArenaFactory.h"
#include "game/disc/DiscHandler.h"
#include "game/economy/upgrade/UpgradeManager.h"
#include "game/field/GameField.h"
#include "game/field/SplatHandler.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/flow/SessionDataManager.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/CameraManager.h"
#include "game/stadium/ColorManager.h"
#include "game/stadium/StadiumController.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace chartest {

using engine::GameObject;
using engine::Vector3;

// Start() passes this value to SetTutorialState for a finished tutorial and 0 for one not yet
// done.
inline constexpr int TutorialFinished = 8;
// The template centres this box at y = 0.8, half its height, so it reaches from the character's
// feet at 0 up to 1.6.
inline constexpr Vector3 TemplateBoxSize{0.7f, 1.6f, 0.7f};
inline constexpr Vector3 GameCameraPosition{0, 14, -6};

/// A team colour set whose five colours all differ, so every use can be told apart.
inline ColorDetails Colors(float hue) {
    // Only the red channel carries the hue. Green and blue rise together from 0.1 to 0.5 and tell
    // the five colours of one set apart, so two sets with different hues share no colour.
    return {{hue, 0.1f, 0.1f}, {hue, 0.2f, 0.2f}, {hue, 0.3f, 0.3f}, {hue, 0.4f, 0.4f}, {hue, 0.5f, 0.5f}};
}

// Compares by straight-line distance, not per axis, and a distance equal to the tolerance still
// passes. Returning an AssertionResult lets EXPECT_TRUE(Near(...)) print both points when it
// fails.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

/// The direction along the floor from one point to another.
inline Vector3 FlatDirection(Vector3 from, Vector3 to) {
    // Height is removed before normalising, so the result has its full length along the floor.
    // From (0, 1, 0) to (3, 5, 4) the difference becomes (3, 0, 4) and the result (0.6, 0, 0.8).
    Vector3 d = to - from;
    d.y = 0;
    return d.Normalized();
}

/// A controller that records what the character asks of it.
class RecordingController : public ActorPlayer {
public:
    // The base class still does its own binding, since Play() relies on AssignedPlayer()
    // afterwards. The list keeps each character in call order, so repeated binding shows up too.
    void Init(CharacterHandler* character) override {
        ActorPlayer::Init(character);
        inits.push_back(character);
    }
    // The count is raised before the hook runs, so onPlay already sees the current call included.
    // The hook receives the assigned character by reference, which means Init must have bound one
    // before Play is called with a hook set.
    void Play() override {
        ActorPlayer::Play();
        ++plays;
        if (onPlay) onPlay(*AssignedPlayer());
    }
    // Only counts; unlike Init and Play it does not pass the call on to ActorPlayer.
    void OnAreaChange() override { ++areaChanges; }

    std::vector<CharacterHandler*> inits;
    int plays = 0;
    int areaChanges = 0;
    std::function<void(CharacterHandler&)> onPlay;
};

inline engine::Transform* Child(const std::string& name, engine::Transform& parent,
                                Vector3 localPosition = {}) {
    // The position is set after parenting because it is meant relative to the parent.
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent, false);
    go->transform().SetLocalPosition(localPosition);
    return &go->transform();
}

// Returns the new component instead of its transform; callers reach the object through the
// component.
template <class T>
T* ChildWith(const std::string& name, engine::Transform& parent, Vector3 localPosition = {}) {
    return Child(name, parent, localPosition)->gameObject().AddComponent<T>();
}

/// The stretchy arm: three parts with renderers, growing from the shoulder.
inline StretchArmHandler* AddStretchArm(engine::Transform& root, engine::Transform& shoulder) {
    // The arm copies the shoulder's local position, which puts the two in the same place only when
    // the shoulder is a direct child of the same root. The arm's own root field is the shoulder,
    // not the character root passed in here.
    auto* arm = ChildWith<StretchArmHandler>("StretchArm", root, shoulder.localPosition());
    arm->root = &shoulder;
    arm->startBallRenderer = ChildWith<engine::MeshRenderer>("StartBall", arm->transform());
    arm->cylinderRenderer = ChildWith<engine::MeshRenderer>("Cylinder", arm->transform());
    arm->endBallRenderer = ChildWith<engine::MeshRenderer>("EndBall", arm->transform());
    // Each transform is taken from the matching renderer, so the part that gets scaled and the
    // part that gets its material are the same object.
    arm->StartBall = &arm->startBallRenderer->transform();
    arm->Cylinder = &arm->cylinderRenderer->transform();
    arm->EndBall = &arm->endBallRenderer->transform();
    return arm;
}

inline CharacterIndicatorHandler* AddIndicator(engine::Transform& root) {
    auto* indicator = ChildWith<CharacterIndicatorHandler>("Indicator", root, {0, 0.02f, 0});
    indicator->circle = ChildWith<engine::SpriteRenderer>("Circle", indicator->transform());
    // The arrow hangs 0.8 in front of a separate pivot. Turning the pivot swings the arrow around
    // the character, while the arrow's own scale can shrink to zero without touching the pivot.
    indicator->arrowParent = Child("ArrowParent", indicator->transform());
    indicator->arrow = ChildWith<engine::SpriteRenderer>("Arrow", *indicator->arrowParent, {0, 0, 0.8f});
    return indicator;
}

inline CharacterOutfitHandler* AddOutfitSlot(engine::Transform& root) {
    auto* outfit = ChildWith<CharacterOutfitHandler>("Outfit", root);
    engine::Transform* slot = Child("OutfitRoot", outfit->transform(), {0, 1.7f, 0});
    // The slot starts inactive and its mesh filter gets no mesh, so a test can tell what Init
    // switched on and filled in. The outfits are told apart by their mesh names.
    slot->gameObject().SetActive(false);
    outfit->outfitRoot = &slot->gameObject();
    outfit->outfitMesh = slot->gameObject().AddComponent<engine::MeshFilter>();
    for (const char* name : {"Hat", "Crown", "Helmet"})
        outfit->outfits.push_back({std::make_shared<engine::Mesh>(name)});
    return outfit;
}

/// Two faint arrow sprites, hidden until the character shows them.
inline GameObject* AddTutorialArrows(engine::Transform& root) {
    engine::Transform* arrows = Child("TutorialArrows", root);
    for (const char* side : {"Left", "Right"})
        ChildWith<engine::SpriteRenderer>(side, *arrows)->color = {1, 1, 1, 0.6f};
    // The arrows are hidden twice, by zero scale and by being inactive, so activating them alone
    // does not make them visible.
    arrows->SetLocalScale({0, 0, 0});
    arrows->gameObject().SetActive(false);
    return &arrows->gameObject();
}

/// The character template: body on a kinematic body with a catch box, and every scene part.
inline engine::Prefab CharacterTemplate() {
    // The template is a function, so each call builds a complete new character with its own parts
    // and its own template material. Nothing is shared between the human and the AI copy.
    return [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("Character");
        go->transform().SetParent(parent, false);
        go->AddComponent<engine::Rigidbody>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(TemplateBoxSize);
        box->SetCenter({0, 0.8f, 0});
        go->SetTag(CharacterHandler::Tag);
        auto* character = go->AddComponent<CharacterHandler>();
        engine::Transform& root = go->transform();
        character->animator = go->AddComponent<engine::Animator>();
        character->meshRenderer = ChildWith<engine::MeshRenderer>("Body", root, {0, 0.8f, 0});
        character->templateMaterial = std::make_shared<engine::Material>("CharacterTemplate");
        character->rightArm = Child("RightArm", root, {0.35f, 1.1f, 0});
        // The shoulder is made before the arm because AddStretchArm reads its local position and
        // keeps a pointer to it.
        engine::Transform* shoulder = Child("Shoulder", root, {0.35f, 1.2f, 0});
        character->StretchArm = AddStretchArm(root, *shoulder);
        character->indicatorHandler = AddIndicator(root);
        character->outfitHandler = AddOutfitSlot(root);
        character->tutorialArrows = AddTutorialArrows(root);
        character->LevelUpParticles = ChildWith<engine::ParticleSystem>("LevelUp", root);
        // The level-up effect consists of two particle systems, one nested in the other. The
        // character holds a pointer to the outer one only.
        ChildWith<engine::ParticleSystem>("LevelUpSparks", character->LevelUpParticles->transform());
        return go;
    };
}

/// Upgrade setups of the registry: linear powers from 1.0 with the given step per level.
inline VeskGames::Economy::Upgrade::UpgradeUserDetail UpgradeItem(int id, double step, int maxLevel) {
    // With linear growth the power at a level is 1.0 + step x level, so a step of 0.05 reaches 2.0
    // at level 20 and a step of 0.03 reaches 1.6. The save key is built from the id, so ids must
    // differ or two upgrades would share one key.
    VeskGames::Economy::Upgrade::UpgradeInfo setup;
    setup.Id = id;
    setup.SaveKey = "TestUpgrade" + std::to_string(id);
    setup.DefaultLevel = 0;
    setup.MaxLevel = maxLevel;
    setup.PowerBaseValue = 1.0;
    setup.PowerIncreaseValue = step;
    setup.IsPowerExponential = false;
    return VeskGames::Economy::Upgrade::UpgradeUserDetail(setup);
}

// These values take effect when Start() loads the scene. Changing them in the fixture afterwards
// does not alter a scene that is already built.
struct MatchOptions {
    bool tutorialFinished = true;
    int levelsWon = 0;
    float difficulty = 0.5f;
    int discSpeedMaxLevel = 20; // max power 2.0, so the AI cap is 1.6
    int sizeMaxLevel = 20;      // max power 1.6
    bool withDisc = true;
};

/// One game scene with a built stadium; Start() runs the scene's start-up.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        VeskGames::Framework::VeskServices::AddService<VeskGames::Framework::Analytics::VeskAnalytics>(
            analytics);
        // This only registers the builder. Nothing is built until Start() loads the scene, so a
        // test can still set up the controllers, for example their onPlay hook, before any
        // character exists.
        engine::SceneManager::RegisterScene("GameScene", [this](engine::Scene&) { BuildScene(); });
    }

    /// Loads the scene, lets the start-up build the stadium and enters play.
    void Start(MatchOptions o = {}) {
        // The options must be stored before LoadScene, because BuildScene reads the upgrade limits
        // and withDisc from them. Tutorial state, level and difficulty are likewise set first, so
        // the start-up already finds them.
        options = o;
        VeskGames::UserDataManager::SetTutorialState(o.tutorialFinished ? TutorialFinished : 0);
        VeskGames::UserDataManager::SetCurrentLevel(o.levelsWon);
        DifficultyManager::SetCurrentDifficulty(o.difficulty);
        engine::SceneManager::LoadScene("GameScene");
        // A failed ASSERT here leaves only Start(), not the calling test, which carries on unless
        // it checks for a fatal failure itself.
        ASSERT_TRUE(rt->StepUntil(
            [] { return GameManager::Instance()->CurrentState() != GameStates::LoadingLevel; }, 10));
        // Only a start-up that stops at the main menu needs this push into play; in other states
        // the match is left as it is.
        if (game().CurrentState() == GameStates::MainMenu) game().GameStarted();
    }

    GameManager& game() { return *GameManager::Instance(); }
    StadiumController& stadium() { return *StadiumController::Instance(); }
    GameField& field() { return *GameField::Instance(); }
    // Null when the match was started with withDisc = false, so tests without a disc must not
    // dereference it.
    DiscHandler* disc() { return stadium().Disc(); }
    // This and ai() need a started match. at(0) throws on an empty team instead of reading past
    // its end.
    CharacterHandler& human() { return *stadium().HumanTeam.Players.at(0); }
    CharacterHandler& ai() { return *stadium().AITeam.Players.at(0); }
    engine::Animator& animatorOf(CharacterHandler& c) { return *c.animator; }

    /// Takes the disc out of play, so that no catch interferes with what a test looks at.
    void ParkDisc() {
        if (!disc()) return;
        disc()->gameObject().SetActive(false);
    }

    // The stadium is handed these same objects when the scene is built, so what the characters ask
    // of them can be read here at any time during the test.
    std::shared_ptr<RecordingController> humanController = std::make_shared<RecordingController>();
    std::shared_ptr<RecordingController> aiController = std::make_shared<RecordingController>();
    MatchOptions options;
    // Declared after the controllers and options, so it is destroyed before them: the runtime
    // closes while the objects its scene uses still exist.
    engine::RuntimeScope rt;
    std::shared_ptr<VeskGames::Framework::Analytics::VeskAnalytics> analytics =
        std::make_shared<VeskGames::Framework::Analytics::VeskAnalytics>();

private:
    template <class T> static T* Manager(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }

    // Runs inside LoadScene. GameManager is created last, when the other managers, the field and
    // the stadium are already in place.
    void BuildScene() {
        Manager<VeskGames::InputManager>("Input");
        Manager<SettingsManager>("Settings");
        Manager<VeskGames::UserDataManager>("UserData");
        Manager<LevelSegmentManager>("Levels")->levelsPerBonus = 3;
        Manager<SessionDataManager>("Session");
        AddCamera();
        AddColors();
        AddUpgradeRegistry();
        AddField();
        AddStadium();
        Manager<TutorialManager>("Tutorial");
        Manager<UIManager>("UI");
        Manager<GameManager>("GameManager");
    }

    void AddCamera() {
        auto* cameras = Manager<CameraManager>("Cameras");
        cameras->gameCamera = Child("GameCamera", cameras->transform(), GameCameraPosition);
    }

    void AddColors() {
        auto* colors = Manager<ColorManager>("Colors");
        ColorPalette palette;
        palette.PlayerColors = {Colors(0.2f), Colors(0.8f)};
        // There is a single palette with two colour sets, red 0.2 and red 0.8, so the two teams'
        // colours can be told apart in a test.
        colors->colorPalette = {palette};
    }

    void AddUpgradeRegistry() {
        auto* registry = Manager<VeskGames::Economy::Upgrade::UpgradeManager>("Upgrades");
        // Ids 0 and 1 take their top level from the match options. The third is fixed at 20 levels
        // of 0.1, which gives a top power of 3.0.
        registry->UpgradeInfo.List = {UpgradeItem(0, 0.05, options.discSpeedMaxLevel),
                                      UpgradeItem(1, 0.03, options.sizeMaxLevel), UpgradeItem(2, 0.1, 20)};
    }

    void AddField() {
        auto* f = Manager<GameField>("GameField");
        // The corners span 7 units in x, centred on zero, and 12 in z, starting at zero.
        f->bottomLeft = {-3.5f, 0, 0};
        f->topRight = {3.5f, 0, 12};
        auto* splats = GameObject::Create("Splats")->AddComponent<SplatHandler>();
        // Field and splat handler point at each other, so both links have to be set.
        splats->gameField = f;
        f->splatHandler = splats;
    }

    void AddStadium() {
        const ArenaSettings arena;
        StadiumWallHandler* walls = ArenaFactory::CreateWallHandler(arena);
        // Without a disc the stadium gets a null discHandler, which is what disc() then returns.
        DiscHandler* d = options.withDisc ? ArenaFactory::CreateDisc(arena) : nullptr;
        auto* s = Manager<StadiumController>("Stadium");
        s->wallHandler = walls;
        s->discHandler = d;
        s->characterTemplate = CharacterTemplate();
        s->characterParent = &GameObject::Create("Characters")->transform();
        // The stadium receives the recording controllers in place of real input and AI, so
        // characters move only when a test or its onPlay hook makes them.
        s->humanPlayer = humanController;
        s->aiPlayers = {aiController};
    }
};

} // namespace chartest
