/*
 * Gives a graphic its rectangle, adding a RectTransform when there is none.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() const {
    return RectOf(gameObject());
}

} // namespace engine::ui
