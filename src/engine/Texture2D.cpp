/*
 * Holds the bounds and length checks around a row-by-row pixel buffer. Colours are converted to
 * Color32 on the way in, and writes here leave version() alone until Apply() is called.
 */
#include "engine/Texture2D.h"

#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace engine {

// Negative sizes become 0, so -4 x 8 gives an empty buffer. The buffer is sized from the clamped
// members, which are declared, and so initialised, before it.
Texture2D::Texture2D(int width, int height, bool mipChain)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{0, 0, 0, 0}) {}

void Texture2D::SetPixels(std::span<const Color> colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture; ignored");
        return;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(),
                   [](const Color& c) { return Color32::From(c); });
}

void Texture2D::SetPixel(int x, int y, Color color) {
    SetPixel32(x, y, Color32::From(color));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (!Contains(x, y)) return Color32{0, 0, 0, 0};
    // In a texture 4 wide, pixel (2, 1) is element 2 + 1 * 4 = 6.
    return pixels_[static_cast<std::size_t>(x + y * width_)];
}

} // namespace engine
