/*
 * Checks the field in direct mode, where a passing disc changes the owner of cells at once instead
 * of leaving a trail to be closed later. The tests move the disc, apply the brush or ask for paths
 * on a 70 by 120 grid whose human half ends at row 59. They read the outcome from the owners, the
 * area counters, the logged splat calls and the published shares. Setup has already written to
 * those logs, so the checks allow for its entries.
 */
#include "FieldTestSupport.h"

using namespace fieldtest;

namespace {
// Compares colours exactly, so the result means "brushed cells" only while no other cell carries
// the same colour.
int CountPaintedBy(const FieldRig& rig, engine::Color color) {
    int n = 0;
    for (const engine::Color& c : rig.field->ColorBuffer())
        n += c == color;
    return n;
}
} // namespace

TEST(FieldDirectMode, GridAndBrushUseTheDirectSizes) {
    FieldRig rig(FieldOptions::GameArena(true));
    EXPECT_TRUE(rig.field->isDirectMode());
    EXPECT_EQ(rig.field->TextureWidth(), 70);
    EXPECT_EQ(rig.field->TextureHeight(), 120);
    // The 19 cells strictly between the two ends are x = 1 to 19; every fifth one from the first
    // gives 1, 6, 11 and 16.
    EXPECT_EQ(rig.field->brushSize(), 10);
    EXPECT_EQ(rig.field->HandleLine({0, 0}, {20, 0}, false),
              (std::vector<Coords>{{1, 0}, {6, 0}, {11, 0}, {16, 0}}));
}

TEST(FieldDirectMode, BrushPaintsCellsCloserThanItsRadiusAndCountsOnlyNewOwners) {
    struct Case {
        const char* name;
        int team;
        Coords center;
        int painted;   // cells under the brush
        int humanGain; // change of the human team's counter
    };
    // A cell is painted when dx * dx + dy * dy < 100. Around a corner that leaves 86 cells. A
    // whole disc has 305, and its centre row plus the nine rows below hold (305 + 19) / 2 = 162 of
    // them.
    const Case cases[] = {
        {"AI in the human corner", 1, {0, 0}, 86, -86},   // a quarter disc
        {"human in its own corner", 0, {69, 0}, 86, 0},   // nothing changes owner
        {"AI across the middle", 1, {30, 59}, 305, -162}, // rows 50..59 of it are human
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldRig rig(FieldOptions::GameArena(true));
        rig.field->CurrentDrawingPlayer = &rig.Player(c.team);
        const int before = rig.field->PlayerArea();
        const engine::Color otherColor{0.3f, 0.9f, 0.3f, 1};
        rig.Player(c.team).Team->ColorDetails.FloorColor = otherColor; // tells brushed cells apart
        rig.field->ApplyBrush(c.center);
        EXPECT_EQ(CountPaintedBy(rig, otherColor), c.painted);
        EXPECT_EQ(rig.field->PlayerArea() - before, c.humanGain);
        rig.ExpectCountersMatchGrid();
        // One share comes from setup and one from the brush, which publishes even when no cell
        // changes owner, as in the second case.
        EXPECT_EQ(rig.shares.size(), 2u);
        const auto& colors = rig.field->ColorBuffer();
        auto at = [&](int x, int y) { return colors[static_cast<std::size_t>(x + y * 70)]; };
        if (c.center == Coords{0, 0}) {
            EXPECT_EQ(at(9, 0), otherColor);
            EXPECT_EQ(at(7, 7), otherColor); // 98 < 100
            EXPECT_NE(at(10, 0), otherColor);
            EXPECT_NE(at(8, 6), otherColor); // exactly on the radius
        }
    }
}

TEST(FieldDirectMode, TheDiscBrushesEveryFifthCellAndKeepsBrushingWhereItRests) {
    FieldRig rig(FieldOptions::GameArena(true));
    GameField& f = *rig.field;
    rig.Release(1, {35, 49});
    const std::size_t addsBefore = rig.splats->Of("add").size();
    rig.disc.Position = f.GridToWorld({35, 32});
    f.UpdateDiscPos(rig.disc);
    // From row 49 down to row 32, cells 48..33 lie between; every fifth from the first is brushed.
    const auto adds = rig.splats->Of("add");
    std::vector<Coords> brushed;
    for (std::size_t i = addsBefore; i < adds.size(); ++i)
        brushed.push_back(adds[i].coords);
    EXPECT_EQ(brushed, (std::vector<Coords>{{35, 48}, {35, 43}, {35, 38}, {35, 33}}));
    // The handled cell is the last one brushed, in row 33, although the disc itself is already in
    // row 32.
    EXPECT_EQ(f.DiscPoint()->Coords, (Coords{35, 33}));
    EXPECT_EQ(rig.Owner({35, 40}), 1);
    rig.ExpectCountersMatchGrid();

    // Resting on its last handled cell, the disc brushes and splats it again each frame.
    rig.disc.Position = f.GridToWorld({35, 33});
    const int area = f.PlayerArea();
    const std::size_t shares = rig.shares.size();
    f.UpdateDiscPos(rig.disc);
    f.UpdateDiscPos(rig.disc);
    EXPECT_EQ(rig.splats->Of("add").size(), adds.size() + 2);
    EXPECT_EQ(rig.shares.size(), shares + 2);
    // The area stays put because the cells brushed again already belong to team 1, yet each update
    // still published a share.
    EXPECT_EQ(f.PlayerArea(), area);
}

TEST(FieldDirectMode, CatchesNeitherCloseNorFadeTrails) {
    FieldRig rig(FieldOptions::GameArena(true));
    rig.Release(0, {35, 20});
    rig.disc.Position = rig.field->GridToWorld({35, 80});
    rig.field->UpdateDiscPos(rig.disc);
    const int area = rig.field->PlayerArea();
    rig.Catch(0);
    EXPECT_EQ(rig.field->PlayerArea(), area);
    rig.Release(0, {35, 80});
    rig.Catch(1);
    EXPECT_TRUE(rig.splats->Of("fade").empty());
    EXPECT_EQ(rig.field->SplatOrder(), 1);
    EXPECT_FALSE(rig.field->IsDiscFlying());
}

TEST(FieldDirectMode, PathsAreSparseStraightLinesAndEveryCellIsUsable) {
    FieldRig rig(FieldOptions::GameArena(true));
    GameField& f = *rig.field;
    const engine::Vector3 a = f.GridToWorld({20, 30});
    EXPECT_EQ(f.FindPath(a, a, 0), std::vector<engine::Vector3>{a});
    EXPECT_TRUE(f.FindPath(a, f.GridToWorld({21, 31}), 0).empty());
    const auto path = f.FindPath(a, f.GridToWorld({20, 80}), 0);
    // Rows 31 to 79 lie between the ends, and every fifth from 31 makes ten points. The last is
    // row 76, so the target itself is not part of the path.
    ASSERT_EQ(path.size(), 10u);
    EXPECT_EQ(path[0], f.GridToWorld({20, 31}));
    EXPECT_EQ(path[9], f.GridToWorld({20, 76}));

    // Rival ground is no obstacle: any border-valid cell is acceptable.
    const engine::Vector3 onRival = f.GridToWorld({20, 90});
    EXPECT_EQ(f.GetClosestPoint(0, onRival), onRival);
    EXPECT_FLOAT_EQ(f.Cost(*f.GetCell({20, 59}), f.GetCell({20, 60}), 0), 1.0f);
    bool sawRival = false;
    // A single draw may land on own ground, so one hit on rival ground among 100 draws is enough.
    for (int i = 0; i < 100; ++i)
        sawRival |= f.IsOccupiedByTeam(f.GetRandomPositionFromMyPlace(0), 1);
    EXPECT_TRUE(sawRival);
}
