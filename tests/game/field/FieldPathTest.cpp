/*
 * Checks how a field finds its way around: the queue, neighbour order and step cost behind
 * FindPath, then GetClosestPoint and GetRandomPositionFromMyPlace. The two searches are tested
 * both on small grids with answers worked out by hand and on seeded random ground, where they must
 * agree with a plainly written search. On the 11 by 20 unit floor cell (x, y) lies at world (x, 0,
 * y), and a new field gives rows 0 to 9 to team 0 (the human) and rows 10 to 19 to team 1 (the
 * AI). Both searches settle ties by the order in which cells are queued, so a changed neighbour
 * order breaks tests here even when the new answers are equally near.
 */
#include "FieldTestSupport.h"

#include "LiteralPathSearch.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/field/PriorityQueue.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>

using namespace fieldtest;
using baseline::LinearScanQueue;
using GameFieldInternal::PriorityQueue;

namespace {
Coords CellOf(const GameField& f, engine::Vector3 p) {
    return f.WorldToGrid(p);
}

// AI trail drawn over the human's ground; with the human standing elsewhere on it, only the
// trail's own cells change owner.
void GiveToAI(FieldRig& rig, const std::vector<Coords>& cells, Coords humanStands) {
    rig.Stand(0, humanStands);
    // Release makes the AI the drawing player. That has to come before DrawLine, which is given
    // only cells and no team.
    rig.Release(1, {5, 15});
    rig.field->DrawLine(cells);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with the
    // wrong ground.
    for (Coords c : cells)
        ASSERT_EQ(rig.Owner(c), 1);
}
} // namespace

TEST(FieldPath, QueueReturnsTheSmallestPriorityAndTheEarliestOfEqualOnes) {
    PriorityQueue<std::string> q;
    q.Enqueue("three", 3);
    q.Enqueue("first one", 1);
    q.Enqueue("second one", 1);
    EXPECT_EQ(q.Count(), 3);
    EXPECT_EQ(q.Dequeue(), "first one");
    EXPECT_EQ(q.Dequeue(), "second one");
    EXPECT_EQ(q.Dequeue(), "three");
    EXPECT_EQ(q.Count(), 0);
}

// Each value is the operation's own number, so two entries of equal priority can be told apart and
// a wrong order among ties shows up.
TEST(FieldPath, HeapQueueMatchesTheListScanOnMixedOperations) {
    engine::RandomSource rng(7);
    PriorityQueue<int> heap;
    LinearScanQueue<int> scan;
    for (int op = 0; op < 5000; ++op) {
        // Range leaves out its upper end, so about two operations in three add an entry and the
        // queues grow over the run. An empty queue forces an Enqueue, which keeps Dequeue from
        // being called with nothing to return.
        if (scan.Count() == 0 || rng.Range(0, 3) != 0) {
            // Many ties, negative priorities, and -0 beside 0.
            const int step = rng.Range(-3, 8);
            // Steps -3 to 7 give only eleven priorities, from -1.0 to 3.5. Step -3 becomes -0.0f
            // and step 0 becomes 0.0f; the two compare equal, so they must come out in the order
            // they went in.
            const float priority = step == -3 ? -0.0f : static_cast<float>(step) * 0.5f;
            heap.Enqueue(op, priority);
            scan.Enqueue(op, priority);
        } else {
            ASSERT_EQ(heap.Dequeue(), scan.Dequeue()) << "at operation " << op;
        }
        ASSERT_EQ(heap.Count(), scan.Count());
    }
}

TEST(FieldPath, SearchGivesThePathOfThePlainSearchOnRandomGround) {
    // The field's search works on flat arrays and skips repeated expansions; the plain search
    // follows the description step by step with maps, Neighbors and Cost. Blotchy ownership,
    // points on and off the floor, both teams.
    FieldRig rig(FieldOptions::GameArena());
    GameField& f = *rig.field;
    engine::RandomSource rng(2024);
    for (int trial = 0; trial < 40; ++trial) {
        for (int blot = 0; blot < 12; ++blot) {
            // Blots are clipped to 35 by 60 cells: x0 = 30 with a width of 11 ends at min(35, 41)
            // = 35. They pile up from trial to trial because the field is never reset, so later
            // trials search more broken ground.
            const int team = rng.Range(0, 2), x0 = rng.Range(0, 35), y0 = rng.Range(0, 60);
            const int x1 = std::min(35, x0 + rng.Range(1, 12)), y1 = std::min(60, y0 + rng.Range(1, 12));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    f.GetCell({x, y})->Occupation = team;
        }
        auto randomPoint = [&] {
            // The floor spans x from -3.5 to 3.5 and z from 0 to 12, so some points fall outside
            // it. The braces fix the order of the three draws from left to right, which keeps the
            // trials the same on each run.
            return engine::Vector3{rng.Range(-4.0f, 4.0f), rng.Range(0.0f, 1.0f), rng.Range(-1.0f, 13.0f)};
        };
        const engine::Vector3 start = randomPoint(), goal = randomPoint();
        const int team = rng.Range(0, 2);
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const auto path = f.FindPath(start, goal, team);
        // Checked first, because two searches that both returned nothing would also compare equal.
        ASSERT_FALSE(path.empty());
        ASSERT_EQ(path, baseline::LiteralAStarPath(f, start, goal, team));
    }
}

TEST(FieldPath, NeighboursComeInSideThenCornerPairs) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    GameField& f = *rig.field;
    const auto n = f.Neighbors(*f.GetCell({5, 5}));
    // Slots run up, up-left, down, up-right, left, down-left, right, down-right. Left-hand cells
    // come before their right-hand mirror images, and the tie in
    // ABarOfRivalCellsIsPassedOnTheSideQueuedFirst depends on that.
    const Coords expected[] = {{5, 6}, {4, 6}, {5, 4}, {6, 6}, {4, 5}, {4, 4}, {6, 5}, {6, 4}};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(n[i]->Coords, expected[i]) << i;
    // A neighbour outside the grid leaves a null in its slot and the others do not move up. At (0,
    // 0) only slots 0, 3 and 6 are filled, so callers must check each pointer.
    const auto corner = f.Neighbors(*f.GetCell({0, 0}));
    int present = 0;
    for (auto* c : corner)
        present += c != nullptr;
    EXPECT_EQ(present, 3);
    EXPECT_EQ(corner[0]->Coords, (Coords{0, 1}));
    EXPECT_EQ(corner[3]->Coords, (Coords{1, 1}));
    EXPECT_EQ(corner[6]->Coords, (Coords{1, 0}));
}

// ImpassableCost is a price and not a ban: a path to a goal on rival ground still has to cross
// such cells. Cell (0, 5) belongs to the human, so there the wall alone makes the step dear.
TEST(FieldPath, StepCostPenalisesRivalMissingAndWalledOffCells) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    GameField& f = *rig.field;
    const auto& from = *f.GetCell({5, 5});
    EXPECT_FLOAT_EQ(f.Cost(from, f.GetCell({5, 6}), 0), 1.0f);
    EXPECT_FLOAT_EQ(f.Cost(from, f.GetCell({6, 6}), 0), std::sqrt(2.0f));
    EXPECT_EQ(f.Cost(from, f.GetCell({5, 6}), 1), GameField::ImpassableCost);
    EXPECT_EQ(f.Cost(from, nullptr, 0), GameField::ImpassableCost);
    EXPECT_EQ(f.Cost(*f.GetCell({1, 5}), f.GetCell({0, 5}), 0), GameField::ImpassableCost); // by the wall
    // The estimate adds the side steps, 3 + 4 = 7, where the straight line would be 5.
    EXPECT_FLOAT_EQ(f.Heuristic(from, *f.GetCell({8, 1})), 7.0f);
}

// Both points fall in cell (5, 5). The single point returned is the caller's own, with its height
// of 0.8, and not the cell's centre.
TEST(FieldPath, SameCellGivesTheStartPointItself) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    const engine::Vector3 start{5.1f, 0.8f, 5.2f};
    const auto path = rig.field->FindPath(start, {4.9f, 0, 4.8f}, 0);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], start);
}

TEST(FieldPath, ABarOfRivalCellsIsPassedOnTheSideQueuedFirst) {
    // The bar (4..6, 6) is symmetric about x = 5; both ways round cost the same, and the search
    // keeps the way it found first, which turns left (x - 1 is queued before x + 1).
    FieldRig rig(FieldOptions::Unit(11, 20));
    // The human stands at (1, 2), away from the bar and from both ways round it.
    GiveToAI(rig, Straight({4, 6}, {6, 6}), {1, 2});
    GameField& f = *rig.field;
    const engine::Vector3 start = FieldRig::At({5, 4});
    const auto path = f.FindPath(start, FieldRig::At({5, 8}), 0);
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path.back(), FieldRig::At({5, 8}));
    bool wentLeft = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Coords c = CellOf(f, path[i]);
        EXPECT_TRUE(f.IsOccupiedByTeam(c, 0)) << c.x << "," << c.y;
        EXPECT_LE(std::abs(c.x - CellOf(f, path[i - 1]).x), 1);
        EXPECT_LE(std::abs(c.y - CellOf(f, path[i - 1]).y), 1);
        // Columns 4 to 6 are blocked in row 6, so going round on the left means reaching column 3.
        // The check on x <= 5 rules out the mirrored way through (7, 6).
        wentLeft |= c.x < 4;
        EXPECT_LE(c.x, 5);
    }
    EXPECT_TRUE(wentLeft);
    // Four diagonal steps, about 5.66 in all. Inner points are cell centres.
    const std::vector<engine::Vector3> expected{start, FieldRig::At({4, 5}), FieldRig::At({3, 6}),
                                                FieldRig::At({4, 7}), FieldRig::At({5, 8})};
    EXPECT_EQ(path, expected);
}

TEST(FieldPath, AGoalOnRivalGroundIsReachedOverOwnCellsAsFarAsPossible) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    GameField& f = *rig.field;
    const auto path = f.FindPath(FieldRig::At({2, 3}), FieldRig::At({8, 14}), 0);
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.back(), FieldRig::At({8, 14}));
    int rivalCells = 0;
    bool entered = false;
    // Point 0 is the start itself, so counting begins at 1. Once entered is set, each later point
    // must be rival too, which rules out a path that weaves in and out. A diagonal step still
    // moves up one row, so crossing rows 10 to 14 takes just one cell in each.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const bool rival = !f.IsOccupiedByTeam(path[i], 0);
        EXPECT_TRUE(rival || !entered) << "path left the rival's ground again at point " << i;
        entered |= rival;
        rivalCells += rival;
    }
    EXPECT_EQ(rivalCells, 5); // rows 10 to 14, the fewest possible
}

TEST(FieldPath, PointsOffTheFloorAreTakenAtTheNearestEdgeCell) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    // x = -6 is taken as cell (0, 3), next to the wall. The path still begins at the point given,
    // and its next point is already clear of the wall at (1, 3).
    const engine::Vector3 start{-6, 0, 3};
    const auto path = rig.field->FindPath(start, {5, 0, 3}, 0);
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path[1], FieldRig::At({1, 3}));
    EXPECT_EQ(path.back(), FieldRig::At({5, 3}));
}

// The height and the offset within the cell survive, since the point is not moved to the cell's
// centre when its cell will do.
TEST(FieldClosestPoint, AnAcceptablePointIsReturnedUnchanged) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    const engine::Vector3 p{5.2f, 0.7f, 4.1f};
    EXPECT_EQ(rig.field->GetClosestPoint(0, p), p);
    const engine::Vector3 q{7.0f, 1.5f, 14.0f};
    EXPECT_EQ(rig.field->GetClosestPoint(1, q), q);
}

TEST(FieldClosestPoint, RingsGrowBySideStepsAndTiesGoToQueueOrder) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    GiveToAI(rig, Straight({5, 0}, {5, 8}), {2, 5}); // a rival column into the human's half
    GameField& f = *rig.field;
    struct Case {
        engine::Vector3 target;
        Coords expected;
    };
    // Distance is counted in side steps. From (5, -2) the cell (5, 2) would be 4 steps away, but
    // the rival column took it, so (4, 2) wins at 1 + 4 = 5. That (4, 1), at 4 steps, is passed
    // over shows that the lowest rows are not acceptable although the human owns them.
    const Case cases[] = {
        {{5, 0, 5}, {4, 5}},     // left and right tie; Left is queued before Right
        {{5, 0, 8}, {5, 9}},     // up, left and right tie; Up comes first
        {{-0.4f, 0, 5}, {1, 5}}, // just off the floor, beside the wall
        {{5, 0, -2}, {4, 2}},    // below the floor: (5, 2) is rival now
        {{8, 0, 13}, {8, 9}},    // on the rival's half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.z);
        EXPECT_EQ(f.GetClosestPoint(0, c.target), FieldRig::At(c.expected));
    }
}

TEST(FieldClosestPoint, AnswerIsAnAcceptableCellAtTheFewestSideSteps) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    GiveToAI(rig, Path({{3, 2}, {3, 7}, {8, 7}}), {1, 1});
    GameField& f = *rig.field;
    for (int team = 0; team < 2; ++team)
        for (int y = -3; y < 23; ++y)
            for (int x = -3; x < 14; ++x) {
                // The expected distance comes from trying every cell of the grid, for targets up
                // to three cells outside it. Only the distance is compared, because several cells
                // may tie. The targets stay within the search's reach: from (-3, 22) to (1, 9) is
                // 4 + 13 = 17 steps, and 18 are searched.
                int best = std::numeric_limits<int>::max();
                for (int cy = 0; cy < 20; ++cy)
                    for (int cx = 0; cx < 11; ++cx)
                        if (f.IsAcceptable({cx, cy}, team))
                            best = std::min(best, std::abs(cx - x) + std::abs(cy - y));
                const Coords got = f.WorldToGrid(f.GetClosestPoint(team, FieldRig::At({x, y})));
                ASSERT_TRUE(f.IsAcceptable(got, team)) << x << "," << y;
                ASSERT_EQ(std::abs(got.x - x) + std::abs(got.y - y), best) << x << "," << y;
            }
}

TEST(FieldClosestPoint, SearchStopsAfterHeightMinusOneRings) {
    // H = 20: side-step distances up to 18 are searched. From (-k, 5) the nearest acceptable
    // human cell is (1, 5), k + 1 steps away.
    FieldRig rig(FieldOptions::Unit(11, 20));
    engine::LogCapture log;
    // From (-17, 5) the cell (1, 5) is 18 steps away and is found in the last ring. One unit
    // further out it is 19 away: the target comes back unchanged, height included, and an error is
    // logged.
    EXPECT_EQ(rig.field->GetClosestPoint(0, {-17, 0, 5}), FieldRig::At({1, 5}));
    EXPECT_FALSE(log.Contains("This shouldn't happen..."));
    const engine::Vector3 far{-18, 0.25f, 5};
    EXPECT_EQ(rig.field->GetClosestPoint(0, far), far);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "This shouldn't happen..."));
}

// The nearest acceptable point by a search written plainly: fresh queues and a set of the
// coordinates seen on every call.
engine::Vector3 PlainClosestPoint(const GameField& f, int id, engine::Vector3 target) {
    const Coords c = f.WorldToGrid(target);
    if (f.IsAcceptable(c, id)) return target;
    std::vector<Coords> current{c}, next;
    std::set<std::pair<int, int>> seen;
    // Ring 1 looks again at the starting cell, so ring r covers distance r - 1 and the last one
    // covers height - 2, which is 18 for 20 rows.
    for (int ring = 1; ring < f.GridHeight(); ++ring) {
        for (Coords p : current) {
            if (f.IsAcceptable(p, id)) return f.GridToWorld(p);
            // Up, down, left, right: this order settles ties and must match the field's own. Cells
            // outside the grid are queued too, which is how a search that starts off the floor
            // walks onto it.
            for (Coords d : {Coords{0, 1}, Coords{0, -1}, Coords{-1, 0}, Coords{1, 0}})
                if (seen.insert({p.x + d.x, p.y + d.y}).second) next.push_back(p + d);
        }
        current = std::move(next);
        // A moved-from vector has no guaranteed contents, so next is emptied before the following
        // ring fills it.
        next = {};
    }
    return target;
}

// Random owners on grids of several sizes, many searches on each, targets
// on and off the floor: the search that keeps its buffers between calls answers as the plain one.
TEST(FieldClosestPoint, KeptBuffersGiveThePlainSearchsAnswersOnRandomGrounds) {
    engine::RandomSource rng(17);
    // With 3 rows the search reaches only one step, so many targets on the 4 by 3 grid come back
    // unchanged. Returning to 11 by 20 at the end would expose anything carried over from one
    // field to another.
    for (Coords size : {Coords{11, 20}, Coords{4, 3}, Coords{23, 9}, Coords{11, 20}}) {
        FieldRig rig(FieldOptions::Unit(size.x, size.y));
        engine::LogCapture log; // searches that find nothing log an error
        GameField& f = *rig.field;
        for (int round = 0; round < 6; ++round) {
            // A share of 0 leaves the rival without a cell, so searches for team 1 must fail in
            // that round.
            const int rivalShare = rng.Range(0, 100);
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    f.GetCell({x, y})->Occupation = rng.Range(0, 100) < rivalShare ? 1 : 0;
            for (int i = 0; i < 200; ++i) {
                const engine::Vector3 target{rng.Range(-8.0f, size.x + 8.0f), rng.Range(0.0f, 1.0f),
                                             rng.Range(-8.0f, size.y + 8.0f)};
                const int team = rng.Range(0, 2);
                ASSERT_EQ(f.GetClosestPoint(team, target), PlainClosestPoint(f, team, target))
                    << size.x << "x" << size.y << " round " << round << " target " << target.x << ","
                    << target.z;
            }
        }
    }
}

TEST(FieldRandomPosition, PicksOwnCellsIncludingThoseByTheWallsReproducibly) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    GameField& f = *rig.field;
    engine::Random::InitState(99);
    std::vector<engine::Vector3> first;
    bool byWall = false;
    for (int i = 0; i < 300; ++i) {
        const engine::Vector3 p = f.GetRandomPositionFromMyPlace(1);
        EXPECT_TRUE(f.IsOccupiedByTeam(p, 1));
        EXPECT_EQ(p.y, 0.0f);
        // Unlike GetClosestPoint, the random pick may land beside a wall. Columns 0 and 10 hold 20
        // of the AI's 110 cells, so 300 draws from a fixed seed are ample to meet one.
        byWall |= !f.IsBorderValid(f.WorldToGrid(p));
        first.push_back(p);
    }
    EXPECT_TRUE(byWall);
    engine::Random::InitState(99);
    for (const engine::Vector3& p : first)
        ASSERT_EQ(f.GetRandomPositionFromMyPlace(1), p);
}

// The pick is the drawn index into the team's cells listed column by column (x, then y), as a
// plain list of the candidates gives it, in either mode.
TEST(FieldRandomPosition, PicksTheDrawnIndexOfTheCandidatesColumnByColumn) {
    for (bool direct : {false, true}) {
        FieldOptions options = FieldOptions::Unit(9, 14);
        // The mode must be set before the rig is built, because its constructor passes it to the
        // remote config ahead of InitField.
        options.directMode = direct;
        FieldRig rig(options);
        GameField& f = *rig.field;
        engine::RandomSource rng(3);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 9; ++x)
                f.GetCell({x, y})->Occupation = rng.Range(0, 3) == 0 ? 1 : 0;
        for (int team = 0; team < 2; ++team) {
            std::vector<Coords> candidates;
            // In direct mode every cell is a candidate whatever its owner. With 14 rows to a
            // column, index 15 is then cell (1, 1).
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 14; ++y)
                    if (direct || f.GetCell({x, y})->Occupation == team) candidates.push_back({x, y});
            engine::Random::InitState(41);
            std::vector<engine::Vector3> got;
            for (int i = 0; i < 100; ++i)
                got.push_back(f.GetRandomPositionFromMyPlace(team));
            // Seeding again replays the same numbers. The comparison holds only while each pick
            // makes exactly one draw over the candidate count, so an extra draw in the field would
            // shift all later picks.
            engine::Random::InitState(41);
            for (int i = 0; i < 100; ++i) {
                const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
                ASSERT_EQ(got[static_cast<std::size_t>(i)],
                          f.GridToWorld(candidates[static_cast<std::size_t>(pick)]))
                    << (direct ? "direct" : "regular") << " team " << team << " draw " << i;
            }
        }
    }
}
