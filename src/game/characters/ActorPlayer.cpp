#include "game/characters/ActorPlayer.h"

#include "game/characters/CharacterHandler.h"
#include "game/stadium/StadiumController.h"

void ActorPlayer::Init(CharacterHandler* characterHandler) {
    assignedPlayer = characterHandler;
    // The controller outlives the match: forgetting the last state makes the first frame with the
    // new character a state change, so no plan of the previous match carries over.
    lastState = CharacterState::None;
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
