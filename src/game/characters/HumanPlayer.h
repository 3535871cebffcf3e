// The human controller: dragging one finger moves the character over its team's ground, lifting
// it throws the held disc. During the tutorial only guided drags towards the two tutorial targets
// move the character, and it throws only in the tutorial's release steps.
#pragma once

#include "engine/Math.h"
#include "game/characters/ActorPlayer.h"

class HumanPlayer : public ActorPlayer {
public:
    HumanPlayer() = default;

    void Play() override;

    static engine::Vector3 tutorialTargetPos1();
    static engine::Vector3 tutorialTargetPos2();

private:
    void PlayRegular();
    void PlayTutorial();
    /// The finger's drag this frame as a world offset: one inch moves InputSensitivity units.
    static engine::Vector3 DragMovement();
    /// Moves the target by the part of the drag that points at goal, never past it.
    void GuideTowards(engine::Vector3 goal, engine::Vector3 drag);
    void ReleaseInTutorial();
};
