// One flying currency icon: a pooled UI image that flies from where currency was granted to the
// counter's icon, reports its share of the currency once on arrival, shrinks and goes back to the
// pool. Positions are local to the flow's container, in UI units.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "framework/pooling/ObjectPoolItem.h"
#include "framework/pooling/PoolableObject.h"
#include "framework/veskflow/DistortedMovementSettings.h"
#include "framework/veskflow/TwoStepMovementSettings.h"

#include <functional>
#include <string>

namespace engine::ui {
class Image;
}

namespace VeskGames::VeskFlow {

class Vesk : public ObjectPooling::PoolableObject {
public:
    static constexpr float ArrivalDistance = 3;       // UI units
    static constexpr float SlowDownDistance = 100;    // the homing slows down inside it
    static constexpr float FlightStep = 1.0f / 60.0f; // seconds of flight per frame, whatever the frame
    static constexpr float PopInTime = 0.1f;
    static constexpr float FadeOutTime = 0.2f;

    /// Where the icon flies to, in its container's local units.
    engine::Vector2 moveTarget;
    /// The currency this icon stands for.
    double veskValue = 0;
    DistortedMovementSettings distortedMovementSettings;
    TwoStepMovementSettings twoStepMovementSettings;
    /// Called with veskValue when the icon arrives; cleared when it returns to the pool.
    std::function<void(double)> OnVeskReach;
    /// The size of the icon's picture, which a homing icon takes on.
    engine::Vector2 nativeSize{96, 96};

    /// The icon's image, looked up once.
    engine::ui::Image* image();

    /// Sets the picture, target, value and homing settings, and the picture's native size.
    void Init(const std::string& sprite, engine::Vector2 target, double value,
              const DistortedMovementSettings& settings);
    /// Sets the picture, target, value and two-step settings (the size stays).
    void Init(const std::string& sprite, engine::Vector2 target, double value,
              const TwoStepMovementSettings& settings);

    /// Starts the homing flight: hidden for the delay, then pops in and closes in on the target.
    void DistortedMovement();
    /// Starts the two-step flight: the spread after the delay, then the move to the target.
    void TwoStepMovement();
    void OnSpreadStart() {}
    void OnSpreadComplete();
    void OnMoveComplete();
    /// Shrinks to nothing, then returns to the pool.
    void FadeOut();

    /// An icon: a UI node with an image and a Vesk.
    static engine::Prefab Template(engine::Vector2 nativeSize = {96, 96});
    /// The pool entry for icons: `amount` made at start (one full burst), growing when they run out.
    static ObjectPooling::ObjectPoolItem PoolItem(int amount = 50);

protected:
    void Init() override {}
    /// Back at scale 1 and without an arrival callback; a flight cut short stops here.
    void CleanUp() override;

private:
    engine::Routine DistortedFlight();
    engine::Routine DriftDecay();
    void Arrive();

    engine::Ref<engine::ui::Image> _image;
};

} // namespace VeskGames::VeskFlow
