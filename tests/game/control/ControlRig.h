// A small match without the game flow: the default 7 x 12 arena with its walls, field and disc,
// the stadium's two teams, a human and an AI character with their controllers, and the touch
// input. Nothing runs the controllers by itself; Frame() advances one frame and then plays the
// controllers that are switched on, and the characters step straight onto their target points.
// Free of any test framework, so the benchmarks can build the same arena.
#pragma once

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/characters/AIPlayer.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/HumanPlayer.h"
#include "game/characters/InputManager.h"
#include "game/disc/ArenaFactory.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/StadiumController.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/tutorial/TutorialManager.h"

#include <cstdint>

namespace controltest {

struct RigOptions {
    bool directMode = false;
    bool tutorialFinished = true;
    float difficulty = 0.5f;
    /// Levels won before this match (level number = levelsWon + 1).
    int levelsWon = 5;
    std::uint64_t seed = 7;
};

class ControlRig {
public:
    explicit ControlRig(RigOptions o = {}) {
        engine::Random::InitState(o.seed);
        if (o.directMode)
            VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "1"}});
        VeskGames::UserDataManager::SetTutorialState(
            static_cast<int>(o.tutorialFinished ? TutorialState::Finished : TutorialState::KeepDragging));
        VeskGames::UserDataManager::SetCurrentLevel(o.levelsWon);
        DifficultyManager::SetCurrentDifficulty(o.difficulty);
        engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
        engine::GameObject::Create("UserData")->AddComponent<VeskGames::UserDataManager>();
        engine::GameObject::Create("Levels")->AddComponent<LevelSegmentManager>();
        tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
        input = engine::GameObject::Create("Input")->AddComponent<VeskGames::InputManager>();

        ArenaSettings arena;
        walls = ArenaFactory::CreateWallHandler(arena);
        walls->Init();
        stadium = engine::GameObject::Create("Stadium")->AddComponent<StadiumController>();
        stadium->HumanTeam = Team(ColorDetails{}, Team::HumanId);
        stadium->AITeam = Team(ColorDetails{}, Team::AIId);
        BuildField(arena);
        disc = ArenaFactory::CreateDisc(arena);
        disc->Init();
        stadium->discHandler = disc;

        human = CreateCharacter("Human", stadium->HumanTeam, &humanPlayer, 0, walls->GetHumanPosition());
        ai = CreateCharacter("AI", stadium->AITeam, &aiPlayer, 1, walls->GetEnemyPosition(0));
        human->Rival = &ai->transform();
        ai->Rival = &human->transform();
        rt->Step(); // the start-up frame of the scene
    }

    /// One frame: fixed step, input and scene updates, then the controllers that are switched on.
    void Frame() {
        rt->Step();
        if (playHuman) Play(humanPlayer, *human);
        if (playAI) Play(aiPlayer, *ai);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    /// character catches the disc, which parks at once at pos; the prediction then follows the
    /// holder from the next physics step on.
    void HoldDisc(CharacterHandler& character, engine::Vector3 pos) {
        disc->CaughtByPlayer(&character);
        engine::Tween::Kill(disc);
        disc->transform().SetPosition(pos);
        disc->SetIsStopped(true);
        character.OnDiscCaught(&character, disc);
        (&character == human ? ai : human)->OnDiscCaught(&character, disc);
        rt->Step();
    }

    /// The human throws from a disc parked at from, standing at through: the disc flies from
    /// from through that point, and the AI is left searching for it.
    void Throw(engine::Vector3 from, engine::Vector3 through) {
        HoldDisc(*human, from);
        Frame(); // the controllers see the catch
        human->transform().SetPosition(through);
        human->ReleaseDisc();
        human->CurrentState = CharacterState::ReleasedDisc;
        ai->CurrentState = CharacterState::SearchingDisc;
    }

    engine::RuntimeScope rt;
    TutorialManager* tutorial = nullptr;
    VeskGames::InputManager* input = nullptr;
    StadiumWallHandler* walls = nullptr;
    StadiumController* stadium = nullptr;
    GameField* field = nullptr;
    DiscHandler* disc = nullptr;
    HumanPlayer humanPlayer;
    AIPlayer aiPlayer;
    CharacterHandler* human = nullptr;
    CharacterHandler* ai = nullptr;
    bool playHuman = false;
    bool playAI = false;
    /// Characters step onto their target point after each play.
    bool snapToTarget = true;

private:
    void BuildField(const ArenaSettings& arena) {
        field = engine::GameObject::Create("GameField")->AddComponent<GameField>();
        field->ArenaWidth = arena.arenaWidth;
        field->ArenaHeight = arena.arenaHeight;
        field->bottomLeft = {walls->LeftBorder(), 0, walls->BottomBorder()};
        field->topRight = {walls->RightBorder(), 0, walls->TopBorder()};
        field->HumanTeam = &stadium->HumanTeam;
        field->AITeam = &stadium->AITeam;
        field->InitField();
    }

    CharacterHandler* CreateCharacter(const char* name, Team& team, ActorPlayer* controller, int id,
                                      engine::Vector3 position) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* character = go->AddComponent<CharacterHandler>();
        character->Init(team, controller, id);
        // The stadium's upgrade step would set these; the rig plays without upgrades.
        character->PlayerData().PlayerSize = 1.0f;
        character->PlayerData().DiscSpeedMultiplier = 1.0f;
        character->UpdateSize();
        team.Players.push_back(character);
        return character;
    }

    void Play(ActorPlayer& controller, CharacterHandler& character) {
        controller.Play();
        if (snapToTarget) character.transform().SetPosition(character.TargetPosition());
    }
};

} // namespace controltest
