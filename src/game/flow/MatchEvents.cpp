/*
 * Gives the simulation and its listeners a common set of match events. The accessors return
 * references into one struct obtained from the current runtime, so raising and subscribing meet on
 * the same event object.
 */
#include "game/flow/MatchEvents.h"

#include "engine/Runtime.h"

namespace {
struct MatchEventStatics {
    engine::Event<engine::Collider*, engine::Vector3> OnBounce;
    engine::Event<CharacterHandler*> OnCatch;
    engine::Event<CharacterHandler*> OnThrow;
    // Field and cell lists arrive by reference; a listener that needs the cells after its call
    // should copy them.
    engine::Event<GameField&, const MatchEvents::Cells&, const MatchEvents::Cells&> OnCapture;
    engine::Event<engine::Vector3, float, engine::Color> OnCaptureShare;
    engine::Event<bool> OnLevelEnd;
};

// The struct is private to this file, so the events are reached only through the accessors.
MatchEventStatics& Statics() {
    return engine::Runtime::Current().Get<MatchEventStatics>();
}
} // namespace

engine::Event<engine::Collider*, engine::Vector3>& MatchEvents::OnBounce() {
    return Statics().OnBounce;
}
engine::Event<CharacterHandler*>& MatchEvents::OnCatch() {
    return Statics().OnCatch;
}
engine::Event<CharacterHandler*>& MatchEvents::OnThrow() {
    return Statics().OnThrow;
}
engine::Event<GameField&, const MatchEvents::Cells&, const MatchEvents::Cells&>& MatchEvents::OnCapture() {
    return Statics().OnCapture;
}
engine::Event<engine::Vector3, float, engine::Color>& MatchEvents::OnCaptureShare() {
    return Statics().OnCaptureShare;
}
engine::Event<bool>& MatchEvents::OnLevelEnd() {
    return Statics().OnLevelEnd;
}
