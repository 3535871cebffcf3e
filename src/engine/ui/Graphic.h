// Base of the visible UI elements: a colour and whether the element catches touches.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class RectTransform;
class UiDrawList;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Catches touches over its rectangle (and so hides what lies beneath from them).
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    /// Adds the quads of this element, its colour's alpha multiplied by the groups' alpha.
    virtual void Populate(UiDrawList& out, float groupAlpha) const = 0;
};

} // namespace engine::ui
