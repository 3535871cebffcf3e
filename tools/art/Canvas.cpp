/*
 * Paints shapes into a float RGBA picture and turns the result into 8-bit rows or a PNG. A shape
 * is a function giving the signed distance to an edge; the factories at the end build basic ones
 * and wrap them into unions, cuts and grown copies, holding their inputs by value so that a shape
 * outlives its parts. Fill asks the shape about each pixel, turns the answer into a coverage and
 * passes it to Blend, through which all drawing goes. Later calls therefore lie over earlier ones,
 * and the order of drawing matters.
 */
#include "Canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace discturf::art {

namespace {

constexpr int SamplesPerAxis = 4;
constexpr float Pi = 3.14159265358979f;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

} // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgba{0, 0, 0, 0}) {}

// Puts the colour over the pixel with straight alpha. Dividing by the resulting alpha keeps edges
// free of dark fringes: white at half coverage on an empty pixel stays pure white with alpha 0.5.
// There is no bounds check, so x and y must lie inside the picture.
void Canvas::Blend(int x, int y, Rgba color, float coverage) {
    Rgba& dst = pixels_[static_cast<std::size_t>(x + y * width_)];
    const float a = color.a * coverage;
    const float outA = a + dst.a * (1 - a);
    // Both layers are fully transparent here, and mix would divide by zero.
    if (outA <= 0) return;
    auto mix = [&](float src, float d) { return (src * a + d * dst.a * (1 - a)) / outA; };
    dst = {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA};
}

void Canvas::Fill(const Shape& shape, Rgba color) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Pixels well inside or outside need one sample only.
            const float d = shape({x + 0.5f, y + 0.5f});
            // A pixel's corner is about 0.71 from its centre, so beyond 1.5 no sample can change
            // sides. The spare margin leaves room for shapes whose distance is only approximate.
            if (d > 1.5f) continue;
            if (d < -1.5f) {
                Blend(x, y, color, 1);
                continue;
            }
            int inside = 0;
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 along each axis. Four hits out of 16 give a
            // coverage of 0.25.
            for (int sy = 0; sy < SamplesPerAxis; ++sy)
                for (int sx = 0; sx < SamplesPerAxis; ++sx)
                    inside += shape({x + (sx + 0.5f) / SamplesPerAxis, y + (sy + 0.5f) / SamplesPerAxis}) < 0;
            if (inside > 0)
                Blend(x, y, color, static_cast<float>(inside) / (SamplesPerAxis * SamplesPerAxis));
        }
    }
}

// The outline is a larger copy laid underneath, not a band, so it shows through a translucent
// colour.
void Canvas::FillOutlined(const Shape& shape, Rgba color, Rgba outlineColor, float width) {
    Fill(Grow(shape, width), outlineColor);
    Fill(shape, color);
}

void Canvas::Draw(const Canvas& picture, int x, int y) {
    // Parts that stick out are skipped pixel by pixel, so x and y may be negative.
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            if (x + px >= 0 && y + py >= 0 && x + px < width_ && y + py < height_)
                Blend(x + px, y + py, picture.At(px, py), 1);
}

void Canvas::ToGrey() {
    for (Rgba& p : pixels_) {
        // The weights add up to 1, so white stays white.
        const float l = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
        p = {l, l, l, p.a};
    }
}

std::vector<std::uint8_t> Canvas::Bytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    // Clamping comes first because a value outside 0 to 1 would wrap in eight bits; 0.5 becomes
    // 127.5 and rounds to 128.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (const Rgba& p : pixels_) {
        // Fully transparent pixels carry no colour, so the files do not depend on rounding noise.
        const bool clear = byte(p.a) == 0;
        out.push_back(clear ? 0 : byte(p.r));
        out.push_back(clear ? 0 : byte(p.g));
        out.push_back(clear ? 0 : byte(p.b));
        out.push_back(byte(p.a));
    }
    return out;
}

bool Canvas::SavePng(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = Bytes();
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

Shape Circle(Point c, float radius) {
    return [=](Point p) { return Length(p.x - c.x, p.y - c.y) - radius; };
}

Shape Ring(Point c, float radius, float thickness) {
    // The radius runs along the middle of the band: radius 52 with thickness 12 covers 46 to 58.
    return [=](Point p) { return std::abs(Length(p.x - c.x, p.y - c.y) - radius) - thickness / 2; };
}

// Turns the point into the box's own axes, measures to a box smaller by the radius, then takes the
// radius off. With hx 5 and radius 2, a point 8 along the axis gives 8 - 3 - 2 = 3. The radius
// must not exceed either half size. As y points down, positive degrees turn clockwise on screen.
Shape RoundedBox(Point c, float hx, float hy, float radius, float degrees) {
    const float rad = degrees * Pi / 180;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return [=](Point p) {
        const float dx = p.x - c.x, dy = p.y - c.y;
        const float lx = std::abs(dx * cs + dy * sn) - (hx - radius);
        const float ly = std::abs(-dx * sn + dy * cs) - (hy - radius);
        const float outside = Length(std::max(lx, 0.0f), std::max(ly, 0.0f));
        return outside + std::min(std::max(lx, ly), 0.0f) - radius;
    };
}

Shape Capsule(Point a, Point b, float radius) {
    return [=](Point p) {
        const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const float len2 = bx * bx + by * by;
        // The nearest place on the segment, held to its ends; if a and b coincide the shape is a
        // circle.
        const float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
        return Length(px - bx * h, py - by * h) - radius;
    };
}

Shape TaperedStroke(Point a, Point b, float ra, float rb) {
    return [=](Point p) {
        const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const float h = bx * bx + by * by;
        // The point in units of the stroke's length: qx sideways, qy along it from 0 at a to 1 at
        // b. The ends must differ, or h is zero.
        const float qx = std::abs(px * by - py * bx) / h, qy = (px * bx + py * by) / h;
        const float k = ra - rb;
        const float cx = std::sqrt(std::max(h - k * k, 0.0f)), cy = k;
        const float cross = cx * qy - cy * qx;
        const float n = qx * qx + qy * qy;
        // A negative cross lies nearest the round end at a, one above cx nearest the end at b, and
        // the rest nearest the straight side. From (0,0) to (10,0) with both radii 2, the point
        // (5,6) has cross 5 and gives 10 × 0.6 - 2 = 4.
        if (cross < 0) return std::sqrt(h * n) - ra;
        if (cross > cx) return std::sqrt(h * (n + 1 - 2 * qy)) - rb;
        return cx * qx + cy * qy - ra;
    };
}

// Takes the shortest distance to any edge and gets the sign by counting how many edges a ray to
// the right crosses; an odd count is inside. The list must not be empty.
Shape Polygon(std::vector<Point> v) {
    return [v = std::move(v)](Point p) {
        float d = Length(p.x - v[0].x, p.y - v[0].y);
        bool inside = false;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = p.x - v[i].x, wy = p.y - v[i].y;
            const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            d = std::min(d, Length(wx - ex * h, wy - ey * h));
            // The comparison treats a corner's height the same way for both its edges, so a ray
            // through a corner is not counted twice. It also rules out level edges, whose height
            // difference would divide by zero below.
            const bool crosses = (v[i].y > p.y) != (v[j].y > p.y);
            if (crosses && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// The angle runs from -Pi to Pi, so radiusAt must agree at both ends or the outline gets a step on
// the left.
Shape RadialBlob(Point c, std::function<float(float)> radiusAt) {
    return [=](Point p) {
        const float dx = p.x - c.x, dy = p.y - c.y;
        // Not an exact distance, but close enough near the edge of a gently wavy outline.
        return (Length(dx, dy) - radiusAt(std::atan2(dy, dx))) * 0.8f;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Point p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape from, Shape cut) {
    // Negating the cut swaps its inside and outside: at the centre of a circle of 24 with a hole
    // of 10, max(-24, 10) = 10, which is outside.
    return [=](Point p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Point p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape s, float pixels) {
    return [=](Point p) { return s(p) - pixels; };
}

} // namespace discturf::art
