// The shipped layouts compiled into the program (cmake/EmbedFile.cmake), so that a layout file
// that is missing or broken on disk still leaves the game a screen to show.
#pragma once

#include <string_view>
#include <vector>

namespace discturf {

struct EmbeddedLayout {
    std::string_view name; // the file's name without ".json"
    std::string_view text;
};

/// Every shipped layout, screens first, then popups, then the currency flow's container.
const std::vector<EmbeddedLayout>& EmbeddedLayouts();

} // namespace discturf
