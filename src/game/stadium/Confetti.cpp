/*
 * Builds a two-part confetti effect and plays it when GameManager announces a completed level.
 * Awake() subscribes, and OnLevelComplete() first moves the object and then starts the particles,
 * so the burst begins at the team's current position.
 */
#include "game/stadium/Confetti.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/characters/CharacterHandler.h"
#include "game/flow/GameManager.h"
#include "game/stadium/StadiumController.h"

void Confetti::Awake() {
    // The argument says whether the score is a high score; confetti bursts either way.
    levelCompleteSubscription = GameManager::OnLevelComplete().Subscribe([this](bool) { OnLevelComplete(); });
}

void Confetti::OnLevelComplete() {
    if (StadiumController* stadium = StadiumController::Instance()) {
        engine::Vector3 sum;
        int count = 0;
        for (const CharacterHandler* player : stadium->HumanTeam.Players) {
            if (!player) continue;
            sum = sum + player->transform().position();
            ++count;
        }
        // Characters at x = 2 and x = 4 put the effect at x = 3. The count check avoids a division
        // by zero for an empty team.
        if (count > 0) transform().SetPosition(sum / static_cast<float>(count));
    }
    if (particle) particle->Play(true);
}

Confetti* Confetti::Create() {
    engine::GameObject* go = engine::GameObject::Create("Confetti");
    auto* burst = go->AddComponent<engine::ParticleSystem>();
    burst->duration = 1.5f;
    engine::GameObject* shower = engine::GameObject::Create("ConfettiShower");
    // The shower hangs under the burst's object, so it moves along and starts with the burst when
    // Play(true) includes the children.
    shower->transform().SetParent(&go->transform(), false);
    shower->transform().SetLocalPosition({0, 3, 0});
    shower->AddComponent<engine::ParticleSystem>()->duration = 3.0f;
    auto* confetti = go->AddComponent<Confetti>();
    confetti->particle = burst;
    return confetti;
}
