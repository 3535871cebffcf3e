// Flashes of freshly captured cells and of the trail splats: each listed cell (or its splat)
// goes from white to the drawing team's floor colour over FlashDuration with in-out-sine easing.
// The first step runs when the routine starts, in the frame of the capture; several flashes may
// run at once, and the last to write a cell in a frame wins.
#include "engine/Time.h"
#include "framework/utils/EaseFunctionHelper.h"
#include "game/field/GameField.h"
#include "game/field/SplatHandler.h"

#include <functional>
#include <span>
#include <utility>
#include <vector>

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
    KeepCellList(std::move(coordsList));
}

engine::Routine GameField::FlashSplatsRoutine(std::vector<Coords> splatCoords) {
    auto recolor = [this, &splatCoords](engine::Color color) {
        if (!splatHandler) return;
        for (Coords c : splatCoords)
            splatHandler->UpdateSplatColor(c, color);
    };
    co_await Flash(DrawingColor(), recolor, [] {});
    KeepCellList(std::move(splatCoords));
}

bool GameField::FlashPaintedPixels(const std::vector<Coords>& coordsList) {
    captureFlashStarted = StartCoroutine(FlashPixelsRoutine(CellListOf(coordsList))).IsRunning();
    return captureFlashStarted;
}

void GameField::FlashDrawnSplats(const std::vector<Coords>& splatCoords) {
    StartCoroutine(FlashSplatsRoutine(CellListOf(splatCoords)));
}

// Each flash holds its own copy of its cells, in a list taken from the spares and given back when
// the flash ends, so that flashes do not allocate once the spares are as many as ever ran at once.
std::vector<GameField::Coords> GameField::CellListOf(std::span<const Coords> cells) {
    std::vector<Coords> list;
    if (!spareCellLists.empty()) {
        list = std::move(spareCellLists.back());
        spareCellLists.pop_back();
    }
    list.assign(cells.begin(), cells.end());
    return list;
}

void GameField::KeepCellList(std::vector<Coords> list) {
    if (spareCellLists.size() < spareCellLists.capacity()) spareCellLists.push_back(std::move(list));
}

void GameField::ReserveFlashStorage(std::size_t listSize) {
    constexpr std::size_t Lists = 8; // flashes running at once: a capture's and its splats', twice over
    spareCellLists.reserve(Lists);
    while (spareCellLists.size() < Lists)
        spareCellLists.emplace_back();
    for (std::vector<Coords>& list : spareCellLists)
        list.reserve(listSize);
}
