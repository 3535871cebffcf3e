// Painting: standing cells, straight lines of cells, the direct-mode brush and the trail of the
// disc in regular mode.
#include "game/characters/PlayerData.h"
#include "game/field/GameField.h"
#include "game/field/SplatHandler.h"
#include "game/stadium/Team.h"

#include <algorithm>
#include <cmath>
#include <cstring>

const Team* GameField::DrawingTeam() const {
    return CurrentDrawingPlayer ? CurrentDrawingPlayer->Team : nullptr;
}

engine::Color GameField::DrawingColor() const {
    const Team* team = DrawingTeam();
    return team ? team->ColorDetails.FloorColor : engine::Color::White();
}

void GameField::AddSplat(Coords coords, bool willSplash) {
    if (splatHandler) splatHandler->AddSplat(coords, DrawingColor(), splatOrder, willSplash);
}

void GameField::UpdatePlayerPos(engine::Vector3 position) {
    UpdateCharacterPos(position, playerPoint);
}

void GameField::UpdateEnemyPos(engine::Vector3 position) {
    UpdateCharacterPos(position, enemyPoint);
}

void GameField::UpdateCharacterPos(engine::Vector3 pos, GridData*& point) {
    if (gameGrid.empty()) return;
    const Coords c = WorldToGridClamped(pos);
    if (point && point->Coords == c) return;
    if (point) point->IsPlayerStanding = false;
    point = GetCell(c);
    point->IsPlayerStanding = true;
}

// Cells between from and to, walked in steps of one cell along the longer axis with the position
// accumulated in single precision and rounded half to even. Without isAllTheWay: the cells
// strictly between the two ends, every k-th one from the first. With it: from beside `from`,
// past `to`, up to the last cell inside the grid.
std::vector<GameField::Coords> GameField::HandleLine(Coords from, Coords to, bool isAllTheWay) const {
    std::vector<Coords> points;
    HandleLine(from, to, isAllTheWay, points);
    return points;
}

void GameField::HandleLine(Coords from, Coords to, bool isAllTheWay, std::vector<Coords>& points) const {
    points.clear();
    if (from == to) {
        points.push_back(to);
        return;
    }
    const float dx = static_cast<float>(to.x - from.x);
    const float dy = static_cast<float>(to.y - from.y);
    const float steps = std::max(std::fabs(dx), std::fabs(dy));
    if (steps <= 1.0f && !isAllTheWay) return;
    const int k = std::max(1, isDirectMode() ? brushSizeDirect / 2 : brushSizeRegular);
    const float stepX = dx / steps;
    const float stepY = dy / steps;
    float px = static_cast<float>(from.x);
    float py = static_cast<float>(from.y);
    for (int j = 1;; ++j) {
        px += stepX;
        py += stepY;
        const Coords point{engine::Mathf::RoundToInt(px), engine::Mathf::RoundToInt(py)};
        if (isAllTheWay && !IsValid(point)) break;
        if ((j - 1) % k == 0) points.push_back(point);
        if (!isAllTheWay && static_cast<float>(j + 1) >= steps) break;
    }
}

void GameField::DrawCoords(Coords coords) {
    GridData* cell = GetCell(coords);
    if (!cell) return;
    cell->IsDrawn = true;
    currentDrawnPoints.push_back(cell);
}

void GameField::DrawLine(const std::vector<Coords>& points) {
    for (Coords p : points)
        DrawCoords(p);
    FloodDrawnCoords();
    UpdateTexture();
}

void GameField::ApplyBrush(Coords base) {
    const Team* team = DrawingTeam();
    if (!team || gameGrid.empty()) return;
    const int r = brushSize();
    const int xMin = engine::Mathf::Clamp(base.x - r + 1, 0, gridWidth - 1);
    const int xMax = engine::Mathf::Clamp(base.x + r - 1, 0, gridWidth - 1);
    const int yMin = engine::Mathf::Clamp(base.y - r + 1, 0, gridHeight - 1);
    const int yMax = engine::Mathf::Clamp(base.y + r - 1, 0, gridHeight - 1);
    const engine::Color color = team->ColorDetails.FloorColor;
    const std::vector<engine::Color>& painted = ColorBuffer();
    for (int y = yMin; y <= yMax; ++y) {
        for (int x = xMin; x <= xMax; ++x) {
            const int ox = x - base.x, oy = y - base.y;
            if (ox * ox + oy * oy >= r * r) continue;
            // Strokes overlap: most cells already hold the colour, and painting them changes nothing.
            if (std::memcmp(&painted[static_cast<std::size_t>(Index({x, y}))], &color, sizeof color) != 0)
                PaintPoint({x, y}, color);
            GridData& cell = gameGrid[static_cast<std::size_t>(Index({x, y}))]; // inside: clamped above
            if (SetOwner(cell, team->Id)) {
                const int gain = team->Id == Team::HumanId ? 1 : -1;
                playerArea += gain;
                enemyArea -= gain;
            }
        }
    }
    UpdateTexture();
    UpdateStats();
}

void GameField::UpdateDiscPos(FieldDisc& disc) {
    if (!gameGrid.empty()) {
        const Coords c = WorldToGridClamped(disc.FieldPosition());
        if (!discPoint || !isDiscFlying || !DrawingTeam()) {
            discPoint = GetCell(c);
        } else {
            // The line's buffer is kept between frames; taken out while in use, it stays whole
            // should anything follow the disc again from within.
            std::vector<Coords> line = std::move(discLine);
            HandleLine(discPoint->Coords, c, false, line);
            if (isDirectMode()) {
                for (Coords p : line)
                    ProcessDiscMovementPointDirectMode(p);
            } else {
                FollowDiscRegular(line, c, disc);
            }
            discLine = std::move(line);
        }
    }
    disc.DidHitBorder = false;
}

void GameField::FollowDiscRegular(const std::vector<Coords>& line, Coords discCell, FieldDisc& disc) {
    for (Coords p : line) {
        if (p == discPoint->Coords) continue;
        ProcessDiscMovementPoint(p);
    }
    if (disc.DidHitBorder && isDiscDrawing) CloseAgainstWall(discCell, disc.BorderHitPoint);
}

// Extends the trail from the disc through the wall hit to the grid edge and closes it there.
void GameField::CloseAgainstWall(Coords discCell, engine::Vector3 borderHitPoint) {
    // The buffers are kept between closings (see CloseToCatcher).
    std::vector<Coords> list = std::move(closingLine);
    std::vector<Coords> beyond = std::move(closingPart);
    list.clear();
    for (const GridData* d : currentDrawnPoints)
        list.push_back(d->Coords);
    list.push_back(discCell);
    HandleLine(discCell, WorldToGrid(borderHitPoint), true, beyond);
    list.insert(list.end(), beyond.begin(), beyond.end());
    for (Coords p : list)
        AddSplat(p, true);
    DrawLine(list);
    isDiscDrawing = false;
    discPoint = GetCell(discCell);
    closingLine = std::move(list);
    closingPart = std::move(beyond);
}

void GameField::ProcessDiscMovementPointDirectMode(Coords p) {
    ApplyBrush(p);
    AddSplat(p, true);
    discPoint = GetCell(p);
}

void GameField::ProcessDiscMovementPoint(Coords p) {
    GridData* cell = GetCell(p);
    if (!cell) return;
    if (cell->Occupation == discPoint->Occupation) {
        if (!isDiscDrawing) {
            discPoint = cell;
            return;
        }
        AddSplat(p, true);
    } else {
        if (isDiscDrawing) {
            // Crossing back: the chord from the trail's start closes it.
            std::vector<Coords> chord = std::move(closingPart); // kept between closings
            HandleLine(fromPixel, p, false, chord);
            DrawLine(chord);
            closingPart = std::move(chord);
            isDiscDrawing = false;
        } else {
            isDiscDrawing = true;
            fromPixel = discPoint->Coords;
        }
        AddSplat(p, true);
    }
    drawnSplatPoints.push_back(p);
    currentDrawnPoints.push_back(cell);
    discPoint = cell;
}
