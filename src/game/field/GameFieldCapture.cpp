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
    currentDrawnPoints.clear();
    std::fill(checkedPoints.begin(), checkedPoints.end(), 0);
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

void GameField::CountCellForDrawingPlayer() {
    const int gain = CurrentDrawingPlayer->Id == HumanTeam->Id ? 1 : -1;
    playerArea += gain;
    enemyArea -= gain;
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
    const Team& team = *drawing;
    const std::vector<FloodData> regions = FindRegions();
    const std::vector<const FloodData*> captured = ChooseCapturedRegions(regions);

    std::vector<Coords> flashList;
    for (const GridData* d : currentDrawnPoints)
        flashList.push_back(d->Coords);
    for (const FloodData* region : captured)
        for (const GridData* m : region->FloodPoints)
            flashList.push_back(m->Coords);

    Coords sum{0, 0};
    int n = 0;
    auto take = [&](GridData& cell) {
        if (cell.Occupation != team.Id) {
            sum = sum + cell.Coords;
            n += 1;
            CountCellForDrawingPlayer();
        }
        cell.Occupation = team.Id;
    };
    for (const FloodData* region : captured) {
        for (GridData* m : region->FloodPoints) {
            if (splatHandler) splatHandler->RemoveSplat(m->Coords);
            take(*m);
        }
    }
    for (GridData* d : currentDrawnPoints) {
        d->IsDrawn = false;
        take(*d);
    }

    const engine::Color color = team.ColorDetails.FloorColor;
    for (const GridData* d : currentDrawnPoints)
        PaintPoint(d->Coords, color);
    for (const FloodData* region : captured)
        for (const GridData* m : region->FloodPoints)
            PaintPoint(m->Coords, color);
    UpdateTexture();
    UpdateStats();

    MatchEvents::OnCapture().Invoke(*this, flashList, drawnSplatPoints);

    std::fill(checkedPoints.begin(), checkedPoints.end(), 0);
    currentDrawnPoints.clear();
    drawnSplatPoints.clear();
    if (n >= 1) HandlePaintPercentage({sum.x / n, sum.y / n}, n);
}

// Seeds a fill from each side neighbour, then each diagonal neighbour, of every listed cell.
std::vector<GameField::FloodData> GameField::FindRegions() {
    std::vector<FloodData> regions;
    auto seed = [&](GridData* neighbour) {
        if (!neighbour) return;
        FloodData f;
        FloodPoint(*neighbour, f);
        if (!f.FloodPoints.empty()) regions.push_back(std::move(f));
    };
    for (std::size_t i = 0; i < currentDrawnPoints.size(); ++i) {
        const GridData& d = *currentDrawnPoints[i];
        for (Direction dir : GameFieldInternal::AllDirections)
            seed(GetDirection(d, dir));
        for (CornerDirection dir : GameFieldInternal::AllCornerDirections)
            seed(GetCornerDirection(d, dir));
    }
    return regions;
}

// Every region without a character, then those with one by size (stable), except the biggest.
std::vector<const GameField::FloodData*>
GameField::ChooseCapturedRegions(const std::vector<FloodData>& regions) {
    std::vector<const FloodData*> captured;
    std::vector<const FloodData*> withCharacter;
    for (const FloodData& f : regions)
        (f.DoesIncludePlayer ? withCharacter : captured).push_back(&f);
    std::stable_sort(withCharacter.begin(), withCharacter.end(), [](const FloodData* a, const FloodData* b) {
        return a->FloodPoints.size() < b->FloodPoints.size();
    });
    if (!withCharacter.empty()) withCharacter.pop_back();
    captured.insert(captured.end(), withCharacter.begin(), withCharacter.end());
    return captured;
}

// Admits a cell to the region being filled; false when the cell stops the fill.
bool GameField::EnterFill(GridData& cell, FloodData& f) {
    const std::size_t index = static_cast<std::size_t>(Index(cell.Coords));
    if (checkedPoints[index] || cell.Occupation == DrawingTeam()->Id) return false;
    if (cell.IsPlayerStanding) {
        f.DoesIncludePlayer = true;
        return false;
    }
    if (cell.IsDrawn) return false;
    checkedPoints[index] = 1;
    f.FloodPoints.push_back(&cell);
    return true;
}

// Depth-first fill over Up, Down, Left, Right, with an explicit stack in place of recursion: each
// frame remembers the next direction to try, so cells are reached in the recursive order.
void GameField::FloodPoint(GridData& start, FloodData& f) {
    struct Frame {
        GridData* cell;
        int nextDirection;
    };
    std::vector<Frame> stack;
    if (EnterFill(start, f)) stack.push_back({&start, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.nextDirection == 4) {
            stack.pop_back();
            continue;
        }
        const auto dir = static_cast<Direction>(top.nextDirection++);
        GridData* neighbour = GetDirection(*top.cell, dir);
        if (neighbour && EnterFill(*neighbour, f)) stack.push_back({neighbour, 0});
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
