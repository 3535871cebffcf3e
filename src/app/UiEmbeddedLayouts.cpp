/*
 * Declares the byte arrays of the built-in layouts and offers them as one table of names and text
 * views. The table is made on the first call and shared by later ones, and its views point into
 * the arrays without copying. A new layout needs an entry in both lists, the declarations and the
 * table.
 */
#include "app/UiEmbeddedLayouts.h"

#include <cstddef>

// Generated from assets/layouts/<name>.json by the build (see CMakeLists.txt).
namespace engine::embedded {
// For MainMenu this declares layoutMainMenu and layoutMainMenuSize. The extern matters, because a
// const at namespace scope is otherwise private to its own source file.
#define DISCTURF_EMBEDDED_LAYOUT(name)                                                                       \
    extern const unsigned char layout##name[];                                                               \
    extern const std::size_t layout##name##Size;
DISCTURF_EMBEDDED_LAYOUT(MainMenu)
DISCTURF_EMBEDDED_LAYOUT(InGame)
DISCTURF_EMBEDDED_LAYOUT(LevelCompleted)
DISCTURF_EMBEDDED_LAYOUT(GameOver)
DISCTURF_EMBEDDED_LAYOUT(Loading)
DISCTURF_EMBEDDED_LAYOUT(PopupSettings)
DISCTURF_EMBEDDED_LAYOUT(PopupGiftRoom)
DISCTURF_EMBEDDED_LAYOUT(VeskFlow)
DISCTURF_EMBEDDED_LAYOUT(Debug)
DISCTURF_EMBEDDED_LAYOUT(PopupColorPicker)
#undef DISCTURF_EMBEDDED_LAYOUT
} // namespace engine::embedded

namespace discturf {

namespace {
// The size is passed along, so the bytes need no terminating zero.
std::string_view Text(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}
} // namespace

const std::vector<EmbeddedLayout>& EmbeddedLayouts() {
    using namespace engine::embedded;
    // UiLayout::ShippedNames lists the names in the order written here.
    static const std::vector<EmbeddedLayout> layouts = {
        {"MainMenu", Text(layoutMainMenu, layoutMainMenuSize)},
        {"InGame", Text(layoutInGame, layoutInGameSize)},
        {"LevelCompleted", Text(layoutLevelCompleted, layoutLevelCompletedSize)},
        {"GameOver", Text(layoutGameOver, layoutGameOverSize)},
        {"Loading", Text(layoutLoading, layoutLoadingSize)},
        {"PopupSettings", Text(layoutPopupSettings, layoutPopupSettingsSize)},
        {"PopupGiftRoom", Text(layoutPopupGiftRoom, layoutPopupGiftRoomSize)},
        {"VeskFlow", Text(layoutVeskFlow, layoutVeskFlowSize)},
        {"Debug", Text(layoutDebug, layoutDebugSize)},
        {"PopupColorPicker", Text(layoutPopupColorPicker, layoutPopupColorPickerSize)},
    };
    return layouts;
}

} // namespace discturf
