// Base of the controllers that drive a character: the human controller and the AI controller.
// Controllers are data assets that outlive the scene; Init binds one to the character of the
// current match, and the character calls Play() once per frame of play.
#pragma once

#include "engine/Object.h"
#include "game/characters/CharacterState.h"

class CharacterHandler;
class DiscHandler;

class ActorPlayer {
public:
    virtual ~ActorPlayer() = default;
    ActorPlayer(const ActorPlayer&) = delete;
    ActorPlayer& operator=(const ActorPlayer&) = delete;

    virtual bool IsPlayer() const { return false; }
    /// Editor debug drawing hook; no game effect.
    virtual void GizmosDraw() {}
    /// Binds the controller to the character of a new match; its first frame counts as a state change.
    virtual void Init(CharacterHandler* characterHandler);
    /// Reports a change of the character's state through OnStateEnter, then remembers the state.
    virtual void Play();
    virtual void OnAreaChange() {}
    virtual void OnStateEnter(CharacterState state);

    /// The character this controller drives (null once it is destroyed).
    CharacterHandler* AssignedPlayer() const { return assignedPlayer.get(); }
    CharacterState LastState() const { return lastState; }

protected:
    ActorPlayer() = default;
    /// The scene's disc, or null without a stadium or disc.
    static DiscHandler* discHandler();

    engine::Ref<CharacterHandler> assignedPlayer;
    /// The state seen on the previous frame; None until the first frame after Init, which thus
    /// counts as a change.
    CharacterState lastState = CharacterState::None;
};
