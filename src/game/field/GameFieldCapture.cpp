// The ends of a throw (release, catch) and the capture of territory when a trail is closed.
#include "game/characters/PlayerData.h"
#include "game/field/GameField.h"
#include "game/field/SplatHandler.h"
#include "game/flow/MatchEvents.h"
#include "game/stadium/Team.h"

#include <algorithm>
#include <cmath>

void GameField::OnDiscThrown(int /*id*/) {
    isDiscFlying = true;
}

void GameField::ResetState() {
    isDiscDrawing = false;
    CurrentDrawingPlayer = nullptr;
    currentDrawnPoints.clear(); // the fill's marks are already gone: each capture clears its own
}

void GameField::OnDiscCaught(int id, const FieldDisc& /*disc*/) {
    const Team* team = DrawingTeam();
    if (!team) return;
    isDiscFlying = false;
    if (id == team->Id) {
        if (isDirectMode() || !isDiscDrawing) return;
        CloseToCatcher();
        return;
    }
    splatOrder += 1;
    if (isDirectMode()) return;
    FadeTrail();
}

// Closes the trail along the straight line from the disc's last cell to the catcher's cell.
void GameField::CloseToCatcher() {
    const Team& team = *DrawingTeam();
    const GridData* catcher = team.Id == HumanTeam->Id ? playerPoint : enemyPoint;
    std::vector<Coords> list;
    list.reserve(currentDrawnPoints.size() + 1);
    for (const GridData* d : currentDrawnPoints)
        list.push_back(d->Coords);
    list.push_back(discPoint->Coords);
    if (catcher) {
        const std::vector<Coords> line = HandleLine(discPoint->Coords, catcher->Coords, false);
        list.insert(list.end(), line.begin(), line.end());
    }
    for (Coords p : list)
        AddSplat(p, true);
    DrawLine(list);
    isDiscDrawing = false;
}

// The rival caught the disc: the open trail fades and nothing changes owner.
void GameField::FadeTrail() {
    if (splatHandler)
        for (Coords c : drawnSplatPoints)
            splatHandler->FadeOutsplat(c);
    drawnSplatPoints.clear();
    currentDrawnPoints.clear();
    isDiscDrawing = false;
}

void GameField::TakeForDrawingTeam(GridData& cell, Coords& sum, int& n) {
    if (SetOwner(cell, fillTeamId)) {
        sum = sum + cell.Coords;
        n += 1;
    }
}

void GameField::FloodDrawnCoords() {
    const Team* drawing = DrawingTeam();
    if (!drawing) {
        // Nobody is drawing, so nothing is captured; the line's marks must not outlive the call.
        for (GridData* d : currentDrawnPoints)
            d->IsDrawn = false;
        currentDrawnPoints.clear();
        return;
    }
    fillTeamId = drawing->Id;
    FindRegions();
    ChooseCapturedRegions();

    std::size_t flashSize = currentDrawnPoints.size();
    for (const FloodData* region : capturedRegions)
        flashSize += region->FloodPoints.size();
    // The flash list: the line's cells, then the captured regions' cells, region by region.
    flashList.clear();
    flashList.reserve(flashSize);
    for (const GridData* d : currentDrawnPoints)
        flashList.push_back(d->Coords);

    Coords sum{0, 0};
    int n = 0;
    SplatHandler* splats = splatHandler.get();
    for (const FloodData* region : capturedRegions) {
        for (GridData* m : region->FloodPoints) {
            flashList.push_back(m->Coords);
            if (splats && splats->MayHaveSplat(m->Coords)) splats->RemoveSplat(m->Coords);
            TakeForDrawingTeam(*m, sum, n);
            m->IsFilled = false; // cleared while the cell is at hand; the kept region's below
        }
    }
    for (GridData* d : currentDrawnPoints) {
        d->IsDrawn = false;
        TakeForDrawingTeam(*d, sum, n);
    }
    // Each cell that changed owner counts for the drawing character's side.
    const int gain = CurrentDrawingPlayer->Id == HumanTeam->Id ? n : -n;
    playerArea += gain;
    enemyArea -= gain;
    UpdateTexture();
    UpdateStats();

    captureFlashStarted = false;
    MatchEvents::OnCapture().Invoke(*this, flashList, drawnSplatPoints);
    // The flash's first frame writes every cell of the flash list, which are the cells taken
    // here, before the texture is uploaded again; so they are painted by it alone. Only when no
    // flash runs (nothing shows the match, or the field's object is inactive) do they get the
    // team's colour here, from the flash list, which holds them in the same order.
    if (!captureFlashStarted) PaintCells(flashList, drawing->ColorDetails.FloorColor);

    // Every cell the fills marked is in one of the regions: the captured ones are cleared above.
    if (keptRegion)
        for (GridData* cell : keptRegion->FloodPoints)
            cell->IsFilled = false;
    currentDrawnPoints.clear();
    drawnSplatPoints.clear();
    if (n >= 1) HandlePaintPercentage({sum.x / n, sum.y / n}, n);
}

// Seeds a fill from each side neighbour, then each diagonal neighbour, of every listed cell. The
// regions found are the first regionCount entries of regions.
void GameField::FindRegions() {
    regionCount = 0;
    auto seed = [&](GridData* neighbour) {
        if (!neighbour) return;
        if (regionCount == regions.size()) regions.emplace_back();
        FloodData& f = regions[regionCount];
        f.FloodPoints.clear();
        f.DoesIncludePlayer = false;
        FloodPoint(*neighbour, f);
        if (!f.FloodPoints.empty()) ++regionCount;
    };
    for (std::size_t i = 0; i < currentDrawnPoints.size(); ++i) {
        const GridData& d = *currentDrawnPoints[i];
        for (Direction dir : GameFieldInternal::AllDirections)
            seed(GetDirection(d, dir));
        for (CornerDirection dir : GameFieldInternal::AllCornerDirections)
            seed(GetCornerDirection(d, dir));
    }
}

// Every region without a character, then those with one by size (stable), except the biggest.
void GameField::ChooseCapturedRegions() {
    capturedRegions.clear();
    regionsWithCharacter.clear();
    for (std::size_t r = 0; r < regionCount; ++r)
        (regions[r].DoesIncludePlayer ? regionsWithCharacter : capturedRegions).push_back(&regions[r]);
    std::stable_sort(
        regionsWithCharacter.begin(), regionsWithCharacter.end(),
        [](const FloodData* a, const FloodData* b) { return a->FloodPoints.size() < b->FloodPoints.size(); });
    keptRegion = nullptr;
    if (!regionsWithCharacter.empty()) {
        keptRegion = regionsWithCharacter.back();
        regionsWithCharacter.pop_back();
    }
    capturedRegions.insert(capturedRegions.end(), regionsWithCharacter.begin(), regionsWithCharacter.end());
}

// Admits a cell to the region being filled; false when the cell stops the fill.
bool GameField::EnterFill(GridData& cell, FloodData& f) {
    if (cell.IsFilled || cell.Occupation == fillTeamId) return false;
    if (cell.IsPlayerStanding) {
        f.DoesIncludePlayer = true;
        return false;
    }
    if (cell.IsDrawn) return false;
    cell.IsFilled = true;
    f.FloodPoints.push_back(&cell);
    return true;
}

// Depth-first fill over Up, Down, Left, Right, with an explicit stack in place of recursion. A
// cell admitted to the region stacks its neighbours in reverse order, and each is tested when it
// comes off the stack: that is when the recursive fill would test it, after the whole fill from
// the neighbours before it, so cells are reached in the recursive order. A neighbour that stops
// the fill for good (reached already, the drawing team's, drawn or stood on) is dealt with at
// once instead of being stacked.
void GameField::FloodPoint(GridData& start, FloodData& f) {
    // The tests of EnterFill in its order: a drawn cell stood on still counts as stood on.
    auto stack = [&](GridData* cell) {
        if (cell->IsFilled || cell->Occupation == fillTeamId) return;
        if (cell->IsPlayerStanding) {
            f.DoesIncludePlayer = true;
            return;
        }
        if (!cell->IsDrawn) fillStack.push_back(cell);
    };
    if (!EnterFill(start, f)) return;
    fillStack.clear();
    fillStack.push_back(&start);
    while (!fillStack.empty()) {
        GridData* cell = fillStack.back();
        fillStack.pop_back();
        // A stacked cell passed every other test of EnterFill, and none of those can change
        // during the fill; only another branch of the fill may have reached it meanwhile.
        if (cell != &start) {
            if (cell->IsFilled) continue;
            cell->IsFilled = true;
            f.FloodPoints.push_back(cell);
        }
        const Coords c = cell->Coords;
        if (c.x + 1 < gridWidth) stack(cell + 1);          // Right
        if (c.x > 0) stack(cell - 1);                      // Left
        if (c.y > 0) stack(cell - gridWidth);              // Down
        if (c.y + 1 < gridHeight) stack(cell + gridWidth); // Up
    }
}

void GameField::HandlePaintPercentage(Coords center, int pixelCount) {
    const engine::Vector3 position = GridToWorld(center);
    float percent = static_cast<float>(pixelCount) / static_cast<float>(gridWidth * gridHeight);
    engine::Color color;
    if (DrawingTeam()->Id == AITeam->Id) {
        color = HumanTeam->ColorDetails.FloorColor;
        percent = -percent;
    } else {
        color = AITeam->ColorDetails.FloorColor;
    }
    MatchEvents::OnCaptureShare().Invoke(position, percent, color);
}
