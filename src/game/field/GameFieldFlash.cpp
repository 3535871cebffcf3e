// Flashes of freshly captured cells and of the trail splats.
// Stand-in: the routines end at once; the capture has already painted the cells in their final
// colour, so the floor is right without the white-to-colour animation.
#include "game/field/GameField.h"

#include <utility>

engine::Routine GameField::FlashPixelsRoutine(std::vector<Coords> /*coordsList*/) {
    co_return;
}

engine::Routine GameField::FlashSplatsRoutine(std::vector<Coords> /*splatCoords*/) {
    co_return;
}

void GameField::FlashPaintedPixels(std::vector<Coords> coordsList) {
    StartCoroutine(FlashPixelsRoutine(std::move(coordsList)));
}

void GameField::FlashDrawnSplats(std::vector<Coords> splatCoords) {
    StartCoroutine(FlashSplatsRoutine(std::move(splatCoords)));
}
