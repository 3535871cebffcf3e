/*
 * Flies a burst of pooled icons for an amount of currency. Both SpawnVeskFlow overloads meet in
 * Spawn, which checks the flight type and the container, turns the two transforms into container
 * points and hands them to the loop for that flight. Each loop takes an icon, gives it a target,
 * settings and its share of the total, sets the arrival callback and only then starts the flight.
 * An icon in the air is tied to the handler only by a weak link to its event, so the handler may
 * be destroyed before the icons land.
 */
#include "framework/veskflow/VeskFlowHandler.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/ObjectPooler.h"
#include "framework/veskflow/Vesk.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace VeskGames::VeskFlow {

using engine::Vector2;

namespace {

/// A uniform point of the unit disc, from the presentation stream: icons are only drawn.
Vector2 InsideUnitCircle() {
    engine::RandomSource& random = engine::Random::Presentation();
    const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    // The square root keeps the points even over the area: half the radius covers a quarter of the
    // disc, so a draw of 0.25 has to give radius 0.5. The plain draw would crowd the points at the
    // centre.
    const float radius = std::sqrt(random.Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

void ReportShortBurst(unsigned flown, unsigned count) {
    engine::Log::Warning("VeskFlowHandler: the object pool handed out " + std::to_string(flown) + " of " +
                         std::to_string(count) + " currency icons; the rest are not flown");
}

} // namespace

VeskFlowHandler::VeskFlowHandler(std::string pieceSpriteParam, const CameraProjection* cam,
                                 engine::ui::RectTransform* parentParam)
    : parent(parentParam), pieceSprite(std::move(pieceSpriteParam)) {
    // Copied, so the caller's pointer is not needed after construction.
    if (cam) referenceCamera = *cam;
    // The root is looked up once, so the container must already hang under its canvas at this
    // point. If no root rect is found, RateToPosition scales by the screen size instead.
    if (parentParam)
        if (engine::Transform* root = parentParam->transform().root())
            rootRect = root->gameObject().GetComponent<engine::ui::RectTransform>();
}

void VeskFlowHandler::SpawnVeskFlow(double totalValue, double veskPerPoint, unsigned maxVesk,
                                    const engine::Transform* pos, const engine::Transform* target,
                                    VeskFlowType type) {
    Spawn(totalValue, VeskCount(totalValue, veskPerPoint, maxVesk), pos, target, type);
}

void VeskFlowHandler::SpawnVeskFlow(double totalValue, unsigned veskAmount, const engine::Transform* pos,
                                    const engine::Transform* target, VeskFlowType type) {
    Spawn(totalValue, veskAmount, pos, target, type);
}

void VeskFlowHandler::Spawn(double totalValue, unsigned count, const engine::Transform* pos,
                            const engine::Transform* target, VeskFlowType type) {
    if (type != VeskFlowType::Distorted && type != VeskFlowType::TwoStep) return;
    if (!parent) {
        engine::Log::Warning("VeskFlowHandler: no container for the currency icons; nothing is flown");
        return;
    }
    // Read once per burst: the icons share these two points, and a sender or target that moves
    // later does not change them.
    const Vector2 from = PointOf(pos), to = PointOf(target);
    if (type == VeskFlowType::Distorted)
        SpawnVeskFlowDistorted(totalValue, count, from, to);
    else
        SpawnVeskFlowTwoStep(totalValue, count, from, to);
}

double VeskFlowHandler::VariableVeskAmount(double totalValue, double veskPerPoint) {
    return std::max(totalValue / veskPerPoint, 1.1);
}

unsigned VeskFlowHandler::VeskCount(double totalValue, double veskPerPoint, unsigned maxVesk) {
    // 25 at 10 per point is 2.5, so 2 icons; 5 at 10 is raised from 0.5 to 1.1, so 1 icon. A
    // positive total at 0 per point is infinite and ends at maxVesk; 0 at 0 per point is NaN,
    // which passes through max and min unchanged. A maxVesk of 0 gives no icons.
    const double amount =
        std::min(VariableVeskAmount(totalValue, veskPerPoint), static_cast<double>(maxVesk));
    return std::isnan(amount) ? 1u : static_cast<unsigned>(amount); // 0 per point gives NaN: one icon
}

double VeskFlowHandler::VeskValue(double totalValue, unsigned count, unsigned index) {
    if (count == 0) return 0;
    const double n = static_cast<double>(count);
    // 103 over 10 icons: the share is 10 and the remainder 3, so icons 0 to 2 are worth 11 and the
    // other seven 10, which adds up to 103 again.
    const double share = std::trunc(totalValue / n);
    return share + (static_cast<double>(index) < std::fmod(totalValue, n) ? 1 : 0);
}

Vector2 VeskFlowHandler::TransformToScreenPosition(const engine::Transform& tr) const {
    const engine::Vector3 world = tr.position();
    Vector2 rate;
    if (referenceCamera) {
        const engine::Vector3 viewport = referenceCamera->WorldToViewportPoint(world);
        rate = {viewport.x, viewport.y};
    } else {
        const Vector2 screen = engine::Input::screenSize();
        // A screen side of zero cannot be divided by; 0.5 puts the point in the middle of that
        // axis.
        rate = {screen.x > 0 ? world.x / screen.x : 0.5f, screen.y > 0 ? world.y / screen.y : 0.5f};
    }
    // Moves the origin from the screen's corner to its centre. On a canvas 1920 wide, a rate of
    // 0.75 becomes 0.25 and then 480 units right of the centre.
    return RateToPosition(rate - Vector2{0.5f, 0.5f});
}

Vector2 VeskFlowHandler::RateToPosition(Vector2 rate) const {
    const Vector2 size = rootRect ? rootRect->size() : engine::Input::screenSize();
    return {size.x * rate.x, size.y * rate.y};
}

Vector2 VeskFlowHandler::PointOf(const engine::Transform* tr) const {
    return tr ? TransformToScreenPosition(*tr) : Vector2{};
}

Vesk* VeskFlowHandler::TakeIcon(Vector2 from) const {
    static const std::string typeName = FullTypeName<Vesk>();
    ObjectPooling::PoolableObject* copy = ObjectPooler::GetPooledObject(typeName);
    auto* icon = copy ? copy->GetComponent<Vesk>() : nullptr;
    if (!icon) {
        if (copy) copy->Deactivate();
        return nullptr;
    }
    // A pooled icon can still carry the placement of its last flight, so position, scale and
    // rotation are all set anew.
    engine::Transform& t = icon->transform();
    t.SetParent(&parent->transform(), false);
    t.SetLocalPosition({from.x, from.y, 0});
    t.SetLocalScale(engine::Vector3::One());
    t.SetLocalRotation(engine::Quaternion::Identity());
    return icon;
}

std::function<void(double)> VeskFlowHandler::ReachCallback() const {
    // Captures the event weakly and not the handler itself. The lock also keeps the event alive
    // through Invoke, even if a listener destroys the handler.
    return [event = std::weak_ptr<engine::Event<double>>(onVeskReach)](double value) {
        if (auto reach = event.lock()) reach->Invoke(value);
    };
}

void VeskFlowHandler::SpawnVeskFlowDistorted(double totalValue, unsigned count, Vector2 from, Vector2 to) {
    if (count == 0) return;
    unsigned flown = 0;
    for (unsigned i = 0; i < count; ++i) {
        Vesk* icon = TakeIcon(from);
        if (!icon) continue; // a skipped icon leaves no gap in the stagger
        DistortedMovementSettings settings;
        // With 10 icons and a Time of 0.5 the delays run 0, 0.05 and so on up to 0.45, so the last
        // icon leaves one step before Time is over.
        settings.Delay = static_cast<float>(flown) * Time / static_cast<float>(count);
        settings.DistortionFadeTime = DistortionFadeTime;
        settings.Speed = Speed;
        settings.DistortionMagnitude = DistortionMagnitude;
        settings.DistortionDirection = InsideUnitCircle();
        // The worth follows i while the delay follows flown: a skipped icon closes the gap in time
        // but does not shift the shares of the others.
        icon->Init(pieceSprite, to, VeskValue(totalValue, count, i), settings);
        icon->OnVeskReach = ReachCallback();
        icon->DistortedMovement();
        ++flown;
    }
    if (flown < count) ReportShortBurst(flown, count);
}

void VeskFlowHandler::SpawnVeskFlowTwoStep(double totalValue, unsigned count, Vector2 from, Vector2 to) {
    // An empty burst is logged here, whereas the homing one returns silently.
    if (count == 0) {
        engine::Log::Warning("DIVISION BY ZERO");
        return;
    }
    unsigned flown = 0;
    for (unsigned i = 0; i < count; ++i) {
        Vesk* icon = TakeIcon(from);
        if (!icon) continue;
        TwoStepMovementSettings settings;
        settings.Delay = static_cast<float>(flown) * TwoStepTime / static_cast<float>(count);
        settings.SpreadTime = SpreadTime;
        settings.SpreadMinSpeed = SpreadMinSpeed;
        settings.SpreadMaxSpeed = SpreadMaxSpeed;
        settings.MoveTime = MoveTime;
        settings.SpreadEaseType = SpreadEaseType;
        settings.MoveEaseType = MoveEaseType;
        settings.SpreadDirection = InsideUnitCircle();
        icon->Init(pieceSprite, to, VeskValue(totalValue, count, i), settings);
        // Set before the flight starts, so that an arrival finds its callback in place.
        icon->OnVeskReach = ReachCallback();
        icon->TwoStepMovement();
        ++flown;
    }
    if (flown < count) ReportShortBurst(flown, count);
}

} // namespace VeskGames::VeskFlow
