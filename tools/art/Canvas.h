// A picture being drawn: straight-alpha RGBA floats, shapes given as signed distance functions
// (negative inside, in pixels) and blended over what is there with anti-aliased edges.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace discturf::art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

struct Point {
    float x = 0, y = 0;
};

/// Signed distance in pixels from a point to a shape's edge, negative inside.
using Shape = std::function<float(Point)>;

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Blends colour over every pixel in proportion to how much of it the shape covers
    /// (4 × 4 samples per pixel).
    void Fill(const Shape& shape, Rgba color);
    /// The shape in colour with an outline of `width` pixels around it in outlineColor.
    void FillOutlined(const Shape& shape, Rgba color, Rgba outlineColor, float width);
    /// Blends another picture over this one with its top-left corner at (x, y).
    void Draw(const Canvas& picture, int x, int y);
    /// Every pixel's colour replaced by its luminance, alpha kept.
    void ToGrey();

    Rgba At(int x, int y) const { return pixels_[static_cast<std::size_t>(x + y * width_)]; }
    /// 8-bit RGBA rows, top row first.
    std::vector<std::uint8_t> Bytes() const;
    /// Writes a PNG; false when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    void Blend(int x, int y, Rgba color, float coverage);
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// --- Shapes (pixel coordinates, y down) ---
Shape Circle(Point center, float radius);
Shape Ring(Point center, float radius, float thickness);
/// A box centred on center, half sizes hx, hy, corners rounded by radius, turned by degrees.
Shape RoundedBox(Point center, float hx, float hy, float radius, float degrees = 0);
/// A stroke of the given radius from a to b.
Shape Capsule(Point a, Point b, float radius);
/// A stroke from a (radius ra) to b (radius rb), its sides tangent to both ends.
Shape TaperedStroke(Point a, Point b, float ra, float rb);
/// A convex or concave polygon (points in order).
Shape Polygon(std::vector<Point> points);
/// A closed curve around center whose radius at angle t is radiusAt(t).
Shape RadialBlob(Point center, std::function<float(float)> radiusAt);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
/// The shape grown (positive) or shrunk (negative) by pixels.
Shape Grow(Shape s, float pixels);

} // namespace discturf::art
