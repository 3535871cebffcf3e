// The root of a UI tree drawn over the scene. A root canvas (one without a canvas above it)
// covers the screen: its rectangle is the screen size divided by the scale factor, centred on
// the screen and scaled by that factor, so its children work in reference units whatever the
// screen. The factor blends the width ratio and the height ratio to the reference resolution
// geometrically: match 0 follows the width, 1 the height. A canvas below another canvas is an
// ordinary node. Canvases are drawn in ascending sorting order (creation order among equals).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <vector>

namespace engine::ui {

class Graphic;
struct GroupState;

class Canvas final : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    /// Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    bool isRootCanvas() const;
    /// Applies grid layouts and writes every node's placement, parents first.
    void UpdateLayout();

    void Awake() override;
    /// A root canvas lays itself out every frame, so positions read by game code stay current.
    void LateUpdate() override;

    /// Active root canvases in drawing order.
    static std::vector<Canvas*> RootCanvases();
    /// Lays out every root canvas, then visits their enabled graphics on active objects in drawing
    /// order (a node before its children, siblings in order) with the canvas groups' effect.
    static void ForEachGraphic(const std::function<void(Graphic&, const GroupState&)>& visit);
};

} // namespace engine::ui
