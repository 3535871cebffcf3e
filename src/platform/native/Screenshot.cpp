/*
 * Reads the framebuffer back as RGBA bytes, turns the rows over and writes them out as a PNG. It
 * needs a current GL context.
 */
#include "platform/native/Screenshot.h"

#include "render/gl/GlHeaders.h"

#include <stb_image_write.h>

#include <cstring>
#include <vector>

namespace discturf::platform {

bool SaveScreenshot(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // Rows are packed without padding, matching the row length computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; PNG's at the top.
    std::vector<unsigned char> flipped(pixels.size());
    // With height 3, output row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &pixels[static_cast<std::size_t>(height - 1 - y) * row], row);
    // Alpha left by blending would make parts of the PNG see-through.
    for (std::size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

} // namespace discturf::platform
