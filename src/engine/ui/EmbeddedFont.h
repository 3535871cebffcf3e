// The bytes of the UI font (a rounded bold TrueType font), compiled in by cmake/EmbedFile.cmake.
#pragma once

#include <cstddef>

namespace engine::embedded {
extern const unsigned char uiFont[];
extern const std::size_t uiFontSize;
} // namespace engine::embedded
