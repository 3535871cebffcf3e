#include "engine/ui/UiDrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void UiDrawList::Gather() {
    quads_.clear();
    Canvas::ForEachGraphic([this](Graphic& g, const GroupState& state) {
        if (state.alpha > 0) g.Populate(*this, state.alpha);
    });
}

} // namespace engine::ui
