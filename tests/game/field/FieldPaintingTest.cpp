/*
 * Follows a throw in the normal mode, from the line of cells between two disc positions to the
 * closing of a trail. The early tests pin down that line and the marks of standing characters. The
 * later ones release a disc, let it visit cells, and check that rival ground opens a trail, that
 * owners stay as they were until it closes, and that a wall hit or a crossing back closes it.
 * Splat calls and shares are counted from the state setup leaves behind. The last test covers
 * copying painted cells to the texture.
 */
#include "FieldTestSupport.h"

using namespace fieldtest;

namespace {
using Line = std::vector<Coords>;
}

TEST(FieldPainting, HandleLineCases) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    struct Case {
        Coords from, to;
        bool allTheWay;
        Line expected;
    };
    // Without allTheWay the result holds only the cells strictly between the ends, so neighbours
    // give nothing, though equal ends give the cell itself. With it, the line starts one step
    // after the first point and runs on past the second until the next step would leave the grid.
    const Case cases[] = {
        {{2, 2}, {2, 2}, false, {{2, 2}}},
        {{2, 2}, {3, 3}, false, {}},
        {{2, 2}, {4, 2}, false, {{3, 2}}},
        {{0, 0}, {4, 2}, false, {{1, 0}, {2, 1}, {3, 2}}}, // 1.5 -> 2 and 0.5 -> 0: halves to even
        {{4, 2}, {0, 0}, false, {{3, 2}, {2, 1}, {1, 0}}},
        {{5, 5}, {7, 7}, true, {{6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}}, // ends at the last inside cell
        {{3, 3}, {4, 3}, true, {{4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}}},
        {{6, 6}, {6, 6}, true, {{6, 6}}},
        {{10, 5}, {12, 5}, true, {}}, // the first step already leaves the grid
        {{1, 17}, {2, 19}, true, {{2, 18}, {2, 19}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        EXPECT_EQ(rig.field->HandleLine(c.from, c.to, c.allTheWay), c.expected);
    }
}

TEST(FieldPainting, HandleLineAccumulatesTheStepInSinglePrecision) {
    // Nine additions of 1/6 in single precision give 1.4999999, which rounds to 1; the exact value
    // 1.5 would round to 2.
    FieldRig rig(FieldOptions::Unit(20, 20));
    const Line line = rig.field->HandleLine({0, 0}, {12, 2}, false);
    ASSERT_EQ(line.size(), 11u);
    // Index 8 is the ninth cell, x = 9, where the running y lies right beside the half. Changing
    // how y is summed, or its precision, can move this cell to row 2.
    EXPECT_EQ(line[8], (Coords{9, 1}));
    EXPECT_EQ(line.front(), (Coords{1, 0}));
    EXPECT_EQ(line.back(), (Coords{11, 2}));
}

TEST(FieldPainting, StandingCellFollowsEachSideAndIsClampedToTheGrid) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    GameField& f = *rig.field;
    f.UpdatePlayerPos({3.2f, 0, 4.4f});
    ASSERT_NE(f.PlayerPoint(), nullptr);
    EXPECT_EQ(f.PlayerPoint()->Coords, (Coords{3, 4}));
    EXPECT_TRUE(f.GetCell({3, 4})->IsPlayerStanding);
    // Both coordinates are outside the grid and clamp to (0, 19). The cell left behind must lose
    // its mark, because captures look at where characters stand.
    f.UpdatePlayerPos({-4.0f, 0, 30.0f});
    EXPECT_FALSE(f.GetCell({3, 4})->IsPlayerStanding);
    EXPECT_TRUE(f.GetCell({0, 19})->IsPlayerStanding);
    f.UpdateEnemyPos({7, 0, 15});
    EXPECT_TRUE(f.GetCell({7, 15})->IsPlayerStanding);
    // Each side tracks its own cell, so moving the enemy must not clear the player's mark.
    EXPECT_TRUE(f.GetCell({0, 19})->IsPlayerStanding);
}

TEST(FieldPainting, AThrowOverOwnGroundPaintsNothing) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    // Setup already placed splats along the middle, so the count is compared with this value and
    // not with zero.
    const std::size_t callsAfterInit = rig.splats->calls.size();
    rig.Release(0, {5, 2});
    rig.VisitAll(Straight({5, 3}, {5, 8}));
    EXPECT_FALSE(rig.field->IsDiscDrawing());
    EXPECT_TRUE(rig.field->CurrentDrawnPoints().empty());
    EXPECT_EQ(rig.splats->calls.size(), callsAfterInit);
    EXPECT_EQ(rig.field->DiscPoint()->Coords, (Coords{5, 8}));
}

TEST(FieldPainting, EnteringRivalGroundStartsATrailOfSplats) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Release(0, {5, 7});
    rig.VisitAll(Straight({5, 8}, {5, 12}));
    GameField& f = *rig.field;
    EXPECT_TRUE(f.IsDiscDrawing());
    // FromPixel is the last own cell before the trail, in row 9; the trail itself begins with the
    // first rival cell, in row 10.
    EXPECT_EQ(f.FromPixel(), (Coords{5, 9}));
    EXPECT_EQ(f.DrawnSplatPoints(), Straight({5, 10}, {5, 12}));
    ASSERT_EQ(f.CurrentDrawnPoints().size(), 3u);
    EXPECT_EQ(f.CurrentDrawnPoints()[0]->Coords, (Coords{5, 10}));
    const auto adds = rig.splats->Of("add");
    ASSERT_GE(adds.size(), 3u);
    // Only the last three calls belong to this throw; those before them come from setup, whose
    // splats do not splash.
    for (std::size_t i = adds.size() - 3; i < adds.size(); ++i) {
        EXPECT_EQ(adds[i].color, HumanFloor);
        EXPECT_EQ(adds[i].order, 0);
        EXPECT_TRUE(adds[i].willSplash);
    }
    EXPECT_EQ(rig.Owner({5, 11}), 1); // nothing changes owner while the trail is open
}

TEST(FieldPainting, ADiscRestingOnItsHandledCellHandlesNothing) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Release(0, {5, 7});
    rig.VisitAll(Straight({5, 8}, {5, 12}));
    const std::size_t calls = rig.splats->calls.size();
    const std::size_t drawn = rig.field->CurrentDrawnPoints().size();
    rig.disc.Position = FieldRig::At({5, 12});
    // HandleLine returns the cell itself when both ends are equal, yet here it must not be handled
    // again, or (5, 12) would enter the trail twice. Direct mode does the opposite and brushes a
    // resting disc's cell on every update.
    rig.field->UpdateDiscPos(rig.disc);
    rig.field->UpdateDiscPos(rig.disc);
    EXPECT_EQ(rig.splats->calls.size(), calls);
    EXPECT_EQ(rig.field->CurrentDrawnPoints().size(), drawn);
}

TEST(FieldPainting, AWallHitWhileNotDrawingOnlyClearsTheFlag) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Release(0, {5, 4});
    rig.VisitAll(Straight({6, 4}, {9, 4}));
    const std::size_t calls = rig.splats->calls.size();
    rig.disc.DidHitBorder = true;
    rig.disc.BorderHitPoint = {10.4f, 0, 4};
    rig.disc.Position = FieldRig::At({10, 4});
    rig.field->UpdateDiscPos(rig.disc);
    // The flag has to be used up even with no trail to close, otherwise the same hit would still
    // be pending at the next update.
    EXPECT_FALSE(rig.disc.DidHitBorder);
    EXPECT_EQ(rig.splats->calls.size(), calls);
    EXPECT_EQ(rig.shares.size(), 1u);
    rig.ExpectCountersMatchGrid();
}

TEST(FieldPainting, AWallHitClosesTheTrailThroughTheHitPointToTheGridEdge) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Stand(0, {5, 4});
    rig.Stand(1, {5, 17});
    rig.Release(0, {2, 7});
    rig.VisitAll(Path({{2, 8}, {2, 12}, {8, 12}}));
    ASSERT_TRUE(rig.field->IsDiscDrawing());

    rig.disc.Position = FieldRig::At({9, 12});
    rig.disc.DidHitBorder = true;
    // The hit point rounds to column 10, which is the grid's last, so the trail grows by (9, 12)
    // and (10, 12) and cuts off the pocket in rows 10 and 11.
    rig.disc.BorderHitPoint = {10.3f, 0, 12};
    rig.field->UpdateDiscPos(rig.disc);

    GameField& f = *rig.field;
    EXPECT_FALSE(f.IsDiscDrawing());
    EXPECT_FALSE(rig.disc.DidHitBorder);
    // The extension to the edge does not move the handled cell, which stays where the disc is, so
    // the next trail starts from (9, 12) and not from (10, 12).
    EXPECT_EQ(f.DiscPoint()->Coords, (Coords{9, 12}));
    // The trail, the disc's cell and the cells on to the grid edge, and the pocket they close
    // against the right edge, are the human team's; the AI keeps the rest.
    for (Coords c : Path({{2, 10}, {2, 12}, {10, 12}}))
        EXPECT_EQ(rig.Owner(c), 0) << c.x << "," << c.y;
    for (int y = 10; y <= 11; ++y)
        for (int x = 3; x <= 10; ++x)
            EXPECT_EQ(rig.Owner({x, y}), 0) << x << "," << y;
    EXPECT_EQ(rig.Owner({1, 11}), 1);
    EXPECT_EQ(rig.Owner({5, 13}), 1);
    // To the starting 110 come 3 cells of column 2, 8 cells of row 12 from x = 3 to 10, and the
    // pocket of 2 rows by 8 columns, 137 in all. The outer region stays with the AI because its
    // character stands there at (5, 17).
    EXPECT_EQ(f.PlayerArea(), 110 + 3 + 8 + 16);
    rig.ExpectCountersMatchGrid();
    for (Coords c : {Coords{9, 12}, Coords{10, 12}})
        EXPECT_TRUE(rig.splats->HasSplat(c));
    EXPECT_TRUE(f.CurrentDrawnPoints().empty());
    EXPECT_TRUE(f.DrawnSplatPoints().empty());

    // The disc flies on over rival cells: the next handled cell starts a new trail at once.
    rig.Visit({9, 13});
    EXPECT_TRUE(f.IsDiscDrawing());
    EXPECT_EQ(f.FromPixel(), (Coords{9, 12}));
}

TEST(FieldPainting, CrossingBackClosesTheTrailWithTheChord) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Stand(0, {5, 4});
    rig.Stand(1, {5, 17});
    rig.Release(0, {5, 7});
    rig.VisitAll(Path({{5, 8}, {5, 12}, {7, 12}, {7, 8}}));
    GameField& f = *rig.field;
    EXPECT_FALSE(f.IsDiscDrawing());
    for (Coords c : Path({{5, 10}, {5, 12}, {7, 12}, {7, 10}}))
        EXPECT_EQ(rig.Owner(c), 0);
    EXPECT_EQ(rig.Owner({6, 10}), 1); // the pocket stays joined to the AI's area
    // The trail has three cells in each of columns 5 and 7 plus (6, 12) between them, which makes
    // seven; (6, 10) and (6, 11) are not gained.
    EXPECT_EQ(f.PlayerArea(), 110 + 7);
    rig.ExpectCountersMatchGrid();
    // This covers (7, 9) as well: the crossing cell is listed for the next trail, as checked
    // below, but carries no drawn mark.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_FALSE(f.GetCell({x, y})->IsDrawn);
    // The crossing cell opens the lists of the next trail of this throw.
    ASSERT_EQ(f.CurrentDrawnPoints().size(), 1u);
    EXPECT_EQ(f.CurrentDrawnPoints()[0]->Coords, (Coords{7, 9}));
    EXPECT_EQ(f.DrawnSplatPoints(), (Line{{7, 9}}));
    EXPECT_EQ(rig.shares.size(), 2u);
}

TEST(FieldPainting, EachUploadShowsTheCellsPaintedSinceTheLastThroughHundredsOfUploads) {
    // An upload forgets the cells it wrote; however many uploads came before, a cell painted
    // again must be written again.
    FieldRig rig(FieldOptions::Unit(5, 6));
    GameField& f = *rig.field;
    for (int upload = 0; upload < 600; ++upload) {
        // As 5 and 6 share no factor, 30 uploads visit each of the 30 cells once. The colour
        // switches after every such round, so from the second round on each paint differs from
        // what the texture shows, and a skipped write fails the check.
        const Coords cell{upload % 5, upload % 6};
        const engine::Color color = (upload / 30) % 2 ? HumanFloor : AIFloor;
        f.PaintPoint(cell, color);
        f.UpdateTexture();
        ASSERT_EQ(f.PaintTexture()->GetPixel32(cell.x, cell.y), engine::Color32::From(color))
            << "upload " << upload;
    }
}
