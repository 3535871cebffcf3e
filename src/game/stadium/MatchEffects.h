// Shows what happens in a match: on a bounce the wall shakes and the phone taps, a catch and a
// throw give a selection pulse, a capture flashes its cells and its trail splats and floats its
// share of the floor when it is big enough, and the level's end gives a success or failure pulse.
// It only listens to the match's events, so a scene without it plays the same match unseen.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

#include <vector>

class MatchEffects : public engine::Component {
public:
    /// Captures below this share of the floor float no text.
    static constexpr float MinShownShare = 0.05f;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subscriptions;
};
