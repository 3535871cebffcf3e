#include "game/stadium/StadiumController.h"

#include <utility>

// The match set-up and the routing land with the character and disc components; until then Init
// sets up the two teams only.

void StadiumController::Init(ColorDetails humanColors, ColorDetails aiColors, int enemyCount) {
    HumanTeam = Team(std::move(humanColors), Team::HumanId);
    AITeam = Team(std::move(aiColors), Team::AIId);
    requestedEnemyCount = enemyCount;
    ++initCount;
    isInitialized = true;
}

DiscHandler* StadiumController::Disc() const {
    return discHandler.get();
}

void StadiumController::OnDiscCaught(CharacterHandler*) {}
void StadiumController::OnDiscReleased(CharacterHandler*) {}
void StadiumController::AreaChanged(float) {}
void StadiumController::OnUpgrade(Upgrades) {}
void StadiumController::UpdatePlayerUpgrades(std::optional<Upgrades>) {}
void StadiumController::UpdateAIUpgrades() {}
void StadiumController::UpdateActorPositions() {}
void StadiumController::UpdateWallColors(engine::Color) {}
void StadiumController::Update() {}

void StadiumController::OnDestroy() {
    upgradeSubscription.Reset();
    VKSingleton<StadiumController>::OnDestroy();
}
