// A disc in a fresh runtime with hand-placed walls (box colliders on the "Wall" layer that name
// their WallHandler), characters tagged "Character" in two teams, and helpers to run the game
// state and read the disc's flight.
#pragma once

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/ArenaFactory.h"
#include "game/disc/DiscHandler.h"
#include "game/flow/GameManager.h"
#include "game/stadium/MatchEffects.h"
#include "game/stadium/StadiumController.h"
#include "game/stadium/Team.h"
#include "game/stadium/WallColliderHandler.h"
#include "game/stadium/WallHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace disctest {

using engine::Vector3;
using physics_test::Near;

inline const ColorDetails HumanColors{{0.1f, 0.3f, 0.9f, 1}, {0.2f, 0.4f, 1, 1}, {0.0f, 0.6f, 1, 1}, {}, {}};
inline const ColorDetails AIColors{{0.9f, 0.2f, 0.1f, 1}, {1, 0.3f, 0.2f, 1}, {1, 0.5f, 0.0f, 1}, {}, {}};

/// The disc's flight height in these fixtures; walls span y 0..1.
inline constexpr float DiscY = 0.5f;

inline void UseDirectMode() {
    VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "1"}});
}

class DiscTest : public ::testing::Test {
protected:
    DiscTest()
        : stadium(engine::GameObject::Create("Stadium")->AddComponent<StadiumController>()),
          human(stadium->HumanTeam), ai(stadium->AITeam) {
        human = Team(HumanColors, Team::HumanId);
        ai = Team(AIColors, Team::AIId);
        stadium->gameObject().AddComponent<MatchEffects>();
    }

    /// A wall segment whose inner face is the plane through face with normal inward; it is a
    /// box of thickness 1 and length 40 around the face, on the "Wall" layer, naming its segment.
    WallHandler* AddWall(const std::string& name, Vector3 face, Vector3 inward, WallOrientation side) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(Vector3{face.x, 0.5f, face.z} - inward * 0.5f);
        go->SetLayer(engine::LayerMask::NameToLayer(DiscHandler::WallLayer));
        Vector3 size = inward.x != 0 ? Vector3{1, 1, 40} : Vector3{40, 1, 1};
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* wall = go->AddComponent<WallHandler>();
        wall->Init(side, {});
        go->AddComponent<WallColliderHandler>()->WallHandler = wall;
        return wall;
    }

    /// Four walls with their inner faces at x = minX, maxX and z = minZ, maxZ.
    struct Box {
        WallHandler *left, *right, *near, *far;
    };
    Box AddBox(float minX, float maxX, float minZ, float maxZ) {
        return {AddWall("Left", {minX, 0, 0}, {1, 0, 0}, WallOrientation::Left),
                AddWall("Right", {maxX, 0, 0}, {-1, 0, 0}, WallOrientation::Right),
                AddWall("Near", {0, 0, minZ}, {0, 0, 1}, WallOrientation::Down),
                AddWall("Far", {0, 0, maxZ}, {0, 0, -1}, WallOrientation::Up)};
    }

    /// The game's disc object (sweep radius 0.25) at position.
    DiscHandler* MakeDisc(Vector3 position) {
        ArenaSettings settings;
        settings.discStartPosition = position;
        disc = ArenaFactory::CreateDisc(settings);
        disc->Init();
        return disc;
    }

    /// A character of the team standing at position: a 0.7 x 1.6 x 0.7 box tagged "Character",
    /// size 1 and disc-speed multiplier 1 unless told otherwise. Its feet are at the disc's height,
    /// so the way from the disc to it is level.
    CharacterHandler* MakeCharacter(Team& team, int id, Vector3 position, float discSpeedMultiplier = 1.0f) {
        auto* go = engine::GameObject::Create("Character" + std::to_string(id));
        go->SetTag(CharacterHandler::Tag);
        go->transform().SetPosition({position.x, DiscY, position.z});
        go->AddComponent<engine::Rigidbody>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({0.7f, 1.6f, 0.7f});
        box->SetCenter({0, 0.8f, 0});
        auto* character = go->AddComponent<CharacterHandler>();
        character->Init(team, nullptr, id);
        character->PlayerData().PlayerSize = 1;
        character->PlayerData().DiscSpeedMultiplier = discSpeedMultiplier;
        character->UpdateSize();
        team.Players.push_back(character);
        return character;
    }

    static void SetState(GameStates state) { GameManager::OnGameStateChange().Invoke(state); }

    /// Places the character's feet under the disc, so their colliders start to overlap.
    void MoveOntoDisc(CharacterHandler* character) {
        Vector3 p = disc->transform().position();
        character->transform().SetPosition({p.x, DiscY, p.z});
    }

    /// Catches the disc with the character and runs frames until it rests at its parking point.
    void CatchAndPark(CharacterHandler* character) {
        disc->CaughtByPlayer(character);
        ASSERT_TRUE(rt->StepUntil([&] { return disc->IsStopped(); }, 60));
        rt->Steps(60);
    }

    /// The holder catches the disc and throws it at once: it flies from where it is through the
    /// holder's feet.
    void ThrowVia(CharacterHandler* holder) {
        disc->CaughtByPlayer(holder);
        disc->ReleasedByPlayer(holder);
    }

    /// Sends the character far outside every fixture, where the disc cannot reach it.
    static void Sideline(CharacterHandler* character) {
        character->transform().SetPosition({100, DiscY, 100});
    }

    Vector3 DiscPosition() const { return disc->transform().position(); }

    engine::RuntimeScope rt;
    engine::LogCapture logs; // characters warn that these scenes have no camera
    /// Holds the two teams; the disc re-aims at its human team.
    StadiumController* stadium;
    Team& human;
    Team& ai;
    DiscHandler* disc = nullptr;
};

/// The floor direction of v, unit length.
inline Vector3 FloorDirection(Vector3 v) {
    return Vector3{v.x, 0, v.z}.Normalized();
}

} // namespace disctest
