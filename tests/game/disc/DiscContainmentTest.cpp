// The disc stays inside the walls whatever a throw starts from: a throw from inside or behind a
// wall starts on the holder's side, and many seeded random throws in the game's arena, from
// every kind of start near the walls, never leave a step's end outside the arena.
#include "DiscTestSupport.h"

#include "engine/Time.h"
#include "game/stadium/StadiumWallHandler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

using namespace disctest;

namespace {

struct BuriedCase {
    const char* name;
    float depth;  // how far the disc's centre lies past the right wall's inner face x = 2
    Vector3 held; // where the holder stands
};

// The right wall of the box spans x 2..3: the first disc lies in it nearer its inner face, the
// second past its middle, the last two behind it.
const BuriedCase kBuriedCases[] = {
    {"inTheWallNearItsFace", 0.3f, {1.2f, 0, 4}},
    {"pastTheMiddleOfTheWall", 0.7f, {1.2f, 0, 4}},
    {"behindTheWall", 1.2f, {1.2f, 0, 4}},
    {"behindTheWallThrownAslant", 1.2f, {1.0f, 0, 5.5f}},
};

void PrintTo(const BuriedCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscThrownFromAWall : public DiscTest, public ::testing::WithParamInterface<BuriedCase> {};

TEST_P(DiscThrownFromAWall, StartsOnTheHoldersSideAndStaysInside) {
    const BuriedCase& c = GetParam();
    AddBox(-2, 2, 0, 8);
    MakeDisc({2 + c.depth, DiscY, 4});
    CharacterHandler* holder = MakeCharacter(human, 0, c.held);
    ThrowVia(holder);
    Sideline(holder);

    EXPECT_LE(DiscPosition().x, 2.0f) << "the throw starts at the wall's inner face at most";
    EXPECT_GT(DiscPosition().x, 1.9f) << "on the way from the holder to where the disc rested";
    // It leaves the wall it overlaps and, once clear of the walls, stays clear.
    float reach = DiscPosition().x;
    for (int step = 0; step < 120; ++step) {
        rt->Step();
        const Vector3 p = DiscPosition();
        ASSERT_LE(p.x, reach + 1e-4f) << "step " << step;
        reach = std::max(std::min(reach, p.x), 1.75f);
        ASSERT_GE(p.x, -1.75f - 1e-4f) << "step " << step;
        ASSERT_GE(p.z, 0.25f - 1e-4f) << "step " << step;
        ASSERT_LE(p.z, 7.75f + 1e-4f) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Box, DiscThrownFromAWall, ::testing::ValuesIn(kBuriedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscTest, AThrowWithNoWallBetweenHolderAndDiscStartsWhereTheDiscIs) {
    AddBox(-2, 2, 0, 8);
    const Vector3 rest{1.7f, DiscY, 4}; // its sphere overlaps the right wall a little
    MakeDisc(rest);
    CharacterHandler* holder = MakeCharacter(human, 0, {0.5f, 0, 4.5f});
    ThrowVia(holder);
    EXPECT_EQ(DiscPosition(), rest);
}

// --- Random throws in the game's arena ---

enum class Start {
    ReachingAWall,    // a few steps short of touching a wall, flying at it
    IntoACorner,      // a few steps short of touching both walls of a corner, flying into it
    AgainstAWall,     // touching a wall, thrown along it or off it
    PressedIntoAWall, // its holder against a wall, the disc resting in or behind that wall
};

constexpr std::array<Start, 4> kStarts = {Start::ReachingAWall, Start::IntoACorner, Start::AgainstAWall,
                                          Start::PressedIntoAWall};

const char* NameOf(Start s) {
    switch (s) {
    case Start::ReachingAWall:
        return "reaching a wall";
    case Start::IntoACorner:
        return "into a corner";
    case Start::AgainstAWall:
        return "against a wall";
    case Start::PressedIntoAWall:
        return "pressed into a wall";
    }
    return "?";
}

/// The fastest throw the disc-speed upgrade gives (twenty levels of +5 %).
constexpr float FullyUpgraded = 2.0f;

struct Throw {
    Vector3 disc;
    Vector3 holder;
    float multiplier = 1.0f;
};

/// Draws throws inside the rectangle where the disc's centre keeps its radius off every inner
/// wall face (the free area); positions are on the floor, heights are set by the caller.
class ThrowMaker {
public:
    ThrowMaker(unsigned seed, float minX, float maxX, float minZ, float maxZ, float stepLength)
        : random(seed), minX(minX), maxX(maxX), minZ(minZ), maxZ(maxZ), stepLength(stepLength) {}

    /// A throw of the kind whose disc (but for a wall it is pressed into) and holder stand in
    /// the free area, give or take rounding.
    Throw Make(Start kind) {
        for (;;) {
            const Throw t = Draw(kind);
            if (Free(t.holder) && (kind == Start::PressedIntoAWall || Free(t.disc))) return t;
        }
    }

private:
    bool Free(Vector3 p) const {
        constexpr float Slack = 1e-4f;
        return p.x >= minX - Slack && p.x <= maxX + Slack && p.z >= minZ - Slack && p.z <= maxZ + Slack;
    }

    Throw Draw(Start kind) {
        Throw t;
        t.multiplier = Uniform(0, 1) < 0.5f ? 1.0f : FullyUpgraded;
        const float length = stepLength * t.multiplier;
        switch (kind) {
        case Start::ReachingAWall: {
            const int side = Side();
            const Vector3 touch = PointOnSide(side, 0);
            const Vector3 way = IntoSide(side, Uniform(-1.45f, 1.45f));
            t.disc = touch - way * (length * static_cast<float>(Steps()) + Jitter());
            t.holder = t.disc + way * 0.1f;
            break;
        }
        case Start::IntoACorner: {
            const float sx = Uniform(0, 1) < 0.5f ? -1.0f : 1.0f, sz = Uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
            const Vector3 corner{sx < 0 ? minX : maxX, 0, sz < 0 ? minZ : maxZ};
            const float angle = Uniform(0.05f, 1.52f);
            const Vector3 way{sx * std::cos(angle), 0, sz * std::sin(angle)};
            t.disc = corner - way * (length * static_cast<float>(Steps() - 1) + Jitter());
            t.holder = t.disc + way * 0.1f;
            break;
        }
        case Start::AgainstAWall: {
            const int side = Side();
            t.disc = PointOnSide(side, Jitter());
            // Thrown along the wall (grazing it, a hair into it or off it) or anywhere inwards.
            const Vector3 along = IntoSide(side, Uniform(0, 1) < 0.5f ? -1.5707f : 1.5707f);
            const Vector3 in = IntoSide(side, 0) * -1.0f;
            t.holder = Uniform(0, 1) < 0.5f ? t.disc + along + in * Uniform(-1e-4f, 1e-3f)
                                            : t.disc + (along * Uniform(-1, 1) + in).Normalized() * 1.5f;
            break;
        }
        case Start::PressedIntoAWall: {
            const int side = Side();
            // The holder's centre stands up to its half width off the line the disc touches at;
            // the disc rests up to 0.9 beyond that line (past the wall's outer side), along the
            // wall beside the holder and clear of the corners.
            t.holder = PointOnSide(side, -Uniform(0, 0.35f));
            t.disc = t.holder + IntoSide(side, 0) * Uniform(0.1f, 0.9f) +
                     IntoSide(side, 1.5707f) * Uniform(-0.45f, 0.45f);
            break;
        }
        }
        return t;
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    int Side() { return std::uniform_int_distribution<int>(0, 3)(random); }
    int Steps() { return std::uniform_int_distribution<int>(1, 4)(random); }
    /// Rounding-sized offsets around touching, where a step may end on a wall's very surface.
    float Jitter() {
        static constexpr std::array<float, 6> kOffsets = {0, 1e-6f, -1e-6f, 1e-5f, -1e-5f, 3e-5f};
        return kOffsets[std::uniform_int_distribution<std::size_t>(0, kOffsets.size() - 1)(random)];
    }
    /// A point on the line the disc touches side 0..3 (left, right, near, far) at, moved by
    /// outward beyond it (negative: inwards), away from the corners.
    Vector3 PointOnSide(int side, float outward) {
        if (side < 2) {
            const float z = Uniform(minZ + 0.5f, maxZ - 0.5f);
            return {side == 0 ? minX - outward : maxX + outward, 0, z};
        }
        const float x = Uniform(minX + 0.5f, maxX - 0.5f);
        return {x, 0, side == 2 ? minZ - outward : maxZ + outward};
    }
    /// The unit floor direction into side 0..3, turned by angle (radians) along it.
    static Vector3 IntoSide(int side, float angle) {
        const float in = std::cos(angle), along = std::sin(angle);
        switch (side) {
        case 0:
            return {-in, 0, along};
        case 1:
            return {in, 0, along};
        case 2:
            return {along, 0, -in};
        default:
            return {along, 0, in};
        }
    }

    std::mt19937 random;
    float minX, maxX, minZ, maxZ, stepLength;
};

struct ModeCase {
    const char* name;
    bool directMode;
};

class DiscRandomThrows : public DiscTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    /// How far p lies outside the free area (0 inside it).
    float Depth(Vector3 p) const { return std::max({0.0f, minX - p.x, p.x - maxX, minZ - p.z, p.z - maxZ}); }
    bool InsideArena(Vector3 p) const {
        return p.x >= walls->LeftBorder() && p.x <= walls->RightBorder() && p.z >= walls->BottomBorder() &&
               p.z <= walls->TopBorder();
    }

    /// The game's arena, its disc and a holder in the current runtime; sets the free area.
    CharacterHandler* BuildScene() {
        if (GetParam().directMode) UseDirectMode();
        ArenaSettings settings;
        walls = ArenaFactory::CreateWallHandler(settings);
        walls->Init();
        MakeDisc(settings.discStartPosition);
        const float reach = settings.wallThickness + disc->SweepRadius();
        minX = walls->LeftBorder() + reach;
        maxX = walls->RightBorder() - reach;
        minZ = walls->BottomBorder() + reach;
        maxZ = walls->TopBorder() - reach;
        human.Players.clear();
        return MakeCharacter(human, 0, {100, 0, 100});
    }

    /// Throws as t says in a scene of its own and checks every step of the flight.
    void Fly(const Throw& t, float height, const std::string& what) {
        engine::RuntimeScope scene;
        engine::LogCapture sceneLogs; // characters warn that these scenes have no camera
        CharacterHandler* holder = BuildScene();
        disc->transform().SetPosition({t.disc.x, height, t.disc.z});
        holder->transform().SetPosition({t.holder.x, height, t.holder.z});
        holder->PlayerData().DiscSpeedMultiplier = t.multiplier;
        ThrowVia(holder);
        Sideline(holder);
        // The centre may come within the disc's radius of a wall's inner face, never past it.
        const float allowed = disc->SweepRadius() + 1e-4f;
        ASSERT_TRUE(InsideArena(DiscPosition())) << what << ": launched at " << DiscPosition();
        ASSERT_LE(Depth(DiscPosition()), allowed) << what << ": launched at " << DiscPosition();
        for (int step = 0; step < StepsPerThrow; ++step) {
            scene->Step();
            const Vector3 p = DiscPosition();
            ASSERT_TRUE(InsideArena(p)) << what << ": step " << step << " ends at " << p;
            ASSERT_LE(Depth(p), allowed) << what << ": step " << step << " ends at " << p;
            if (step > 0) continue;
            for (const DiscMovementDetails& w : disc->FuturePositions())
                ASSERT_LE(Depth(w.Position), allowed)
                    << what << ": predicted step " << w.SecondsToReach * 60 << " at " << w.Position;
        }
        human.Players.clear(); // the holder dies with the scene
    }

    static constexpr int ThrowsPerStart = 80;
    static constexpr int StepsPerThrow = 90;
    StadiumWallHandler* walls = nullptr;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

// Every step's end stays in the arena with the disc's centre out of the walls; so does every
// step of the prediction read just after the throw. Each throw has a fresh scene of its own, so
// a failing throw fails the same way alone.
TEST_P(DiscRandomThrows, NeverEndAStepOutsideTheArena) {
    { // the free area and the step length, from a first scene
        engine::RuntimeScope scene;
        BuildScene();
    }
    ThrowMaker maker(GetParam().directMode ? 2u : 1u, minX, maxX, minZ, maxZ,
                     (GetParam().directMode ? DiscHandler::DirectSpeed : DiscHandler::RegularSpeed) *
                         engine::Time::fixedDeltaTime());
    for (Start kind : kStarts) {
        for (int i = 0; i < ThrowsPerStart; ++i) {
            const Throw t = maker.Make(kind);
            std::ostringstream what;
            what << NameOf(kind) << " throw " << i << " from (" << t.disc.x << ", " << t.disc.z << ") via ("
                 << t.holder.x << ", " << t.holder.z << ") at x" << t.multiplier;
            const float height = i % 2 == 0 ? DiscY : 0.0f; // the game's parked disc lies on the floor
            Fly(t, height, what.str());
            if (HasFatalFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DiscRandomThrows,
                         ::testing::Values(ModeCase{"regular", false}, ModeCase{"direct", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
