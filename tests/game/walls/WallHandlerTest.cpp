// A wall segment's tint and its shake, on the segments of the game's arena.
#include "WallTestSupport.h"

#include "engine/tween/Tween.h"

#include <cmath>
#include <map>

using namespace walltest;

namespace {

bool SameColor(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

TEST_F(WallTest, ATintFadesEveryPartInAFewFramesAndANewTintTakesOver) {
    Build();
    const engine::Color first{0.9f, 0.1f, 0.1f, 1}, second{0.1f, 0.2f, 0.9f, 1};
    WallHandler* segment = TopLeft();
    ASSERT_GE(segment->meshes.size(), 2u);
    const engine::Color start = segment->meshes[0]->GetMeshColor();

    segment->UpdateColor(first);
    rt->Steps(4); // about half of 0.15 s
    for (const auto& part : segment->meshes) {
        EXPECT_FALSE(SameColor(part->GetMeshColor(), start));
        EXPECT_FALSE(SameColor(part->GetMeshColor(), first));
    }
    segment->UpdateColor(second);
    rt->Steps(10);
    for (const auto& part : segment->meshes)
        EXPECT_TRUE(SameColor(part->GetMeshColor(), second));
    EXPECT_TRUE(SameColor(RightWall()->meshes[0]->GetMeshColor(), start)) << "other segments keep theirs";
}

TEST_F(WallTest, ATintLeavesARunningShakeAlone) {
    Build();
    FarWall()->Shake();
    FarWall()->UpdateColor({0, 1, 0, 1});
    EXPECT_TRUE(engine::Tween::IsTweening(&FarWall()->meshes[0]->transform()));
}

struct ShakeCase {
    const char* name;
    int segment; // index in Walls()
    Vector3 inward;
    std::vector<int> neighbours; // indices in Walls()
};

// Walls() order: bottom left, bottom right, top left, top right, left, right, near, far.
const ShakeCase kShakeCases[] = {
    {"farWall", 7, {0, 0, -1}, {2, 3}},   {"nearWall", 6, {0, 0, 1}, {0, 1}},
    {"leftWall", 4, {1, 0, 0}, {2, 0}},   {"rightWall", 5, {-1, 0, 0}, {3, 1}},
    {"topLeftCorner", 2, {0, 0, -1}, {}}, {"bottomRightCorner", 1, {0, 0, 1}, {}},
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class WallShake : public WallTest, public ::testing::WithParamInterface<ShakeCase> {};

// A shake pushes the parts of the segment and of its neighbouring corners 0.06 towards the inside
// of the arena and back; the segments themselves, which hold the colliders, never move, so the
// disc never feels a shake. Everything ends where it was.
TEST_P(WallShake, PushesThePartsOfTheSegmentAndItsNeighboursInwardAndBack) {
    const ShakeCase& c = GetParam();
    Build();
    const auto& walls = handler->Walls();
    std::map<const engine::Transform*, Vector3> rest;
    for (WallHandler* segment : walls) {
        rest[&segment->transform()] = segment->transform().position();
        for (const auto& part : segment->meshes)
            rest[&part->transform()] = part->transform().position();
    }
    WallHandler* shaken = walls[static_cast<std::size_t>(c.segment)];
    EXPECT_TRUE(Near(shaken->ShakeVector(), c.inward * -1.0f));

    shaken->Shake();
    rt->Frame(0.5f * WallHandler::ShakeDuration); // halfway out: half the push
    const Vector3 halfPush = c.inward * (0.5f * WallHandler::ShakeDistance);
    std::map<const engine::Transform*, Vector3> moved;
    std::vector<WallHandler*> pushed{shaken};
    for (int n : c.neighbours)
        pushed.push_back(walls[static_cast<std::size_t>(n)]);
    for (WallHandler* segment : pushed)
        for (const auto& part : segment->meshes)
            moved[&part->transform()] = halfPush;
    for (const auto& [t, at] : rest) {
        const Vector3 offset = moved.count(t) ? moved[t] : Vector3{};
        EXPECT_TRUE(Near(t->position(), at + offset, 5e-3f)) << t->gameObject().name();
    }
    for (WallHandler* segment : walls)
        EXPECT_EQ(segment->transform().position(), rest[&segment->transform()])
            << segment->gameObject().name();

    rt->Steps(8); // out, back, and the glide to the recorded places
    for (const auto& [t, at] : rest)
        EXPECT_TRUE(Near(t->position(), at)) << t->gameObject().name();
    EXPECT_EQ(shaken->ShakeCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Segments, WallShake, ::testing::ValuesIn(kShakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallTest, OverlappingShakesEndAtTheRecordedPlaces) {
    Build();
    for (int i = 0; i < 5; ++i) {
        FarWall()->Shake();
        TopLeft()->Shake();
        rt->Frame(0.01f);
    }
    rt->Steps(10);
    for (WallHandler* segment : {FarWall(), TopLeft(), TopRight()})
        for (std::size_t i = 0; i < segment->meshes.size(); ++i)
            EXPECT_TRUE(Near(segment->meshes[i]->transform().position(), segment->MeshInitialPositions()[i]));
}

// The return of a shake points at the segment's handler: a handler removed mid-shake takes the
// shake of its parts with it, and the parts stay where they were stopped.
TEST_F(WallTest, AHandlerRemovedMidShakeEndsItsPartsShake) {
    Build();
    WallHandler* segment = FarWall();
    ASSERT_FALSE(segment->meshes.empty());
    engine::Transform* part = &segment->meshes[0]->transform();
    segment->Shake();
    rt->Frame(0.5f * WallHandler::ShakeDuration);
    ASSERT_TRUE(engine::Tween::IsTweening(part));
    engine::Object::DestroyImmediate(segment);
    EXPECT_FALSE(engine::Tween::IsTweening(part));
    const Vector3 stopped = part->position();
    rt->Steps(8);
    EXPECT_EQ(part->position(), stopped);
}

} // namespace
