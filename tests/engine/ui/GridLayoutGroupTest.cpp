/*
 * Checks where a grid puts its children: each case builds a grid node with its cells, steps one
 * frame so that the canvas lays it out, then compares the grid size and the cells' world
 * rectangles with the table. The grid node is destroyed at the end of a case, so the next one
 * starts without it.
 */
#include "UiTestSupport.h"

#include "engine/Transform.h"
#include "engine/ui/GridLayoutGroup.h"

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

class GridLayoutGroupTest : public uitest::UiTest {};

TEST_F(GridLayoutGroupTest, ChildrenFillCellsRowByRowFromTheTopLeft) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        HorizontalAlignment alignment;
        int children;
        Vector2Int grid;
        std::vector<Vector2> cellCorners; // top-left corners in the 360 x 500 grid node, y down
    };
    // The 360 wide node less 10 of padding on both sides leaves 340, just enough for three
    // columns: 3 * 100 + 2 * 20. Neighbouring corners lie 120 apart, at 10, 130 and 250. One
    // centred column leaves 240 over, half of it on the left: 10 + 120 = 130.
    const Case cases[] = {
        {"flexible fits three columns",
         GridConstraint::Flexible,
         0,
         HorizontalAlignment::Left,
         4,
         {3, 2},
         {{10, 10}, {130, 10}, {250, 10}, {10, 130}}},
        {"two fixed columns",
         GridConstraint::FixedColumnCount,
         2,
         HorizontalAlignment::Left,
         3,
         {2, 2},
         {{10, 10}, {130, 10}, {10, 130}}},
        {"two fixed rows",
         GridConstraint::FixedRowCount,
         2,
         HorizontalAlignment::Left,
         3,
         {2, 2},
         {{10, 10}, {130, 10}, {10, 130}}},
        {"centred block",
         GridConstraint::FixedColumnCount,
         1,
         HorizontalAlignment::Center,
         2,
         {1, 2},
         {{130, 10}, {130, 130}}},
        {"a single child never makes more columns",
         GridConstraint::Flexible,
         0,
         HorizontalAlignment::Left,
         1,
         {1, 1},
         {{10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* gridNode = Node("grid", canvasObject, {{0, 1}, {0, 1}, {0, 1}, {360, 500}, {0, 0}});
        GridLayoutGroup* grid = gridNode->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {20, 20};
        grid->padding = {10, 10, 10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->childHorizontal = c.alignment;
        std::vector<GameObject*> cells;
        // Cells start as centred 10 x 10 boxes, so the expected corners and width can only come
        // from the grid.
        for (int i = 0; i < c.children; ++i)
            cells.push_back(Node("cell", gridNode, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {}}));
        GameObject* hidden = Node("hidden", gridNode);
        hidden->SetActive(false);

        rt->Step(); // the canvas lays out its grids every frame
        EXPECT_EQ(grid->GridSize(c.children), c.grid);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Rect r = RectOf(*cells[i]).worldRect();
            EXPECT_NEAR(r.x, c.cellCorners[i].x, 1e-3f) << "cell " << i;
            // World y runs upwards on the 1920 high screen; subtracting the top edge gives the
            // distance from the top.
            EXPECT_NEAR(1920 - r.yMax(), c.cellCorners[i].y, 1e-3f) << "cell " << i;
            EXPECT_NEAR(r.width, 100, 1e-3f);
        }
        Object::DestroyImmediate(gridNode);
    }
}

} // namespace
