// Catching by trigger contact, parking behind the catcher, the throw, and the game-state
// reactions, all through real trigger contacts between the disc and tagged character boxes.
#include "DiscTestSupport.h"

#include "engine/Random.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/haptics/VeskHapticManager.h"
#include "framework/utils/ColorHSV.h"
#include "game/disc/HaloEffect.h"

using namespace disctest;
using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;

namespace {

::testing::AssertionResult SameColor(engine::Color a, engine::Color b, float tolerance = 1e-3f) {
    // Alpha is compared like the other channels, so callers that care about the tint alone must
    // pass equal alphas.
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << "), expected (" << b.r << ", "
           << b.g << ", " << b.b << ", " << b.a << ")";
}

// The roles are relative to whoever threw the disc; the last one is the thrower's own body with
// its tag taken away, which shows that the tag decides whether a contact counts.
enum class Toucher { Thrower, TeamMate, Rival, UntaggedThrower };

struct CatchCase {
    const char* name;
    Toucher toucher;
    bool wallTouchedFirst;
    bool caught;
};

const CatchCase kCatchCases[] = {
    {"ownThrowBeforeAWall", Toucher::Thrower, false, false},
    {"ownThrowAfterAWall", Toucher::Thrower, true, true},
    {"teamMateBeforeAWall", Toucher::TeamMate, false, true},
    {"rivalBeforeAWall", Toucher::Rival, false, true},
    {"rivalAfterAWall", Toucher::Rival, true, true},
    {"untaggedColliderAfterAWall", Toucher::UntaggedThrower, true, false},
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const CatchCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscCatch : public DiscTest, public ::testing::WithParamInterface<CatchCase> {};

// The thrower throws towards the far wall from near the middle; the toucher steps onto the disc
// either before the disc reaches the wall or after it came back from it.
TEST_P(DiscCatch, ATouchCatchesUnlessItIsTheThrowersOwnThrowBeforeAWall) {
    const CatchCase& c = GetParam();
    AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    CharacterHandler* thrower = MakeCharacter(human, 0, {0, 0, 3});
    CharacterHandler* mate = MakeCharacter(human, 1, {-1.5f, 0, 1});
    CharacterHandler* rival = MakeCharacter(ai, 2, {1.5f, 0, 1});
    CatchAndPark(thrower); // parked at (0, 2): it will fly through the thrower towards +z
    // The throw runs from the parked disc at z = 2 towards the holder, so standing at z = 2.5 on
    // the same x sends it straight up the box and through the thrower.
    thrower->transform().SetPosition({0, DiscY, 2.5f});
    std::vector<CharacterHandler*> caughtBy;
    // Subscribed after the parking catch, so that first catch is not recorded and the list holds
    // just what happens during the flight.
    auto subscription = disc->OnCatch.Subscribe([&](CharacterHandler* who) { caughtBy.push_back(who); });
    disc->ReleasedByPlayer(thrower);
    // Being past z = 4 means the disc has crossed the thrower at 2.5 but is still short of the far
    // wall at 8.
    ASSERT_TRUE(rt->StepUntil([&] { return DiscPosition().z > 4; }, 60)) << "passes the thrower uncaught";
    ASSERT_TRUE(caughtBy.empty());
    if (c.wallTouchedFirst) {
        ASSERT_TRUE(rt->StepUntil([&] { return disc->DidHitWallAfterRelease(); }, 60));
    }
    // Guards the premise of both kinds of case: without a wall touch the disc must still be on its
    // first leg.
    ASSERT_EQ(disc->DidHitWallAfterRelease(), c.wallTouchedFirst);

    CharacterHandler* toucher = c.toucher == Toucher::TeamMate ? mate
                                : c.toucher == Toucher::Rival  ? rival
                                                               : thrower;
    // Done after the flight and just before the contact, so the throw itself still comes from a
    // tagged character.
    if (c.toucher == Toucher::UntaggedThrower) toucher->gameObject().SetTag("Untagged");
    MoveOntoDisc(toucher);
    rt->Step();

    EXPECT_EQ(disc->IsCaught(), c.caught);
    if (c.caught) {
        ASSERT_EQ(caughtBy.size(), 1u);
        EXPECT_EQ(caughtBy[0], toucher);
        EXPECT_EQ(disc->CurrentPlayer(), toucher);
    } else {
        EXPECT_TRUE(caughtBy.empty());
        // A release leaves the thrower as the current player, and a refused touch must not change
        // that.
        EXPECT_EQ(disc->CurrentPlayer(), thrower);
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, DiscCatch, ::testing::ValuesIn(kCatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoCatchCase {
    const char* name;
    bool levelEnded; // else a catch is being received
};

class DiscNoCatch : public DiscTest, public ::testing::WithParamInterface<NoCatchCase> {};

TEST_P(DiscNoCatch, NobodyCatchesWhileACatchIsReceivedOrAfterTheLevelEnded) {
    AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    CharacterHandler* first = MakeCharacter(ai, 1, {-1.5f, 0, 7});
    CharacterHandler* second = MakeCharacter(human, 0, {1.5f, 0, 7});
    SetState(GameStates::Gameplay);
    rt->Step();
    if (GetParam().levelEnded) {
        SetState(GameStates::LevelCompleted);
        EXPECT_TRUE(disc->IsCaught()) << "closed for catches";
    } else {
        MoveOntoDisc(first);
        rt->Step();
        ASSERT_EQ(disc->CurrentPlayer(), first);
        // Caught but not yet stopped is the receiving phase, in which a second catch has to be
        // refused.
        ASSERT_FALSE(disc->IsStopped());
    }
    MoveOntoDisc(second);
    rt->Step();
    EXPECT_NE(disc->CurrentPlayer(), second);
    // Skips the trigger contact, so the refusal has to come from the catch call itself and not
    // just from the contact handling.
    disc->CaughtByPlayer(second);
    EXPECT_NE(disc->CurrentPlayer(), second) << "a direct call is refused too";
}

INSTANTIATE_TEST_SUITE_P(States, DiscNoCatch,
                         ::testing::Values(NoCatchCase{"receiving", false}, NoCatchCase{"levelEnded", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ParkCase {
    const char* name;
    bool switchedWithRival;
    // Where the disc comes to rest, relative to the catcher along z.
    float offsetZ;
};

class DiscParking : public DiscTest, public ::testing::WithParamInterface<ParkCase> {};

// On a catch the disc slows to a fifth of its speed in 0.2 s while still flying, then glides at
// throw speed / 2.5 to one unit behind the catcher (towards the catcher's own end) and rests.
TEST_P(DiscParking, ACaughtDiscSlowsThenParksBehindTheCatcher) {
    AddBox(-4, 4, 0, 12);
    MakeDisc({0, DiscY, 6});
    CharacterHandler* catcher = MakeCharacter(human, 0, {-1, 0, 3});
    // The catcher stands at z = 3. With the rival at z = 10 the disc parks at z = 2, and with the
    // rival at z = 1 it parks at z = 4, so it rests on the side away from the rival.
    CharacterHandler* rival =
        MakeCharacter(ai, 1, GetParam().switchedWithRival ? Vector3{1, 0, 1} : Vector3{1, 0, 10});
    catcher->Rival = &rival->transform();
    SetState(GameStates::Gameplay);
    rt->Step();

    disc->CaughtByPlayer(catcher);
    EXPECT_TRUE(disc->IsCaught());
    EXPECT_FALSE(disc->IsStopped());
    // Kept to show that the disc goes on flying towards lower z after the catch instead of
    // freezing in place.
    const Vector3 atCatch = DiscPosition();
    rt->Steps(6); // 0.1 s: still flying, slower
    EXPECT_LT(DiscPosition().z, atCatch.z);
    EXPECT_LT(disc->CurrentSpeed(), DiscHandler::RegularSpeed);
    EXPECT_GT(disc->CurrentSpeed(), 0.2f * DiscHandler::RegularSpeed);

    // The slowdown takes 0.2 s, or 12 steps, of which 6 are done; the limit of 20 leaves room for
    // rounding.
    ASSERT_TRUE(rt->StepUntil([&] { return disc->IsStopped(); }, 20));
    EXPECT_NEAR(disc->CurrentSpeed(), 0.2f * DiscHandler::RegularSpeed, 1e-3f);
    const Vector3 target = catcher->transform().position() + Vector3{0, 0, GetParam().offsetZ};
    // The glide time is the distance left divided by the glide speed, measured from where the
    // slowdown happened to end.
    const float glide = (target - DiscPosition()).Magnitude() / (DiscHandler::RegularSpeed / 2.5f);
    // Checks just before and just after the arrival: a glide of 0.5 s is 30 steps, so the disc
    // must still be moving after 28 and be there after 32.
    rt->Steps(static_cast<int>(glide * 60) - 2);
    EXPECT_GT((DiscPosition() - target).Magnitude(), 1e-3f) << "still gliding";
    rt->Steps(4);
    EXPECT_TRUE(Near(DiscPosition(), target));
    rt->Steps(30);
    EXPECT_TRUE(Near(DiscPosition(), target)) << "parked";
}

INSTANTIATE_TEST_SUITE_P(Sides, DiscParking,
                         ::testing::Values(ParkCase{"facingUpTheArena", false, -1},
                                           ParkCase{"switchedWithRival", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscTest, ACatchResetsTheBounceBudgetTintsTheDiscAndFlashesTheHalo) {
    AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    CharacterHandler* catcher = MakeCharacter(ai, 1, {0, 0, 1.5f});
    SetState(GameStates::Gameplay);
    // Makes whatever the catch draws at random repeat from run to run; the bounce limit below is
    // still checked against its range and not against one value.
    engine::Random::InitState(3);
    MoveOntoDisc(catcher);
    // The request list may already hold entries, so its size now is the index of the first pulse
    // this catch asks for.
    const auto pulses = VeskHapticManager::Requests().size();
    rt->Step();
    ASSERT_EQ(disc->CurrentPlayer(), catcher);
    EXPECT_EQ(VeskHapticManager::Requests().at(pulses).type, HapticTypes::Selection);
    EXPECT_EQ(disc->BounceCount(), 0);
    EXPECT_GE(disc->MaxBounceCount(), DiscHandler::MinBounce);
    EXPECT_LE(disc->MaxBounceCount(), DiscHandler::MaxBounce);

    const engine::Color discColor = AIColors.DiscColor;
    engine::SpriteRenderer* sprite = disc->halo->haloSpriteRenderer.get();
    VeskGames::ColorHSV hsv(discColor);
    EXPECT_TRUE(disc->halo->IsFlashing());
    // The sprite's alpha is fading during the flash, so it is replaced by 1 to compare the tint
    // alone. The expected colour keeps the disc's hue at half saturation and full brightness.
    EXPECT_TRUE(SameColor({sprite->color.r, sprite->color.g, sprite->color.b, 1},
                          VeskGames::ColorHSV(hsv.h, 0.5f, 1.0f, 1.0f).ToColor()))
        << "a light tint of the disc colour's hue";
    EXPECT_FALSE(SameColor(disc->mesh->GetMeshColor(), discColor)) << "the tint fades in";

    // 16 steps of 1/60 s make about 0.267 s, just past the end of both the tint and the flash.
    rt->Steps(16); // > 0.25 s
    EXPECT_TRUE(SameColor(disc->mesh->GetMeshColor(), discColor));
    EXPECT_FALSE(disc->halo->IsFlashing());
    EXPECT_NEAR(sprite->color.a, 0.0f, 1e-4f);
    EXPECT_TRUE(Near(disc->halo->transform().localScale(), Vector3::One() * HaloEffect::EndScale));
}

// The flash's fade points at the halo component: a halo removed mid-flash takes the fade with it,
// and the sprite keeps the tint it had.
TEST_F(DiscTest, AHaloRemovedMidFlashEndsItsFade) {
    AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    CharacterHandler* catcher = MakeCharacter(ai, 1, {0, 0, 1.5f});
    SetState(GameStates::Gameplay);
    MoveOntoDisc(catcher);
    rt->Step();
    ASSERT_TRUE(disc->halo->IsFlashing());
    // Fetched before the halo goes, since the sprite can no longer be reached through it
    // afterwards.
    engine::SpriteRenderer* sprite = disc->halo->haloSpriteRenderer.get();
    // Four steps are about 0.07 s of a 0.25 s flash, so the alpha is part way down and a fade that
    // kept running would change it.
    rt->Steps(4);
    const float alpha = sprite->color.a;
    ASSERT_GT(alpha, 0.0f);
    engine::Object::DestroyImmediate(disc->halo.get());
    rt->Steps(16);
    // Exact equality is meant: once the fade is gone nothing may write the alpha again.
    EXPECT_EQ(sprite->color.a, alpha);
}

TEST_F(DiscTest, AThrowFliesFromTheParkingPointThroughTheHolder) {
    AddBox(-3, 3, 0, 10);
    MakeDisc({0, DiscY, 5});
    CharacterHandler* holder = MakeCharacter(human, 0, {0, 0, 3}, 1.4f);
    CatchAndPark(holder);
    // From the parking point at (0, 2) to (1, 3) the throw is diagonal, which tells it apart from
    // the straight line the holder had before stepping aside.
    holder->transform().SetPosition({1, DiscY, 3}); // steps aside to aim
    const Vector3 parked = DiscPosition();

    // A snapshot taken inside the release callback, because the direction changes again before the
    // release call returns.
    struct Seen {
        CharacterHandler* thrower;
        float speed;
        bool caught;
        Vector3 way;
    };
    std::vector<Seen> seen;
    auto subscription = disc->OnRelease.Subscribe([&](CharacterHandler* who) {
        seen.push_back({who, disc->CurrentSpeed(), disc->IsCaught(), disc->MovingWay()});
    });
    const Vector3 wayBefore = disc->MovingWay();
    const auto pulses = VeskHapticManager::Requests().size();
    disc->ReleasedByPlayer(holder);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].thrower, holder);
    EXPECT_FLOAT_EQ(seen[0].speed, DiscHandler::RegularSpeed * 1.4f) << "speed is set before the callback";
    EXPECT_FALSE(seen[0].caught);
    EXPECT_TRUE(Near(seen[0].way, wayBefore)) << "the direction is set after the callback";
    EXPECT_EQ(VeskHapticManager::Requests().at(pulses).type, HapticTypes::Selection);
    EXPECT_FALSE(disc->IsStopped());
    EXPECT_FALSE(disc->DidHitWallAfterRelease());

    rt->Step();
    // One step covers speed / 60 along the line from the parking point to the holder, with the
    // holder's multiplier of 1.4 included.
    const Vector3 expected =
        parked + FloorDirection(Vector3{1, DiscY, 3} - parked) * (DiscHandler::RegularSpeed * 1.4f / 60);
    EXPECT_TRUE(Near(DiscPosition(), expected));
}

TEST_F(DiscTest, AThrowWithTheHolderOnTheDiscGoesAnyFloorDirection) {
    AddBox(-3, 3, 0, 10);
    MakeDisc({0, DiscY, 5});
    CharacterHandler* holder = MakeCharacter(human, 0, {0, 0, 5});
    std::vector<Vector3> ways;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        engine::Random::InitState(seed);
        disc->CaughtByPlayer(holder);
        // With the holder exactly on the disc the aiming vector is zero, so the throw has no
        // direction of its own and has to draw one.
        holder->transform().SetPosition(DiscPosition());
        disc->ReleasedByPlayer(holder);
        const Vector3 way = disc->MovingWay();
        EXPECT_EQ(way.y, 0.0f);
        // The way is not scaled to length 1 here, so the disc may fly slower than usual; the lower
        // bound keeps it from staying put.
        EXPECT_GE(way.Magnitude(), 0.001f) << "never a standstill";
        EXPECT_LE(way.Magnitude(), 1.0f + 1e-6f) << "a point inside the unit circle";
        ways.push_back(way);
    }
    // Fails just when the three ways are the same, so two seeds giving similar ways is still
    // accepted.
    EXPECT_FALSE(Near(ways[0], ways[1]) && Near(ways[1], ways[2])) << "random";
}

TEST_F(DiscTest, AtLevelEndAFlyingDiscSlidesToAHaltInOneSecond) {
    // The long box gives the disc, starting at z = 25, room to slide towards lower z without a
    // bounce, which the comparison of the two positions relies on.
    AddBox(-3, 3, 0, 30);
    MakeDisc({0, DiscY, 25});
    SetState(GameStates::Gameplay);
    rt->Step();
    SetState(GameStates::GameOver);
    rt->Steps(30);
    EXPECT_GT(disc->CurrentSpeed(), 0.0f);
    const Vector3 halfway = DiscPosition();
    // Together with the 30 steps before, this makes 61, one step past the full second.
    rt->Steps(31);
    EXPECT_EQ(disc->CurrentSpeed(), 0.0f);
    const Vector3 halted = DiscPosition();
    EXPECT_LT(halted.z, halfway.z);
    // Further steps show that the disc stays where it halted and does not pick up speed again.
    rt->Steps(10);
    EXPECT_TRUE(Near(DiscPosition(), halted));
}

} // namespace
