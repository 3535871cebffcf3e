/*
 * Holds the running scene's score figures behind static accessors that look up the singleton on
 * each call. Start seeds the score from the saved profile, SetScore changes it and notifies
 * listeners, and FinalizeScore folds it into the profile's last and high scores. The floor share
 * arrives separately, through a subscription made in Awake.
 */
#include "game/flow/SessionDataManager.h"

#include "engine/Runtime.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"

namespace {
// Kept in the Runtime and not in the scene object, so listeners can subscribe while no instance
// exists.
struct SessionDataStatics {
    engine::Event<> OnScoreChange;
};
} // namespace

engine::Event<>& SessionDataManager::OnScoreChange() {
    return engine::Runtime::Current().Get<SessionDataStatics>().OnScoreChange;
}

double SessionDataManager::Score() {
    SessionDataManager* instance = Instance();
    return instance ? instance->score : 0.0;
}

void SessionDataManager::SetScore(double value) {
    SessionDataManager* instance = Instance();
    if (!instance) return;
    // Stored before the event is raised, so a handler that calls Score() sees the new value.
    // Setting an equal value raises the event again.
    instance->score = value;
    OnScoreChange().Invoke();
}

void SessionDataManager::Awake() {
    VKSingleton::Awake();
    // This check has to follow the base Awake; an instance that is already being destroyed must
    // not subscribe.
    if (IsBeingDestroyed()) return;
    areaChange = GameManager::OnAreaChange().Subscribe([this](float share) { currentProgress = share; });
}

float SessionDataManager::CurrentProgress() {
    SessionDataManager* instance = Instance();
    return instance ? instance->currentProgress : 0.0f;
}

double SessionDataManager::FinalScore() {
    SessionDataManager* instance = Instance();
    return instance ? instance->finalScore : 0.0;
}

double SessionDataManager::CollectedCurrency() {
    SessionDataManager* instance = Instance();
    return instance ? instance->collectedCurrency : 0.0;
}

void SessionDataManager::SetCollectedCurrency(double value) {
    if (SessionDataManager* instance = Instance()) instance->collectedCurrency = value;
}

bool SessionDataManager::FinalizeScore() {
    using VeskGames::UserDataManager;
    // The total is saved first, so it is kept even when the high score stands. With a last score
    // of 100 and a score of 50 it becomes 150: a high score of 200 returns false, while 120 or
    // exactly 150 returns true.
    UserDataManager::SetLastScore(UserDataManager::LastScore() + Score());
    if (UserDataManager::HighScore() > UserDataManager::LastScore()) return false;
    UserDataManager::SetHighScore(UserDataManager::LastScore());
    if (SessionDataManager* instance = Instance()) instance->finalScore = UserDataManager::LastScore();
    return true;
}

void SessionDataManager::Start() {
    // Goes through SetScore so that listeners are told the starting value too.
    SetScore(VeskGames::UserDataManager::LastScore());
}
