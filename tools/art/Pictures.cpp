#include "Pictures.h"

#include <cmath>
#include <cstdint>

namespace discturf::art {

namespace {

constexpr float Pi = 3.14159265358979f;
const Rgba White{1, 1, 1, 1};
const Rgba Ink{0.13f, 0.12f, 0.16f, 1};

Rgba Hex(std::uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

// A small generator of its own, so the pictures do not depend on the standard library's
// distributions (which differ between implementations).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xffffff) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state;
};

// A paint splat: a wavy blob, a few streaks thrown outwards ending in drops, and loose drops.
Canvas Splat(std::uint32_t seed) {
    constexpr int Size = 256;
    constexpr float Mid = Size / 2.0f;
    Canvas c(Size, Size);
    Dice dice(seed);
    struct Wave {
        float amount, phase;
        int lobes;
    };
    std::vector<Wave> waves;
    for (int lobes : {3, 5, 7, 11})
        waves.push_back({dice.Range(0.03f, 0.09f), dice.Range(0, 2 * Pi), lobes});
    const float body = dice.Range(58, 66);
    Shape shape = RadialBlob({Mid, Mid}, [waves, body](float t) {
        float r = 1;
        for (const Wave& w : waves)
            r += w.amount * std::sin(w.lobes * t + w.phase);
        return body * r;
    });
    const int streaks = 5 + static_cast<int>(dice.Range(0, 3));
    for (int i = 0; i < streaks; ++i) {
        const float angle = (i + dice.Range(-0.3f, 0.3f)) * 2 * Pi / streaks;
        const float reach = dice.Range(body + 18, Mid - 14);
        const Point tip{Mid + std::cos(angle) * reach, Mid + std::sin(angle) * reach};
        const float root = body * 0.75f;
        const Point start{Mid + std::cos(angle) * root, Mid + std::sin(angle) * root};
        // Drawn one at a time: the order of a call's arguments differs between compilers.
        const float tipWidth = dice.Range(4, 6);
        const float rootWidth = dice.Range(14, 18);
        shape = Union(shape, TaperedStroke(start, tip, rootWidth, tipWidth));
        shape = Union(shape, Circle(tip, dice.Range(8, 12)));
    }
    for (int i = 0; i < 6; ++i) {
        const float angle = dice.Range(0, 2 * Pi);
        const float reach = dice.Range(body + 10, Mid - 10);
        shape = Union(
            shape, Circle({Mid + std::cos(angle) * reach, Mid + std::sin(angle) * reach}, dice.Range(3, 7)));
    }
    c.Fill(shape, White);
    return c;
}

Canvas Coin() {
    Canvas c(128, 128);
    const Point mid{64, 64};
    c.FillOutlined(Circle(mid, 56), Hex(0xE7A413), Ink, 4);
    c.Fill(Circle(mid, 46), Hex(0xFFC93C));
    c.Fill(Ring(mid, 46, 3), Hex(0xC7870B));
    // The disc of the game, embossed: an inner ring with a bright arc.
    c.Fill(Ring(mid, 24, 9), Hex(0xE09A0E));
    c.Fill(Intersect(Ring({62, 62}, 24, 5), Polygon({{20, 20}, {64, 20}, {20, 64}})), Hex(0xFFF1B5));
    c.Fill(Circle({44, 38}, 6), Hex(0xFFF7D6, 0.9f));
    return c;
}

Canvas GreyCoin() {
    Canvas c = Coin();
    c.ToGrey();
    return c;
}

Canvas Hammer() {
    Canvas c(128, 128);
    // The handle runs from the head down to the right; the head lies across it.
    c.FillOutlined(Capsule({48, 48}, {104, 104}, 9), Hex(0xB7773A), Ink, 4);
    c.Fill(Capsule({52, 48}, {104, 100}, 3), Hex(0xD4955A));
    c.FillOutlined(RoundedBox({44, 44}, 36, 17, 7, -45), Hex(0x8E99A8), Ink, 4);
    c.Fill(RoundedBox({38, 38}, 30, 5, 4, -45), Hex(0xC3CCD8));
    return c;
}

Canvas Chest() {
    Canvas c(128, 128);
    const Rgba wood = Hex(0xA0582A), woodLight = Hex(0xC8743C), gold = Hex(0xF4C03E);
    c.FillOutlined(RoundedBox({64, 84}, 50, 28, 6), wood, Ink, 4);
    c.FillOutlined(Intersect(Circle({64, 76}, 56), RoundedBox({64, 44}, 50, 22, 14)), woodLight, Ink, 4);
    c.Fill(RoundedBox({64, 84}, 44, 3, 2), Hex(0x7E4220));
    for (float x : {30.0f, 98.0f})
        c.FillOutlined(RoundedBox({x, 72}, 6, 42, 2), gold, Ink, 2);
    c.FillOutlined(RoundedBox({64, 64}, 10, 12, 3), gold, Ink, 3);
    c.Fill(Union(Circle({64, 61}, 3.5f), RoundedBox({64, 67}, 1.6f, 5, 1)), Ink);
    return c;
}

Canvas Key() {
    Canvas c(128, 128);
    const Rgba gold = Hex(0xF4C03E);
    const Shape bow = Subtract(Circle({38, 40}, 24), Circle({38, 40}, 10));
    const Shape shaft = Capsule({52, 54}, {104, 106}, 7);
    const Shape teeth = Union(RoundedBox({92, 106}, 5, 11, 2, 45), RoundedBox({80, 94}, 5, 9, 2, 45));
    const Shape key = Union(Union(bow, shaft), teeth);
    c.FillOutlined(key, gold, Ink, 4);
    c.Fill(Ring({38, 40}, 17, 3), Hex(0xFFE48A));
    return c;
}

Canvas Skull() {
    Canvas c(128, 128);
    const Rgba bone = Hex(0xF2EEE4);
    const Shape head = Union(Circle({64, 54}, 40), RoundedBox({64, 92}, 24, 18, 8));
    c.FillOutlined(head, bone, Ink, 4);
    for (float x : {46.0f, 82.0f})
        c.Fill(Circle({x, 58}, 11), Ink);
    c.Fill(Polygon({{64, 70}, {57, 82}, {71, 82}}), Ink);
    for (float x : {54.0f, 64.0f, 74.0f})
        c.Fill(RoundedBox({x, 100}, 1.5f, 8, 1), Ink);
    return c;
}

// A pointing hand: the index finger up, the other fingers folded over the palm.
Canvas Hand() {
    Canvas c(128, 128);
    const Rgba skin = White;
    Shape hand = RoundedBox({68, 90}, 30, 26, 14);
    hand = Union(hand, Capsule({50, 72}, {50, 16}, 12)); // index finger
    for (float x : {70.0f, 84.0f, 97.0f})
        hand = Union(hand, Circle({x, 68}, 8));                   // knuckles of the folded fingers
    hand = Union(hand, TaperedStroke({44, 96}, {26, 74}, 12, 9)); // thumb
    c.FillOutlined(hand, skin, Ink, 4);
    for (float x : {77.0f, 90.5f})
        c.Fill(Capsule({x, 66}, {x, 78}, 1.6f), Ink);
    c.Fill(Capsule({45, 22}, {45, 32}, 2.5f), Hex(0xDADDE6)); // shine along the finger
    return c;
}

// A fat arrow pointing up.
Canvas Arrow() {
    Canvas c(128, 128);
    const Shape arrow = Union(Polygon({{64, 10}, {112, 62}, {84, 62}, {84, 62}, {44, 62}, {16, 62}}),
                              RoundedBox({64, 88}, 20, 30, 6));
    c.FillOutlined(arrow, White, Hex(0x000000, 0.35f), 4);
    return c;
}

// A chevron pointing up, for rows of moving arrows.
Canvas Chevron() {
    Canvas c(128, 128);
    const Shape chevron = Union(Capsule({24, 84}, {64, 40}, 12), Capsule({64, 40}, {104, 84}, 12));
    c.Fill(chevron, White);
    return c;
}

Canvas PointerRing() {
    Canvas c(128, 128);
    c.Fill(Ring({64, 64}, 52, 12), White);
    return c;
}

Canvas PointerDot() {
    Canvas c(64, 64);
    c.Fill(Circle({32, 32}, 28), White);
    return c;
}

/// A soft round shadow, dark in itself: denser towards the middle.
Canvas Shadow() {
    Canvas c(128, 128);
    for (int i = 0; i < 4; ++i)
        c.Fill(Circle({64, 64}, 60.0f - 10.0f * static_cast<float>(i)), Rgba{0, 0, 0, 0.35f});
    return c;
}

/// The catch flash: a bright ring with a faint inside.
Canvas Halo() {
    Canvas c(128, 128);
    c.Fill(Circle({64, 64}, 54), Rgba{1, 1, 1, 0.25f});
    c.Fill(Ring({64, 64}, 54, 10), White);
    return c;
}

/// The ground ring around a character.
Canvas GroundCircle() {
    Canvas c(128, 128);
    c.Fill(Circle({64, 64}, 58), Rgba{1, 1, 1, 0.2f});
    c.Fill(Ring({64, 64}, 58, 8), White);
    return c;
}

/// A cog wheel with a hole, white so the UI can tint it.
Canvas Gear() {
    Canvas c(128, 128);
    const Point mid{64, 64};
    Shape gear = Circle(mid, 40);
    constexpr int Teeth = 8;
    for (int i = 0; i < Teeth; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / Teeth;
        const float a = degrees * Pi / 180.0f;
        gear =
            Union(gear, RoundedBox({mid.x + std::cos(a) * 46, mid.y + std::sin(a) * 46}, 11, 9, 3, degrees));
    }
    c.Fill(Subtract(gear, Circle(mid, 17)), White);
    return c;
}

/// A circular arrow turning clockwise, white so the UI can tint it.
Canvas Retry() {
    Canvas c(128, 128);
    const Point mid{64, 66};
    // Three quarters of a ring, open at the top right, with the arrow head at its open end.
    const Shape arc = Subtract(Ring(mid, 38, 12), Polygon({{64, 66}, {64, 0}, {128, 0}, {128, 66}}));
    const Shape head = Polygon({{48, 8}, {84, 28}, {48, 48}});
    c.Fill(Union(arc, head), White);
    return c;
}

/// A cross, white so the UI can tint it.
Canvas Close() {
    Canvas c(128, 128);
    c.Fill(Union(Capsule({32, 32}, {96, 96}, 11), Capsule({96, 32}, {32, 96}, 11)), White);
    return c;
}

/// A point of the level progress bar: a white disc with a soft grey rim, for tinting.
Canvas LevelPoint() {
    Canvas c(64, 64);
    c.FillOutlined(Circle({32, 32}, 24), White, Hex(0xC9CFDC), 4);
    return c;
}

/// The bonus level's point: a gold disc with a white star.
Canvas BonusPoint() {
    Canvas c(128, 128);
    const Point mid{64, 64};
    c.FillOutlined(Circle(mid, 52), Hex(0xFFC83D), Hex(0xE59E00), 6);
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        const float a = -Pi / 2 + static_cast<float>(i) * Pi / 5;
        const float r = i % 2 == 0 ? 34.0f : 15.0f;
        star.push_back({mid.x + std::cos(a) * r, mid.y + std::sin(a) * r});
    }
    c.Fill(Polygon(star), White);
    return c;
}

// The buy button of an upgrade panel: a rounded face over a darker lip, in green or muted grey.
Canvas BuyButton(std::uint32_t face, std::uint32_t lip) {
    Canvas c(256, 96);
    c.Fill(RoundedBox({128, 52}, 124, 42, 30), Hex(lip));
    c.Fill(RoundedBox({128, 46}, 124, 42, 30), Hex(face));
    return c;
}

// Disc speed: the disc with streaks trailing behind it.
Canvas SpeedIcon() {
    Canvas c(128, 128);
    for (float y : {44.0f, 64.0f, 84.0f})
        c.FillOutlined(Capsule({14, y}, {58, y}, 6), Hex(0x7FD6FF), Ink, 3);
    c.FillOutlined(Circle({82, 64}, 34), Hex(0xFF9F2E), Ink, 4);
    c.Fill(Ring({82, 64}, 18, 6), Hex(0xFFC77A));
    return c;
}

// Size: a round character with four arrows pointing outwards.
Canvas SizeIcon() {
    Canvas c(128, 128);
    c.FillOutlined(Circle({64, 64}, 30), Hex(0x3DDC84), Ink, 4);
    c.Fill(Circle({54, 56}, 6), White);
    c.Fill(Circle({74, 56}, 6), White);
    const Shape arrows =
        Union(Union(Polygon({{64, 4}, {78, 24}, {50, 24}}), Polygon({{64, 124}, {50, 104}, {78, 104}})),
              Union(Polygon({{4, 64}, {24, 50}, {24, 78}}), Polygon({{124, 64}, {104, 78}, {104, 50}})));
    c.FillOutlined(arrows, Hex(0x1B2440), Ink, 2);
    return c;
}

// Currency gain: a coin with a plus.
Canvas GainIcon() {
    Canvas c = Coin();
    const Shape plus = Union(RoundedBox({100, 100}, 22, 8, 4), RoundedBox({100, 100}, 8, 22, 4));
    c.FillOutlined(plus, Hex(0x3DDC84), Ink, 4);
    return c;
}

} // namespace

std::vector<Picture> AllPictures() {
    std::vector<Picture> out;
    for (std::uint32_t i = 0; i < 4; ++i)
        out.push_back({"splat_" + std::to_string(i), Splat(i + 1)});
    out.push_back({"currency", Coin()});
    out.push_back({"currency_grey", GreyCoin()});
    out.push_back({"hammer", Hammer()});
    out.push_back({"chest", Chest()});
    out.push_back({"key", Key()});
    out.push_back({"skull", Skull()});
    out.push_back({"hand", Hand()});
    out.push_back({"arrow", Arrow()});
    out.push_back({"arrow_chevron", Chevron()});
    out.push_back({"pointer_ring", PointerRing()});
    out.push_back({"pointer_dot", PointerDot()});
    out.push_back({"shadow", Shadow()});
    out.push_back({"halo", Halo()});
    out.push_back({"circle", GroundCircle()});
    out.push_back({"gear", Gear()});
    out.push_back({"retry", Retry()});
    out.push_back({"close", Close()});
    out.push_back({"level_point", LevelPoint()});
    out.push_back({"bonus_point", BonusPoint()});
    out.push_back({"buy_button", BuyButton(0x3DDC84, 0x2BAE66)});
    out.push_back({"buy_button_grey", BuyButton(0x9AA3B5, 0x7A8296)});
    out.push_back({"upgrade_disc_speed", SpeedIcon()});
    out.push_back({"upgrade_size", SizeIcon()});
    out.push_back({"upgrade_currency_gain", GainIcon()});
    return out;
}

} // namespace discturf::art
