// The in-game share bar: the human team's share of the floor as a fill from the left over the AI
// team's colour, a marker at the end of the fill carrying the share in percent, and two skulls at
// the losing and winning thresholds. Each new share animates the bar from what it shows at that
// moment (0.5 s, in-out sine). Places along the bar are world x between the two edge marks; for
// UI nodes world positions are screen pixels.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class AreaRatioBarHandler : public engine::Component {
public:
    static constexpr float AnimationTime = 0.5f;

    engine::Ref<engine::ui::Image> playerBar;
    engine::Ref<engine::ui::Image> enemyBar;
    engine::Ref<engine::Transform> playerSkull;
    engine::Ref<engine::Transform> enemySkull;
    engine::Ref<engine::Transform> percentageIndicator;
    engine::Ref<engine::Transform> leftEdge;
    engine::Ref<engine::Transform> rightEdge;
    engine::Ref<engine::ui::Text> percentageText;

    /// Follows the stadium's readiness and the share; shows "50%" until the first share.
    void Awake() override;
    void OnDestroy() override;
    /// The edges are laid out with their screen, which may be hidden when the bar initialises or
    /// change size later: when they have moved, the skulls and the marker follow.
    void LateUpdate() override;

    /// Reads the edges, colours the bar with the teams' bar colours, puts the skulls at the
    /// thresholds and shows a share of 0.5.
    void Init();
    /// Animates the bar to a new human share (0..1) from the share shown now.
    void Set(float percentage);
    /// Draws the bar at a share at once.
    void Step(float percentage);
    /// World x of a share: from leftX at 0 to rightX at 1, the share clamped to 0..1.
    float GetPositionOnBar(float percentage) const;

    float BarFillPercentage() const { return barFillPercentage; }
    float LeftX() const { return leftX; }
    float RightX() const { return rightX; }

private:
    static void SetWorldX(engine::Transform* t, float x);
    /// Reads the edges' world x; true when either moved.
    bool ReadEdges();
    void PlaceSkulls();

    float barFillPercentage = 0.5f;
    float leftX = 0, rightX = 0;
    engine::Subscription ready_, areaChange_;
};
