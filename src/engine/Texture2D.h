// A run-time texture: a CPU-side RGBA8 pixel buffer of fixed size. SetPixels writes the buffer;
// Apply() "uploads" it: the whole buffer becomes the texture's content and version() grows by one,
// which tells a renderer to re-read pixels(). Headless builds only count the uploads.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    /// A width × height texture, every pixel transparent black.
    Texture2D(int width, int height, bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipChain() const { return mipChain_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

    /// Writes the whole buffer from width × height colours, row by row from the bottom row (pixel
    /// (x, y) is element x + y × width). A buffer of another length is logged and ignored.
    void SetPixels(std::span<const Color> colors);
    void SetPixel(int x, int y, Color color);
    /// Writes one pixel already in texel form; outside the texture nothing happens.
    void SetPixel32(int x, int y, Color32 color) {
        if (Contains(x, y)) pixels_[static_cast<std::size_t>(x + y * width_)] = color;
    }
    /// The buffered pixel; transparent black outside the texture.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    const std::vector<Color32>& pixels() const { return pixels_; }

    /// Uploads the whole buffer.
    void Apply() { ++version_; }
    /// Number of uploads so far.
    std::uint64_t version() const { return version_; }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int width_;
    int height_;
    bool mipChain_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

} // namespace engine
