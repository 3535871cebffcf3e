#include "ui/InlineIcons.h"

#include "engine/ui/Text.h"

void InlineIcons::Install() {
    // The stand-in colours show while the pictures are not there: gold, and a grey.
    engine::ui::Text::SetInlineSprites(
        {{"currency", {1.0f, 0.78f, 0.16f, 1.0f}}, {"currency_grey", {0.62f, 0.62f, 0.62f, 1.0f}}});
}
