/*
 * Picks a grid shape for the active children and writes anchors, size and position into their
 * RectTransforms. Apply gets the shape from GridSize, aligns the whole block inside the padding,
 * then places the cells row by row, measuring from the parent's top-left corner with y negative
 * downwards.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

namespace {

// Rounds up for a positive b and a non-negative a: 7 children in 3 columns need (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

float AlignOffset(float free, int alignment) {
    // Free space is negative when the block is too large; centring then lets it stick out equally
    // on both sides.
    return alignment == 0 ? 0.0f : alignment == 1 ? free / 2 : free;
}

} // namespace

Vector2Int GridLayoutGroup::GridSize(int count) const {
    if (count <= 0) return {0, 0};
    const int fixed = std::max(constraintCount, 1);
    int columns = 1;
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        columns = fixed;
        break;
    case GridConstraint::FixedRowCount:
        // Cells still fill row by row, so fewer rows may result than were fixed: 5 children with 4
        // rows give 2 columns and 3 rows.
        columns = CeilDiv(count, fixed);
        break;
    case GridConstraint::Flexible: {
        const float width = RectOf(gameObject()).size().x - padding.left - padding.right;
        const float step = cellSize.x + spacing.x;
        // The last cell needs no spacing after it, hence the added spacing: width 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a
        // column that just fits.
        columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step)) : count;
        break;
    }
    }
    columns = std::clamp(columns, 1, count);
    return {columns, CeilDiv(count, columns)};
}

void GridLayoutGroup::Apply() {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf()) children.push_back(&RectOf(child->gameObject()));
    const Vector2Int grid = GridSize(static_cast<int>(children.size()));
    if (grid.x == 0) return;

    const Vector2 size = RectOf(gameObject()).size();
    const Vector2 block{grid.x * cellSize.x + (grid.x - 1) * spacing.x,
                        grid.y * cellSize.y + (grid.y - 1) * spacing.y};
    const float left = padding.left + AlignOffset(size.x - padding.left - padding.right - block.x,
                                                  static_cast<int>(childHorizontal));
    const float top = padding.top + AlignOffset(size.y - padding.top - padding.bottom - block.y,
                                                static_cast<int>(childVertical));
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const int column = static_cast<int>(i) % grid.x, row = static_cast<int>(i) / grid.x;
        const Vector2 pivot = child.pivot();
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(cellSize);
        // The anchored position places the pivot, not a corner: with no offset and a centred
        // pivot, the first 100 by 100 cell goes to (50, -50).
        child.SetAnchoredPosition({left + column * (cellSize.x + spacing.x) + pivot.x * cellSize.x,
                                   -(top + row * (cellSize.y + spacing.y)) - (1 - pivot.y) * cellSize.y});
    }
}

} // namespace engine::ui
