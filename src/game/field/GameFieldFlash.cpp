// Flashes of freshly captured cells and of the trail splats: each listed cell (or its splat)
// goes from white to the drawing team's floor colour over FlashDuration with in-out-sine easing.
// The first step runs when the routine starts, in the frame of the capture; several flashes may
// run at once, and the last to write a cell in a frame wins.
#include "engine/Time.h"
#include "framework/utils/EaseFunctionHelper.h"
#include "game/field/GameField.h"
#include "game/field/SplatHandler.h"

#include <functional>
#include <utility>

namespace {

constexpr float FlashDuration = 0.5f;

// Hands `show` the blend of white and target once per frame until FlashDuration has passed,
// running afterFrame after each frame's wait, then hands it target itself.
engine::Routine Flash(engine::Color target, std::function<void(engine::Color)> show,
                      std::function<void()> afterFrame) {
    float timer = 0;
    while (timer < FlashDuration) {
        timer += engine::Time::deltaTime();
        const float t =
            engine::Mathf::Clamp01(VeskGames::EaseFunctionHelper::EaseInOutSine(timer / FlashDuration));
        show(engine::Color::Lerp(engine::Color::White(), target, t));
        co_await engine::WaitFrame{};
        afterFrame();
    }
    show(target);
}

} // namespace

engine::Routine GameField::FlashPixelsRoutine(std::vector<Coords> coordsList) {
    auto paint = [this, &coordsList](engine::Color color) { PaintCells(coordsList, color); };
    co_await Flash(DrawingColor(), paint, [this] { UpdateTexture(); });
    UpdateTexture();
}

engine::Routine GameField::FlashSplatsRoutine(std::vector<Coords> splatCoords) {
    auto recolor = [this, &splatCoords](engine::Color color) {
        if (!splatHandler) return;
        for (Coords c : splatCoords)
            splatHandler->UpdateSplatColor(c, color);
    };
    co_await Flash(DrawingColor(), recolor, [] {});
}

bool GameField::FlashPaintedPixels(std::vector<Coords> coordsList) {
    captureFlashStarted = StartCoroutine(FlashPixelsRoutine(std::move(coordsList))).IsRunning();
    return captureFlashStarted;
}

void GameField::FlashDrawnSplats(std::vector<Coords> splatCoords) {
    StartCoroutine(FlashSplatsRoutine(std::move(splatCoords)));
}
