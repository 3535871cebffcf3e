// Places the active children of its node in a grid of equal cells, row by row from the top left:
// each child gets top-left anchors, the cell size and the position of its cell. The number of
// columns follows from the width (Flexible) or is fixed directly or through a fixed row count.
// The block of cells is aligned inside the padded rectangle.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup final : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Padding padding;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2; // columns or rows for the fixed constraints (at least 1)
    HorizontalAlignment childHorizontal = HorizontalAlignment::Left;
    VerticalAlignment childVertical = VerticalAlignment::Top;

    /// Columns (x) and rows (y) for count children in the current rectangle.
    Vector2Int GridSize(int count) const;
    /// Places the active children now (a canvas layout pass also does this every frame).
    void Apply();
};

} // namespace engine::ui
