/*
 * Connects the match's events to haptics, wall shakes, field flashes and floating text. Awake()
 * stores one subscription per event, and the handlers hold no state of their own: they act only on
 * what the event hands them.
 */
#include "game/stadium/MatchEffects.h"

#include "engine/physics/Collider.h"
#include "framework/haptics/VeskHapticManager.h"
#include "game/field/GameField.h"
#include "game/flow/MatchEvents.h"
#include "game/stadium/WallColliderHandler.h"
#include "game/stadium/WallHandler.h"
#include "ui/PercentTextHandler.h"

#include <cmath>

using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;

namespace {

void Pulse(HapticTypes type) {
    VeskHapticManager::Haptic(type, false);
}

void ShakeAndTap(engine::Collider* collider, engine::Vector3) {
    // The wall is found through the link component on its collider. A bounce off something without
    // that link shakes nothing but still gives the tap.
    if (collider)
        if (auto* link = collider->GetComponent<WallColliderHandler>(); link && link->WallHandler)
            link->WallHandler->Shake();
    Pulse(HapticTypes::LightImpact);
}

void Flash(GameField& field, const MatchEvents::Cells& cells, const MatchEvents::Cells& trailSplats) {
    field.FlashPaintedPixels(cells);
    field.FlashDrawnSplats(trailSplats);
}

void FloatShare(engine::Vector3 position, float share, engine::Color color) {
    // The size of the change counts, not its sign: -0.06 is shown, 0.03 is not, and exactly
    // MinShownShare is.
    if (std::fabs(share) >= MatchEffects::MinShownShare)
        PercentTextHandler::PercentTextAt(position, share, color);
}

} // namespace

void MatchEffects::Awake() {
    subscriptions.push_back(MatchEvents::OnBounce().Subscribe(ShakeAndTap));
    subscriptions.push_back(
        MatchEvents::OnCatch().Subscribe([](CharacterHandler*) { Pulse(HapticTypes::Selection); }));
    subscriptions.push_back(
        MatchEvents::OnThrow().Subscribe([](CharacterHandler*) { Pulse(HapticTypes::Selection); }));
    subscriptions.push_back(MatchEvents::OnCapture().Subscribe(Flash));
    subscriptions.push_back(MatchEvents::OnCaptureShare().Subscribe(FloatShare));
    subscriptions.push_back(MatchEvents::OnLevelEnd().Subscribe(
        [](bool won) { Pulse(won ? HapticTypes::Success : HapticTypes::Failure); }));
}

void MatchEffects::OnDestroy() {
    // The handlers capture nothing of this object, so the subscriptions are all there is to let
    // go.
    subscriptions.clear();
}
