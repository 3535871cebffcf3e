// Turns an empty game scene into a playable match and then acts as the switchboard between the
// disc, the characters and the field: builds walls, teams and characters, applies the upgrades,
// wires the field and the disc, forwards every catch, release and area change, and feeds the
// field the positions of the characters and the disc every frame.
#pragma once

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "framework/core/VKSingleton.h"
#include "game/economy/UpgradeManager.h"
#include "game/stadium/ColorDetails.h"
#include "game/stadium/Team.h"

#include <memory>
#include <optional>
#include <vector>

class ActorPlayer;
class CharacterHandler;
class ChestVisualHandler;
class DiscHandler;
class StadiumWallHandler;

class StadiumController : public VeskGames::VKSingleton<StadiumController> {
public:
    using Upgrades = UpgradeManagerInternal::Upgrades;

    // --- Scene data ---
    engine::Ref<StadiumWallHandler> wallHandler;
    engine::Ref<DiscHandler> discHandler;
    /// The gift chest; placed at the wall handler's chest position when the match is built.
    engine::Ref<ChestVisualHandler> chest;
    /// Template copied for every character; the copy carries a CharacterHandler.
    engine::Prefab characterTemplate;
    engine::Ref<engine::Transform> characterParent;
    /// Controllers are data assets that outlive the scene.
    std::shared_ptr<ActorPlayer> humanPlayer;
    /// Only the first one is used.
    std::vector<std::shared_ptr<ActorPlayer>> aiPlayers;

    Team HumanTeam;
    Team AITeam;

    /// Builds the match; called once per scene after the colours are chosen.
    void Init(ColorDetails humanColors, ColorDetails aiColors, int enemyCount);
    DiscHandler* Disc() const;

    void OnDiscCaught(CharacterHandler* actor);
    void OnDiscReleased(CharacterHandler* actor);
    void AreaChanged(float playerAreaRate);
    void OnUpgrade(Upgrades type);
    /// Gives the human character the current upgrade values; type says which one was just
    /// bought (its particles play), none at set-up.
    void UpdatePlayerUpgrades(std::optional<Upgrades> type = std::nullopt);
    /// The AI's values from the human's upgrades and the difficulty factor.
    void UpdateAIUpgrades();
    /// Feeds the field the standing cells of every character, then the disc's position.
    void UpdateActorPositions();
    void UpdateWallColors(engine::Color color);

    bool IsInitialized() const { return isInitialized; }
    int InitCount() const { return initCount; }
    int EnemyCount() const { return requestedEnemyCount; }

    /// The field is fed after every character has moved this frame.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The singleton's own once-per-life Init, which this class does not use, is not hidden by the
    // match's Init above.
    using VeskGames::VKSingleton<StadiumController>::Init;
    CharacterHandler* CreateCharacter(Team& team, ActorPlayer* player, int id, engine::Vector3 localPosition,
                                      engine::Vector3 localEuler);
    void BuildHumanTeam(ColorDetails colors);
    void BuildAITeam(ColorDetails colors, int enemyCount);
    void AssignRivals();
    void InitField();
    void InitDisc();
    /// Every human-team character, then every AI-team character.
    template <class Fn> void ForEachCharacter(Fn&& fn);

    bool isInitialized = false;
    int initCount = 0;
    int requestedEnemyCount = 0;
    engine::Subscription upgradeSubscription;
    engine::Subscription areaSubscription;
    engine::Subscription catchSubscription;
    engine::Subscription releaseSubscription;
};
