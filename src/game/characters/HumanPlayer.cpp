/*
 * Turns the polled touch readings into target moves and disc releases on the assigned character.
 * Play picks the regular or the tutorial path on each call; both run ActorPlayer::Play first and
 * stop there without a character. Regular play adds the whole drag to the target, while the
 * tutorial filters it through GuideTowards and reports progress by setting flags on
 * TutorialManager.
 */
#include "game/characters/HumanPlayer.h"

#include "engine/Transform.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/InputManager.h"
#include "game/flow/SettingsManager.h"
#include "game/tutorial/TutorialManager.h"

#include <algorithm>

using VeskGames::InputManager;

engine::Vector3 HumanPlayer::tutorialTargetPos1() {
    return SettingsManager::Settings().TutorialTargetPosition1;
}
engine::Vector3 HumanPlayer::tutorialTargetPos2() {
    return SettingsManager::Settings().TutorialTargetPosition2;
}

void HumanPlayer::Play() {
    if (TutorialManager::IsTutorialFinished())
        PlayRegular();
    else
        PlayTutorial();
}

// Screen y becomes world z, as the floor is the xz plane. With a sensitivity of 4, half an inch to
// the right gives (2, 0, 0).
engine::Vector3 HumanPlayer::DragMovement() {
    engine::Vector2 d = InputManager::DragDeltaInch();
    return engine::Vector3{d.x, 0.0f, d.y} * SettingsManager::Settings().InputSensitivity;
}

void HumanPlayer::PlayRegular() {
    ActorPlayer::Play();
    CharacterHandler* character = assignedPlayer.get();
    if (!character) return;
    // A touch that starts on the user interface keeps the remaining movement.
    if (InputManager::ScreenTouchDown()) character->SetTargetPosition(character->transform().position());
    if (InputManager::ScreenTouchingRegardless()) character->AddTargetPosition(DragMovement());
    // The Regardless reading lets a finger lifted over the user interface still throw.
    if (InputManager::ScreenTouchUpRegardless()) character->ReleaseDisc();
}

void HumanPlayer::PlayTutorial() {
    ActorPlayer::Play();
    CharacterHandler* character = assignedPlayer.get();
    if (!character) return;
    TutorialState state = TutorialManager::CurrentState();
    bool isReleaseStep = state == TutorialState::Release || state == TutorialState::Release2;
    if (InputManager::ScreenTouchDown()) character->SetTargetPosition(character->transform().position());
    if (InputManager::ScreenTouchingRegardless()) {
        engine::Vector3 drag = DragMovement();
        if (state == TutorialState::KeepDragging)
            GuideTowards(tutorialTargetPos1(), drag);
        else if (state == TutorialState::KeepDragging2)
            GuideTowards(tutorialTargetPos2(), drag);
        else if (isReleaseStep && InputManager::ScreenTouchUpRegardless())
            ReleaseInTutorial();
    }
    // An ended touch no longer counts as touching, so a lone finger's lift skips the block above
    // and must be tested here.
    if (isReleaseStep && InputManager::ScreenTouchUpRegardless()) ReleaseInTutorial();
}

void HumanPlayer::GuideTowards(engine::Vector3 goal, engine::Vector3 drag) {
    CharacterHandler* character = assignedPlayer.get();
    engine::Vector3 toGoal = goal - character->TargetPosition();
    float distance = toGoal.Magnitude();
    // Also avoids dividing by a near-zero distance. The call that covers the last stretch does not
    // set the flag; a later one with the finger still held does.
    if (distance < 0.001f) {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->IsTargetReached = true;
        return;
    }
    engine::Vector3 direction = toGoal / distance;
    float along = engine::Vector3::Dot(drag, direction);
    // With 2 units left, a drag of 3 along the line adds 2; a sideways or backward drag adds
    // nothing.
    if (along > 0.0f) character->AddTargetPosition(direction * std::min(along, distance));
}

void HumanPlayer::ReleaseInTutorial() {
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->IsDiscReleased = true;
    assignedPlayer->ReleaseDisc();
}
