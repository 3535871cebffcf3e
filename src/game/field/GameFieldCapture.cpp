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
    // The buffers are kept between closings; taken out while in use, they stay whole should a
    // closing start again from within.
    std::vector<Coords> list = std::move(closingLine);
    std::vector<Coords> line = std::move(closingPart);
    list.clear();
    for (const GridData* d : currentDrawnPoints)
        list.push_back(d->Coords);
    list.push_back(discPoint->Coords);
    if (catcher) {
        HandleLine(discPoint->Coords, catcher->Coords, false, line);
        list.insert(list.end(), line.begin(), line.end());
    }
    for (Coords p : list)
        AddSplat(p, true);
    DrawLine(list);
    isDiscDrawing = false;
    closingLine = std::move(list);
    closingPart = std::move(line);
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

// A captured region's cells go to the flash list from `flash` on and to the drawing team, and
// lose their splats. Returns the end of the cells written.
GameField::Coords* GameField::TakeRegion(std::span<GridData* const> cells, Coords* flash, Coords& sum,
                                         int& n) {
    SplatHandler* const splats = splatHandler.get();
    const int team = fillTeamId;
    // Summed in locals: the splat handler's calls could otherwise change sum and n.
    Coords taken = sum;
    int count = n;
    for (GridData* m : cells) {
        const Coords c = m->Coords;
        *flash++ = c;
        if (splats && splats->MayHaveSplat(c)) splats->RemoveSplat(c);
        if (SetOwner(*m, team)) {
            taken = taken + c;
            count += 1;
        }
    }
    sum = taken;
    n = count;
    return flash;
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
    flashList.resize(flashSize);
    Coords* flash = flashList.data();
    for (const GridData* d : currentDrawnPoints)
        *flash++ = d->Coords;

    Coords sum{0, 0};
    int n = 0;
    for (const FloodData* region : capturedRegions)
        flash = TakeRegion(region->FloodPoints, flash, sum, n);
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

    currentDrawnPoints.clear();
    drawnSplatPoints.clear();
    if (n >= 1) HandlePaintPercentage({sum.x / n, sum.y / n}, n);
}

// Seeds a fill from each side neighbour, then each diagonal neighbour, of every listed cell. The
// regions found are the first regionCount entries of regions.
void GameField::FindRegions() {
    // Sized at set-up for a grid of this size, except in direct mode, whose play captures nothing.
    if (fillStack.size() != 3 * gameGrid.size() + 2) ReserveCaptureStorage();
    regionCount = 0;
    floodCellCount = 0;
    // A new stamp marks this capture's cells; the marks are wiped once the stamps run out.
    if (++fillStamp == BorderMark) {
        for (int y = 0; y < gridHeight; ++y)
            std::fill_n(fillReached.begin() + static_cast<std::ptrdiff_t>(MarkIndex({0, y})), gridWidth, 0);
        fillStamp = 1;
    }
    auto seed = [&](GridData* neighbour) {
        if (!neighbour) return;
        if (regionCount == regions.size()) regions.emplace_back();
        FloodData& f = regions[regionCount];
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
    // A stable sort by size, by insertion: the regions are few, and the library's stable sort
    // would ask the heap for a buffer.
    std::vector<const FloodData*>& sorted = regionsWithCharacter;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const FloodData* region = sorted[i];
        std::size_t j = i;
        for (; j > 0 && region->FloodPoints.size() < sorted[j - 1]->FloodPoints.size(); --j)
            sorted[j] = sorted[j - 1];
        sorted[j] = region;
    }
    // The biggest region with a character stays its team's.
    if (!regionsWithCharacter.empty()) regionsWithCharacter.pop_back();
    capturedRegions.insert(capturedRegions.end(), regionsWithCharacter.begin(), regionsWithCharacter.end());
}

// Depth-first fill over Up, Down, Left, Right, with an explicit stack in place of recursion. A
// cell admitted to the region stacks its neighbours in reverse order, and each is tested when it
// comes off the stack: that is when the recursive fill would test it, after the whole fill from
// the neighbours before it, so cells are reached in the recursive order. A neighbour that stops
// the fill for good (reached already, outside the grid, the drawing team's, drawn or stood on)
// is dealt with at once instead of being stacked. The region's cells go to floodCells.
void GameField::FloodPoint(GridData& start, FloodData& f) {
    // Locals, so that the byte stores of the marks do not make the compiler reload them.
    GridData* const cells = gameGrid.data();
    std::uint8_t* const reached = fillReached.data();
    std::uint64_t* const stack = fillStack.data();
    GridData** const region = floodCells.data() + floodCellCount;
    const auto rowCells = static_cast<std::uint32_t>(gridWidth);
    const std::uint32_t rowMarks = rowCells + 2;
    const int team = fillTeamId;
    const std::uint8_t stamp = fillStamp;
    std::size_t top = 0;
    std::size_t count = 0;
    bool includesCharacter = false;
    // The tests in their order: a drawn cell stood on still counts as stood on. Each admitted cell
    // stacks at most 3 cells (the one it was stacked by is reached), the start 4: fillStack holds
    // 3 per grid cell and 2 more.
    auto consider = [&](std::uint32_t cell, std::uint32_t mark) {
        if (reached[mark] >= stamp) return; // this capture's stamp, or the border's
        const GridData& c = cells[cell];
        if (c.Occupation == team) return;
        // One test for the common case, a cell neither stood on nor drawn.
        if (c.IsPlayerStanding | c.IsDrawn) {
            includesCharacter = includesCharacter || c.IsPlayerStanding;
            return;
        }
        stack[top++] = cell | std::uint64_t{mark} << 32;
    };
    consider(static_cast<std::uint32_t>(&start - cells), static_cast<std::uint32_t>(MarkIndex(start.Coords)));
    while (top != 0) {
        const std::uint64_t e = stack[--top];
        const auto cell = static_cast<std::uint32_t>(e);
        const auto mark = static_cast<std::uint32_t>(e >> 32);
        // A stacked cell passed every other test, and none of those can change during the fill;
        // only another branch of the fill may have reached it meanwhile.
        if (reached[mark] >= stamp) continue;
        reached[mark] = stamp;
        region[count++] = cells + cell;
        consider(cell + 1, mark + 1);               // Right
        consider(cell - 1, mark - 1);               // Left
        consider(cell - rowCells, mark - rowMarks); // Down
        consider(cell + rowCells, mark + rowMarks); // Up
    }
    f.FloodPoints = {region, count};
    f.DoesIncludePlayer = f.DoesIncludePlayer || includesCharacter;
    floodCellCount += count;
}

void GameField::ReserveCaptureStorage() {
    const auto cells = static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight);
    fillReached.assign(static_cast<std::size_t>(gridWidth + 2) * static_cast<std::size_t>(gridHeight + 2),
                       BorderMark);
    for (int y = 0; y < gridHeight; ++y)
        std::fill_n(fillReached.begin() + static_cast<std::ptrdiff_t>(MarkIndex({0, y})), gridWidth, 0);
    fillStamp = 0;
    fillStack.resize(3 * cells + 2);
    floodCells.resize(cells);
    floodCellCount = 0;
    // A capture's regions are disjoint and mostly few; the flash list holds the line's cells and
    // at most every cell of the grid.
    constexpr std::size_t TypicalRegions = 64;
    for (auto* list : {&capturedRegions, &regionsWithCharacter})
        list->reserve(TypicalRegions);
    regions.reserve(TypicalRegions);
    flashList.reserve(2 * cells);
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
