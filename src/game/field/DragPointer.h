// The tutorial's floor marker on the current drag target: a few sprites tinted together, shown
// at a floor point and hidden between drag steps.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/visual/SpriteRenderer.h"

#include <vector>

class DragPointer : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;

    /// Every sprite of `sprites` takes the colour.
    void SetColor(engine::Color color);
    /// Activates the marker on the floor (height 0) below the world point.
    void ShowAt(engine::Vector3 position);
    /// Deactivates the marker.
    void Hide();

    /// A marker of two flat sprites, a ring and a dot ("pointer_ring", "pointer_dot"), hidden.
    static DragPointer* Create();
};
