// Turns a currency amount into a burst of flying icons: how many (one per veskPerPoint, at least
// one, at most maxVesk, or a given count), what each is worth (whole shares, the remainder spread
// over the first ones), where they start and land (the sender's and the target's places mapped
// into the icons' container) and when each sets off (staggered over a fixed time). The icons are
// taken from the object pool; one that the pool cannot give is skipped. A burst cannot be
// cancelled and the handler keeps no list of live icons.
//
// The camera is the projection that shows the senders and the target; without one they are UI
// nodes, whose world positions are already screen pixels. The container should sit at the centre
// of its root canvas with unit scale: points are relative to that centre, in the canvas's units.
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Easing.h"
#include "framework/utils/CameraProjection.h"
#include "framework/veskflow/VeskFlowType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
}

namespace VeskGames::VeskFlow {

class Vesk;

class VeskFlowHandler {
public:
    /// Total stagger of a homing burst, seconds, and what every homing icon gets.
    float Time = 0.5f;
    float DistortionFadeTime = 0.5f;
    float Speed = 1000;
    float DistortionMagnitude = 0.5f;
    /// Total stagger of a two-step burst, seconds, and what every two-step icon gets.
    float TwoStepTime = 0.5f;
    float SpreadTime = 0.5f;
    float SpreadMinSpeed = 25;
    float SpreadMaxSpeed = 100;
    float MoveTime = 1;
    engine::Ease SpreadEaseType = engine::Ease::InOutQuart;
    engine::Ease MoveEaseType = engine::Ease::InOutCubic;

    /// pieceSprite: the icons' picture; cam: may be null (UI space); parent: the icons' container.
    VeskFlowHandler(std::string pieceSprite, const CameraProjection* cam, engine::ui::RectTransform* parent);

    /// Raised with an icon's value when it arrives.
    engine::Event<double>& OnVeskReach() { return *onVeskReach; }

    /// One icon per veskPerPoint of totalValue (at least one, at most maxVesk), from pos to target
    /// (a null pos starts at the container's centre). Types other than the two flights fly nothing.
    void SpawnVeskFlow(double totalValue, double veskPerPoint, unsigned maxVesk, const engine::Transform* pos,
                       const engine::Transform* target, VeskFlowType type);
    /// The same with a fixed number of icons.
    void SpawnVeskFlow(double totalValue, unsigned veskAmount, const engine::Transform* pos,
                       const engine::Transform* target, VeskFlowType type);

    /// totalValue / veskPerPoint, but never below 1.1 (so at least one icon).
    static double VariableVeskAmount(double totalValue, double veskPerPoint);
    /// The number of icons for an amount: the whole part of VariableVeskAmount, at most maxVesk.
    static unsigned VeskCount(double totalValue, double veskPerPoint, unsigned maxVesk);
    /// What icon `index` of `count` is worth: the whole share, plus 1 for the first
    /// (totalValue mod count) icons.
    static double VeskValue(double totalValue, unsigned count, unsigned index);
    /// The transform's place as a point of the container: its screen position relative to the
    /// screen's centre, scaled to the root canvas.
    engine::Vector2 TransformToScreenPosition(const engine::Transform& tr) const;
    /// A share of the root canvas's width and height, in its units.
    engine::Vector2 RateToPosition(engine::Vector2 rate) const;

private:
    void SpawnVeskFlowDistorted(double totalValue, unsigned count, engine::Vector2 from, engine::Vector2 to);
    void SpawnVeskFlowTwoStep(double totalValue, unsigned count, engine::Vector2 from, engine::Vector2 to);
    void Spawn(double totalValue, unsigned count, const engine::Transform* pos,
               const engine::Transform* target, VeskFlowType type);
    engine::Vector2 PointOf(const engine::Transform* tr) const;
    /// An icon from the pool, placed at `from` in the container; null when the pool has none.
    Vesk* TakeIcon(engine::Vector2 from) const;
    /// The arrival callback handed to an icon; it does nothing once this handler is gone.
    std::function<void(double)> ReachCallback() const;

    std::optional<CameraProjection> referenceCamera;
    engine::Ref<engine::ui::RectTransform> parent;
    std::string pieceSprite;
    engine::Ref<engine::ui::RectTransform> rootRect;
    std::shared_ptr<engine::Event<double>> onVeskReach = std::make_shared<engine::Event<double>>();
};

} // namespace VeskGames::VeskFlow
