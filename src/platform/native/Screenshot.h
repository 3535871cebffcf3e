// Saves what the current GL framebuffer shows as a PNG file.
#pragma once

#include <string>

namespace discturf::platform {

/// Reads width x height pixels of the bound framebuffer and writes them to path, top row first;
/// false with the reason in error.
bool SaveScreenshot(const std::string& path, int width, int height, std::string& error);

} // namespace discturf::platform
