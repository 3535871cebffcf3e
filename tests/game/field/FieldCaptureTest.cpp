#include "FieldTestSupport.h"

#include "engine/Random.h"
#include "ui/PercentTextHandler.h"

using namespace fieldtest;

namespace {
enum class Closing { Chord, Catch, Wall };

// A loop over the AI's ground: up x = 2, along y = 13, down x = 7 to y = 10.
const std::vector<Coords> LoopOut = Path({{2, 8}, {2, 13}, {7, 13}, {7, 10}});

bool InPocket(Coords c) {
    return c.x >= 3 && c.x <= 6 && c.y >= 10 && c.y <= 12;
}
bool OnLoop(Coords c) {
    return (c.x == 2 && c.y >= 10 && c.y <= 13) || (c.y == 13 && c.x >= 2 && c.x <= 7) ||
           (c.x == 7 && c.y >= 10 && c.y <= 13);
}
} // namespace

TEST(FieldCapture, PocketOfALoopDependsOnHowTheTrailIsClosed) {
    struct Case {
        const char* name;
        Closing closing;
        bool aiStanding;
        int pocketOwner;
        int restOwner;
    };
    // Crossing back bounds the fill with the chord only: the pocket stays joined, through the
    // trail cells, to the rest of the AI's area and goes with it. A catch bounds it with the
    // whole trail, so the pocket is a region of its own; so does a wall hit, whose extension runs
    // from (7, 10) down over the human's ground to the grid edge.
    const Case cases[] = {
        {"chord", Closing::Chord, true, 1, 1},
        {"chord, no AI character", Closing::Chord, false, 0, 0},
        {"catch", Closing::Catch, true, 0, 1},
        {"wall", Closing::Wall, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldRig rig(FieldOptions::Unit(11, 20));
        rig.Stand(0, {4, 4});
        if (c.aiStanding) rig.Stand(1, {5, 17});
        rig.Release(0, {2, 7});
        rig.VisitAll(LoopOut);
        if (c.closing == Closing::Chord) {
            rig.VisitAll({{7, 9}, {7, 8}});
        } else if (c.closing == Closing::Wall) {
            rig.disc.Position = FieldRig::At({7, 10});
            rig.disc.DidHitBorder = true;
            rig.disc.BorderHitPoint = FieldRig::At({7, 9});
            rig.field->UpdateDiscPos(rig.disc);
        } else {
            rig.Stand(0, {7, 8});
            rig.Catch(0);
        }
        EXPECT_FALSE(rig.field->IsDiscDrawing());
        for (int y = 10; y < 20; ++y)
            for (int x = 0; x < 11; ++x) {
                const Coords cell{x, y};
                const int expected = OnLoop(cell) ? 0 : InPocket(cell) ? c.pocketOwner : c.restOwner;
                ASSERT_EQ(rig.Owner(cell), expected) << x << "," << y;
            }
        rig.ExpectCountersMatchGrid();
    }
}

TEST(FieldCapture, ACharacterShutInASmallPocketKeepsItAndTheRestIsTaken) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Stand(0, {5, 4});
    rig.Stand(1, {2, 17});
    rig.Release(0, {5, 4});
    rig.field->DrawLine(Path({{0, 15}, {4, 15}, {4, 19}}));
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool pocket = x <= 3 && y >= 16;
            ASSERT_EQ(rig.Owner({x, y}), pocket ? 1 : 0) << x << "," << y;
        }
    EXPECT_EQ(rig.field->EnemyArea(), 16);
    rig.ExpectCountersMatchGrid();
}

TEST(FieldCapture, OfTwoEquallyBigRegionsWithCharactersTheFirstFoundIsTaken) {
    // A wall of trail at x = 5 splits the AI's half into two regions of 49 free cells, each with a
    // character standing in it. The fill meets the left one first (Left before Right).
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Release(0, {5, 8});
    rig.Stand(1, {2, 15});
    rig.Stand(0, {8, 15});
    rig.field->DrawLine(Straight({5, 10}, {5, 19}));
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 11; ++x) {
            const Coords c{x, y};
            const int expected = (x <= 5 && !(c == Coords{2, 15})) ? 0 : 1; // standing cells are never filled
            ASSERT_EQ(rig.Owner(c), expected) << x << "," << y;
        }
    rig.ExpectCountersMatchGrid();
}

TEST(FieldCapture, ARivalCatchFadesTheOpenTrailAndRaisesTheNextThrowsSplats) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Stand(1, {5, 17});
    rig.Release(0, {5, 7});
    rig.VisitAll(Path({{5, 8}, {5, 13}, {6, 13}}));
    const std::vector<Coords> trail = rig.field->DrawnSplatPoints();
    ASSERT_EQ(trail.size(), 5u);
    const int playerArea = rig.field->PlayerArea();

    rig.Catch(1);
    std::vector<Coords> faded;
    for (const auto& call : rig.splats->Of("fade"))
        faded.push_back(call.coords);
    EXPECT_EQ(faded, trail);
    for (Coords c : trail)
        EXPECT_FALSE(rig.splats->HasSplat(c));
    EXPECT_EQ(rig.field->PlayerArea(), playerArea);
    EXPECT_EQ(rig.Owner({5, 11}), 1);
    EXPECT_FALSE(rig.field->IsDiscDrawing());
    EXPECT_FALSE(rig.field->IsDiscFlying());
    EXPECT_TRUE(rig.field->CurrentDrawnPoints().empty());
    EXPECT_EQ(rig.field->SplatOrder(), 1);
    EXPECT_EQ(rig.shares.size(), 1u);

    rig.Stand(0, {5, 3});
    rig.Release(1, {5, 12});
    rig.VisitAll(Straight({5, 11}, {5, 8}));
    const auto adds = rig.splats->Of("add");
    ASSERT_FALSE(adds.empty());
    EXPECT_EQ(adds.back().coords, (Coords{5, 8}));
    EXPECT_EQ(adds.back().order, 1);
    EXPECT_EQ(adds.back().color, AIFloor);
}

TEST(FieldCapture, CatchesThatCloseNothingChangeNothing) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    // Before any throw.
    rig.Catch(0);
    rig.Catch(1);
    EXPECT_EQ(rig.field->SplatOrder(), 0);
    // A throw over own ground caught by the thrower's team.
    rig.Stand(0, {5, 3});
    rig.Release(0, {5, 2});
    rig.VisitAll(Straight({5, 3}, {5, 6}));
    const std::size_t calls = rig.splats->calls.size();
    rig.Catch(0);
    EXPECT_FALSE(rig.field->IsDiscFlying());
    EXPECT_EQ(rig.splats->calls.size(), calls);
    EXPECT_EQ(rig.shares.size(), 1u);
    EXPECT_EQ(rig.field->PlayerArea(), 110);
}

TEST(FieldCapture, ACaptureThatChangesNoCellStillPublishesTheShare) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Release(0, {5, 2});
    rig.field->DrawLine(Straight({1, 5}, {6, 5}));
    ASSERT_EQ(rig.shares.size(), 2u);
    EXPECT_FLOAT_EQ(rig.shares[1], 0.5f);
    EXPECT_TRUE(PercentTextHandler::Requests().empty());
    EXPECT_FALSE(rig.field->GetCell({3, 5})->IsDrawn);
    EXPECT_TRUE(rig.field->CurrentDrawnPoints().empty());
    EXPECT_EQ(rig.field->PaintTexture()->version(), 3u); // capture and closing each upload
}

TEST(FieldCapture, ALineClosedWithNobodyDrawingTakesNothingAndLeavesNoMarks) {
    // The marks would otherwise bound the fill of every later capture.
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.field->DrawLine(Straight({0, 12}, {10, 12}));
    EXPECT_FALSE(rig.field->GetCell({4, 12})->IsDrawn);
    EXPECT_TRUE(rig.field->CurrentDrawnPoints().empty());
    EXPECT_EQ(rig.Owner({4, 12}), 1);
    EXPECT_EQ(rig.shares.size(), 1u);

    rig.Release(0, {5, 8});
    rig.field->DrawLine(Straight({0, 15}, {10, 15}));
    EXPECT_EQ(rig.Owner({4, 12}), 0); // no AI character: all below the line goes
    rig.ExpectCountersMatchGrid();
}

TEST(FieldCapture, CapturedRegionsLoseTheirSplatsAndTakeTheColour) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    rig.Stand(1, {2, 17});
    rig.Release(0, {8, 8});
    // Splats left inside the area to be captured, and one beside it.
    for (Coords c : {Coords{9, 14}, Coords{8, 19}, Coords{10, 10}, Coords{6, 15}})
        rig.splats->AddSplat(c, AIFloor, 0, false);
    rig.field->DrawLine(Straight({7, 10}, {7, 19}));
    for (Coords c : {Coords{9, 14}, Coords{8, 19}, Coords{10, 10}})
        EXPECT_FALSE(rig.splats->HasSplat(c));
    EXPECT_TRUE(rig.splats->HasSplat({6, 15}));
    // Only the cells that hold a splat are asked for.
    std::vector<Coords> removed;
    for (const auto& call : rig.splats->Of("remove"))
        removed.push_back(call.coords);
    EXPECT_EQ(removed, (std::vector<Coords>{{8, 19}, {9, 14}, {10, 10}}));
    const auto& colors = rig.field->ColorBuffer();
    rig.rt->Steps(40); // let any flash of the capture finish
    for (int y = 10; y < 20; ++y)
        for (int x = 7; x < 11; ++x) {
            EXPECT_EQ(colors[static_cast<std::size_t>(x + y * 11)], HumanFloor);
            EXPECT_EQ(rig.field->PaintTexture()->GetPixel32(x, y), engine::Color32::From(HumanFloor));
        }
    EXPECT_EQ(colors[static_cast<std::size_t>(6 + 15 * 11)], AIFloor);
}

TEST(FieldCapture, TheFillReachesCellsDepthFirstUpDownLeftRight) {
    // 5 x 6 cells, a line over the first AI row and no AI character: the region above is taken,
    // its cells in the order a recursive fill over Up, Down, Left, Right reaches them.
    FieldRig rig(FieldOptions::Unit(5, 6));
    rig.Release(0, {2, 1});
    // A splat on every cell to be taken shows the order in which the fill reaches them.
    for (int y = 4; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            rig.splats->AddSplat({x, y}, AIFloor, 0, false);
    rig.field->DrawLine(Straight({0, 3}, {4, 3}));
    std::vector<Coords> removed;
    for (const auto& call : rig.splats->Of("remove"))
        removed.push_back(call.coords);
    EXPECT_EQ(removed, (std::vector<Coords>{
                           {0, 4}, {0, 5}, {1, 5}, {1, 4}, {2, 4}, {2, 5}, {3, 5}, {3, 4}, {4, 4}, {4, 5}}));
    EXPECT_EQ(rig.field->PlayerArea(), 30);
}

TEST(FieldCapture, CapturesKeepTakingTheirRegionsThroughHundredsOfCapturesOnOneGrid) {
    // The fill's marks of one capture must not stop a later one, however many captures the grid
    // has seen. Each capture here takes the whole grid over from the other team.
    FieldRig rig(FieldOptions::Unit(5, 6));
    for (int capture = 0; capture < 600; ++capture) {
        const int team = capture % 2;
        const int row = team == 0 ? 5 : 0;
        rig.Release(team, {2, row});
        rig.field->DrawLine(Straight({0, row}, {4, row}));
        ASSERT_EQ(rig.CountOwned(team), 30) << "capture " << capture;
    }
    rig.ExpectCountersMatchGrid();
}

TEST(FieldCapture, BigGainsShowASignedPercentageInTheLosersColour) {
    // 220 cells: 11 cells are exactly 5 %, 10 cells are less. The trails below leave the
    // rival's area in one piece, so only their own cells change owner.
    struct Case {
        int team;
        std::vector<Coords> trail;
        bool shown;
        Coords center;
    };
    const Case cases[] = {
        {0, Straight({0, 12}, {9, 12}), false, {}},
        {0, Path({{0, 12}, {9, 12}, {9, 13}}), true, {4, 12}},
        {1, Path({{0, 7}, {9, 7}, {9, 6}}), true, {4, 6}},
        {1, Straight({0, 7}, {9, 7}), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trail.size());
        FieldRig rig(FieldOptions::Unit(11, 20));
        rig.Stand(0, {5, 2});
        rig.Stand(1, {5, 17});
        rig.Release(c.team, {5, c.team == 0 ? 3 : 16});
        rig.field->DrawLine(c.trail);
        const auto& shown = PercentTextHandler::Requests();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(shown[0].percent, c.team == 0 ? 0.05f : -0.05f);
        EXPECT_EQ(shown[0].color, c.team == 0 ? AIFloor : HumanFloor);
        EXPECT_EQ(shown[0].position, FieldRig::At(c.center));
    }
}

TEST(FieldCapture, RandomPlayKeepsTheCountersAndTheGridInStep) {
    // Throws by both teams along random walks, closed by crossings, walls and catches of either
    // team, checked after every step.
    FieldRig rig(FieldOptions::Unit(11, 20));
    engine::RandomSource rng(42);
    GameField& f = *rig.field;
    auto randomOwnCell = [&](int team) {
        for (;;) {
            const Coords c{rng.Range(0, 11), rng.Range(0, 20)};
            if (rig.Owner(c) == team) return c;
        }
    };
    for (int throwIndex = 0; throwIndex < 60; ++throwIndex) {
        if (rig.CountOwned(0) == 0 || rig.CountOwned(1) == 0) break; // the level would be over
        const int thrower = rng.Range(0, 2);
        rig.Stand(0, randomOwnCell(0));
        rig.Stand(1, randomOwnCell(1));
        rig.Release(thrower, randomOwnCell(thrower));
        const int steps = rng.Range(3, 40);
        for (int s = 0; s < steps; ++s) {
            const Coords at = f.DiscPoint()->Coords;
            const Coords options[] = {{at.x, at.y + 1}, {at.x, at.y - 1}, {at.x - 1, at.y}, {at.x + 1, at.y}};
            const Coords next = options[rng.Range(0, 4)];
            const Coords mirror{2 * next.x - at.x, 2 * next.y - at.y};
            if (!f.IsValid(mirror)) continue;
            if (rng.Range(0, 12) == 0) {
                rig.disc.DidHitBorder = true;
                rig.disc.BorderHitPoint = FieldRig::At({rng.Range(-1, 12), rng.Range(-1, 21)});
            }
            rig.Visit(next);
            ASSERT_NO_FATAL_FAILURE(rig.ExpectCountersMatchGrid());
            ASSERT_FLOAT_EQ(rig.shares.back(), f.PlayerArea() / 220.0f);
        }
        rig.Catch(rng.Range(0, 2));
        ASSERT_NO_FATAL_FAILURE(rig.ExpectCountersMatchGrid());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_FALSE(f.GetCell({x, y})->IsDrawn);
    }
    EXPECT_GT(rig.shares.size(), 10u);
}
