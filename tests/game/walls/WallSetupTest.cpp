// Building the arena frame: borders, corner and wall placement, neighbours, the colliders the disc
// bounces off, the floor, the wall look, and the start positions the stadium reads.
#include "WallTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/WallColliderHandler.h"

#include <cmath>

using namespace walltest;

namespace {

// Builds arenas of several sizes and places through WallTest::Build, which creates the wall
// handler and runs Init, and compares the result with figures worked out from width, height and
// handler position. The segments are reached by their fixed order in Walls(), corners first, then
// left, right, near and far; a change in that order breaks the accessors the tests share. Saved
// user data steers the wall look and the enemy places, so those tests set the level or tutorial
// state before they build. Parameter tables supply the cases, and their names become the test
// names.
struct ArenaCase {
    const char* name;
    int width;
    int height;
    Vector3 handlerPosition;
};

// The z range starts at the handler's y coordinate, not its z coordinate.
const ArenaCase kArenaCases[] = {
    {"gameArenaAtTheOrigin", 7, 12, {0, 0, 0}},
    {"smallArenaMoved", 5, 9, {2, 3, 40}},
};

// GoogleTest finds this overload by argument lookup and prints the case by its name in failure
// messages, not as raw bytes.
void PrintTo(const ArenaCase& c, std::ostream* os) {
    *os << c.name;
}

class ArenaLayout : public WallTest, public ::testing::WithParamInterface<ArenaCase> {
protected:
    // Builds the arena before each test body, so the bodies of this suite must not call Build
    // again and find the handler ready.
    void SetUp() override {
        ArenaSettings s;
        s.arenaWidth = GetParam().width;
        s.arenaHeight = GetParam().height;
        s.handlerPosition = GetParam().handlerPosition;
        Build(s);
    }
};

TEST_P(ArenaLayout, BordersCornersWallsAndFloorFollowTheHandler) {
    const ArenaCase& c = GetParam();
    // Converted to float before halving: a width of 7 must give 3.5 on each side, where integer
    // division would give 3.
    const auto w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const Vector3 p = c.handlerPosition;
    EXPECT_FLOAT_EQ(handler->LeftBorder(), p.x - w / 2);
    EXPECT_FLOAT_EQ(handler->RightBorder(), p.x + w / 2);
    EXPECT_FLOAT_EQ(handler->BottomBorder(), p.y);
    // For the moved arena, y = 3 and height 9 give a z range from 3 to 12 with its centre at 7.5;
    // the handler's z of 40 appears nowhere.
    EXPECT_FLOAT_EQ(handler->TopBorder(), p.y + h);
    EXPECT_FLOAT_EQ(handler->CenterX(), p.x);
    EXPECT_FLOAT_EQ(handler->CenterZ(), p.y + h / 2);
    EXPECT_FLOAT_EQ(handler->CornerWidth(), settings.cornerSize);
    EXPECT_FLOAT_EQ(handler->CornerHeight(), settings.cornerSize);

    // The accessors below index Walls() by fixed places, so a short list has to stop the test
    // here.
    ASSERT_EQ(handler->Walls().size(), 8u);
    ASSERT_EQ(handler->Corners().size(), 4u);
    const float left = p.x - w / 2, right = p.x + w / 2, bottom = p.y, top = p.y + h;
    // Edge walls stand this far inside the border lines, while corners sit exactly where two
    // borders cross.
    const float inset = StadiumWallHandler::borderWidth;
    struct Expected {
        WallHandler* segment;
        Vector3 position; // y: the copy keeps its own height under the handler
        float turn;       // Euler y
        WallOrientation side;
        std::vector<WallHandler*> neighbours;
    };
    // Listed in the order of Walls(), so the first four rows can also be compared with Corners().
    // Corners have no neighbours; an edge wall names the two corners at its ends, in the order the
    // handler stores them.
    const Expected expected[] = {
        {BottomLeft(), {left, p.y, bottom}, 90, WallOrientation::Down, {}},
        {BottomRight(), {right, p.y, bottom}, 0, WallOrientation::Down, {}},
        {TopLeft(), {left, p.y, top}, 180, WallOrientation::Up, {}},
        {TopRight(), {right, p.y, top}, -90, WallOrientation::Up, {}},
        {LeftWall(), {left + inset, p.y, p.y + h / 2}, 90, WallOrientation::Left, {TopLeft(), BottomLeft()}},
        {RightWall(),
         {right - inset, p.y, p.y + h / 2},
         90,
         WallOrientation::Right,
         {TopRight(), BottomRight()}},
        {NearWall(), {p.x, p.y, bottom + inset}, 0, WallOrientation::Down, {BottomLeft(), BottomRight()}},
        {FarWall(), {p.x, p.y, top - inset}, 180, WallOrientation::Up, {TopLeft(), TopRight()}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE("segment " + std::to_string(i));
        if (i < 4) {
            EXPECT_EQ(handler->Corners()[i], e.segment);
        }
        EXPECT_TRUE(Near(e.segment->transform().position(), e.position));
        // With a pitch of -90 degrees many Euler triples describe the same rotation, so the
        // direction of the segment's x axis is compared instead of its angles.
        const engine::Quaternion turn = engine::Quaternion::Euler(-90, e.turn, 0);
        const Vector3 along = e.segment->transform().rotation() * Vector3{1, 0, 0};
        EXPECT_TRUE(Near(along, turn * Vector3{1, 0, 0}));
        EXPECT_EQ(e.segment->Orientation(), e.side);
        // Asserted so that the loop below cannot index past a shorter list.
        ASSERT_EQ(e.segment->Neighbours().size(), e.neighbours.size());
        for (std::size_t n = 0; n < e.neighbours.size(); ++n)
            EXPECT_EQ(e.segment->Neighbours()[n].get(), e.neighbours[n]);
    }

    // The floor stays at y 0 even when the handler is raised to 3. Its scale falls short of the
    // arena by half a corner size in both directions, with the arena's height on the second axis.
    engine::Transform& floor = handler->arenaFloor->transform();
    EXPECT_TRUE(Near(floor.position(), {p.x, 0, p.y + h / 2}));
    EXPECT_TRUE(
        Near(floor.localScale(), {w - 0.5f * settings.cornerSize, h - 0.5f * settings.cornerSize, 1}));
}

// Sweeping a disc-sized sphere from the middle of the floor (at the walls' height) outwards finds
// the inner faces wallThickness inside the borders, on the "Wall" layer, each naming its segment.
TEST_P(ArenaLayout, TheWallCollidersCloseTheFloorAndNameTheirSegments) {
    const ArenaCase& c = GetParam();
    const auto w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const Vector3 centre{handler->CenterX(), c.handlerPosition.y + 0.5f, handler->CenterZ()};
    const float r = 0.25f;
    // A sphere cast reports how far the centre travels, so both wall thickness and radius come off
    // the half width: for width 7 that is 3.5 - t - 0.25.
    const float t = settings.wallThickness;
    // Limits the sweep to the wall layer, so a wall collider placed on another layer would be
    // missed and fail the test.
    const int wallMask = engine::LayerMask::GetMask("Wall");
    struct Ray {
        Vector3 direction;
        float distance;
        WallHandler* segment;
    };
    const Ray rays[] = {
        {{1, 0, 0}, w / 2 - t - r, RightWall()},
        {{-1, 0, 0}, w / 2 - t - r, LeftWall()},
        {{0, 0, 1}, h / 2 - t - r, FarWall()},
        {{0, 0, -1}, h / 2 - t - r, NearWall()},
    };
    for (const Ray& ray : rays) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::SphereCast(centre, r, ray.direction, hit, 100, wallMask));
        EXPECT_NEAR(hit.distance, ray.distance, 1e-3f);
        auto* link = hit.collider->GetComponent<WallColliderHandler>();
        // The link is what leads from a hit collider back to its segment, and it is dereferenced
        // on the next line.
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->WallHandler.get(), ray.segment);
    }
    // From a unit inside each corner along both axes, a sweep into the corner stops on the
    // corner piece where both its arms meet the sphere.
    for (WallHandler* corner : handler->Corners()) {
        const Vector3 at = corner->transform().position() + Vector3{0, 0.5f, 0};
        // Points from the corner towards the middle by comparing it with the centre: a corner left
        // of the centre gets +1 in x, one right of it -1.
        const Vector3 inward{at.x < centre.x ? 1.0f : -1.0f, 0, at.z < centre.z ? 1.0f : -1.0f};
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::SphereCast(at + inward, r, inward * -1.0f, hit, 100, wallMask));
        // The start is one unit from the corner on both axes, leaving a gap of 1 - t - r to each
        // arm. Both gaps close together on the diagonal, so the path is that gap times the square
        // root of 2.
        EXPECT_NEAR(hit.distance, (1 - t - r) * std::sqrt(2.0f), 1e-3f);
        EXPECT_EQ(hit.collider->GetComponent<WallColliderHandler>()->WallHandler.get(), corner);
    }
}

// The last argument turns a case's name into the test name, so names must be unique and limited to
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Arenas, ArenaLayout, ::testing::ValuesIn(kArenaCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LookCase {
    const char* name;
    int levelsWon; // level 5 (4 won) is the first bonus level
    bool bonus;
};

class WallLook : public WallTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(WallLook, EverySegmentTakesTheEdgeMeshAndCornersTheCornerMeshOfOneSet) {
    // Set before Build, so that the handler picks its wall set for this level. The value counts
    // levels won: 4 means that level 5 is being played.
    VeskGames::UserDataManager::SetCurrentLevel(GetParam().levelsWon);
    ArenaSettings s;
    // With several bonus sets the test accepts whichever one is picked and does not depend on the
    // choice.
    s.bonusWallSetCount = 3;
    Build(s);
    const WallSet* set = handler->CurrentWallSet();
    ASSERT_NE(set, nullptr);
    if (GetParam().bonus) {
        const auto& bonus = handler->bonusWallSets;
        // Compares addresses, so the current set must be an element of the handler's own list; a
        // copy with equal meshes would fail.
        EXPECT_TRUE(set >= bonus.data() && set < bonus.data() + bonus.size()) << "one of the bonus sets";
    } else {
        EXPECT_EQ(set, &handler->defaultWallSet);
    }
    for (WallHandler* segment : handler->Walls()) {
        // Corners are told from edge walls by their empty neighbour list, as the layout test
        // expects it.
        const bool corner = segment->Neighbours().empty();
        ASSERT_FALSE(segment->meshes.empty());
        for (const auto& part : segment->meshes)
            EXPECT_EQ(part->sharedMesh(), corner ? set->CornerMesh : set->EdgeMesh);
        // A corner is given a mesh twice and records its parts' places twice.
        EXPECT_EQ(segment->MeshInitialPositions().size(), segment->meshes.size() * (corner ? 2 : 1));
        // Covers the first record of each part; a corner's second round of records is checked by
        // count alone.
        for (std::size_t i = 0; i < segment->meshes.size(); ++i)
            EXPECT_TRUE(Near(segment->MeshInitialPositions()[i], segment->meshes[i]->transform().position()));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WallLook,
                         ::testing::Values(LookCase{"normalLevel", 0, false},
                                           LookCase{"bonusLevel", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Offsets are fractions of the arena: sideways from the centre in widths, and down from the top
// border in heights. They scale with the arena and are turned into units in the test.
struct StartCase {
    const char* name;
    bool tutorialFinished;
    int index;
    float dxInWidths;
    float fromTopInHeights;
};

// The two tutorial rows expect the same place for index 0 and 4: until the tutorial is finished
// the index has no effect.
const StartCase kStartCases[] = {
    {"tutorial", false, 0, 0, 0.3f},
    {"tutorialAnyIndex", false, 4, 0, 0.3f},
    {"first", true, 0, 0, 0.15f},
    {"second", true, 1, 0, 0.35f},
    {"thirdLeft", true, 2, -0.15f, 0.25f},
    {"fourthRight", true, 3, 0.15f, 0.25f},
    {"fifthFarLeft", true, 4, -0.3f, 0.35f},
    {"sixthFarRight", true, 5, 0.3f, 0.35f},
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class EnemyStart : public WallTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EnemyStart, FollowsTheSlotTable) {
    const StartCase& c = GetParam();
    // Set before the arena is built; it decides between the single tutorial place and the table by
    // index.
    VeskGames::UserDataManager::SetTutorialState(c.tutorialFinished ? 8 : 0);
    ArenaSettings s;
    // Off the origin in x and y, so that a place which ignored the handler would fail. The
    // expected y is still 0, not 2.
    s.handlerPosition = {1, 2, 0};
    Build(s);
    // These repeat the default arena size that Build uses here and must change along with it. With
    // the top border at 2 + 12 = 14, slot 2 lands at x = 1 - 0.15 * 7 = -0.05 and z = 14 - 0.25 *
    // 12 = 11.
    const float w = 7, h = 12;
    EXPECT_TRUE(Near(handler->GetEnemyPosition(c.index),
                     {1 + c.dxInWidths * w, 0, handler->TopBorder() - c.fromTopInHeights * h}));
}

INSTANTIATE_TEST_SUITE_P(Slots, EnemyStart, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallTest, TheHumanChestAndSpareEnemiesHaveFixedPlaces) {
    // Needed for the spare slots below: during the tutorial the index is ignored, which would hide
    // what an index outside the table returns.
    VeskGames::UserDataManager::SetTutorialState(8);
    Build();
    // The human stands 0.15 of the height, 1.8 units, above the bottom border, mirroring the first
    // enemy slot's distance from the top.
    EXPECT_TRUE(Near(handler->GetHumanPosition(), {0, 0, 0.15f * 12}));
    EXPECT_TRUE(Near(handler->GetHumanRotation(), {0, 0, 0}));
    EXPECT_TRUE(Near(handler->GetEnemyRotation(), {0, -180, 0}));
    // This comes to x = -3.15, just inside the left border, and z = 14.4, which is beyond the top
    // border at 12.
    EXPECT_TRUE(Near(handler->ChestPosition(), {0.9f * -3.5f, 0, 1.2f * 12}));
    // The table ends at index 5. An index past it or below zero gives the zero vector.
    EXPECT_TRUE(Near(handler->GetEnemyPosition(6), {0, 0, 0}));
    EXPECT_TRUE(Near(handler->GetEnemyPosition(-1), {0, 0, 0}));
}

} // namespace
