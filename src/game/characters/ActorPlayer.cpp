#include "game/characters/ActorPlayer.h"

#include "game/characters/CharacterHandler.h"
#include "game/stadium/StadiumController.h"

void ActorPlayer::Init(CharacterHandler* characterHandler) {
    assignedPlayer = characterHandler;
}

void ActorPlayer::Play() {
    CharacterHandler* character = assignedPlayer.get();
    if (!character) return;
    CharacterState state = character->CurrentState;
    if (lastState != state) OnStateEnter(state);
    lastState = state;
}

void ActorPlayer::OnStateEnter(CharacterState) {}

DiscHandler* ActorPlayer::discHandler() {
    StadiumController* stadium = StadiumController::Instance();
    return stadium ? stadium->Disc() : nullptr;
}
