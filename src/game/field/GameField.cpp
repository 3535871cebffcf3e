#include "game/field/GameField.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/field/SplatHandler.h"
#include "game/flow/RemoteConfigManager.h"
#include "game/stadium/Team.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {
// The paint texture and its colour buffer are made once per process and reused by every match.
// The cells painted since the last upload are listed, so an upload converts only those.
struct GameFieldStatics {
    std::shared_ptr<engine::Texture2D> paintTexture;
    std::shared_ptr<engine::Texture2D> debugTexture;
    std::vector<engine::Color> texColors;
    // Per cell: pendingStamp while the cell is listed in pendingCells, so that an upload
    // forgets the list by moving to the next stamp instead of clearing each cell's flag.
    std::vector<std::uint8_t> pending;
    std::uint8_t pendingStamp = 1;
    std::vector<engine::Vector2Int> pendingCells;
    std::uint64_t gridBuilds = 0; // grids built by InitField in this runtime
};

GameFieldStatics& Statics() {
    return engine::Runtime::Current().Get<GameFieldStatics>();
}

void ForgetPending(GameFieldStatics& s) {
    if (s.pendingCells.empty()) return; // no flag holds the stamp
    s.pendingCells.clear();
    // The next stamp; flags left from the stamp before a wrap are wiped.
    if (++s.pendingStamp == 0) {
        std::fill(s.pending.begin(), s.pending.end(), std::uint8_t{0});
        s.pendingStamp = 1;
    }
}

/// Writes the cells painted since the last upload into the texture. Neighbouring cells mostly
/// share a colour, so each run of one colour is converted once.
void WritePending(GameFieldStatics& s, engine::Texture2D& texture) {
    const int width = texture.width();
    const engine::Color* const colors = s.texColors.data();
    engine::Color last;
    engine::Color32 lastTexel = engine::Color32::From(last);
    for (const engine::Vector2Int c : s.pendingCells) {
        const auto i = static_cast<std::size_t>(c.x + c.y * width);
        if (std::memcmp(&colors[i], &last, sizeof last) != 0) { // the same bits convert alike
            last = colors[i];
            lastTexel = engine::Color32::From(last);
        }
        texture.SetPixel32(c.x, c.y, lastTexel);
    }
    ForgetPending(s);
}

// Cell coordinates of points far off the floor are capped, so rounding never overflows an int.
int RoundCell(float v) {
    constexpr float limit = 1 << 20;
    if (!(v > -limit)) return -(1 << 20);
    if (v > limit) return 1 << 20;
    return engine::Mathf::RoundToInt(v);
}

bool StrictlyBetween(float v, float a, float b) {
    if (b < a) std::swap(a, b);
    return a < v && v < b;
}
} // namespace

int GameField::textureSize() const {
    return isDirectMode() ? textureSizeDirect : textureSizeRegular;
}
int GameField::brushSize() const {
    return isDirectMode() ? brushSizeDirect : brushSizeRegular;
}
bool GameField::isDirectMode() const {
    return RemoteConfigManager::IsDirectMode();
}

float GameField::playerAreaRate() const {
    if (gameGrid.empty()) return 0.0f;
    return static_cast<float>(playerArea) / static_cast<float>(gridWidth * gridHeight);
}

const std::vector<engine::Color>& GameField::ColorBuffer() const {
    return Statics().texColors;
}

void GameField::CreateTextures(int width, int height) {
    GameFieldStatics& s = Statics();
    if (s.paintTexture && s.paintTexture->width() == width && s.paintTexture->height() == height) return;
    if (s.paintTexture)
        engine::Log::Warning(
            "GameField: the arena changed size within one process; the paint texture is rebuilt at " +
            std::to_string(width) + "x" + std::to_string(height));
    for (auto* texture : {&s.paintTexture, &s.debugTexture}) {
        *texture = std::make_shared<engine::Texture2D>(width, height, false);
        (*texture)->SetFilterMode(engine::FilterMode::Point);
    }
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    s.texColors.assign(cells, engine::Color{});
    s.pending.assign(cells, 0);
    s.pendingStamp = 1;
    s.pendingCells.clear();
    s.pendingCells.reserve(cells); // a cell is listed once until the upload
}

void GameField::ReserveMatchStorage() {
    const auto cells = static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight);
    // A straight line of cells crosses at most this many; a trail, which may pass a cell again,
    // is given room for the grid's cells and a line more.
    const auto line = static_cast<std::size_t>(gridWidth + gridHeight) + 1;
    for (auto* trail : {&drawnSplatPoints, &closingLine})
        trail->reserve(cells + line);
    currentDrawnPoints.reserve(cells + line);
    for (auto* part : {&closingPart, &discLine})
        part->reserve(line);
    if (listOwnerChanges) ownerChanges.reserve(cells);
    ReserveSearchStorage();
    // Direct mode captures nothing and flashes nothing.
    if (!isDirectMode()) ReserveFlashStorage(cells + line);
}

void GameField::ResetMatchState() {
    playerArea = 0;
    enemyArea = 0;
    playerPoint = enemyPoint = discPoint = nullptr;
    currentDrawnPoints.clear();
}

void GameField::InitField() {
    if (!HumanTeam || !AITeam) {
        engine::Log::Error("GameField.InitField: the teams are not set");
        return;
    }
    gridWidth = std::max(TextureWidth(), 0);
    gridHeight = std::max(TextureHeight(), 0);
    gameGrid.assign(static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight), GridData{});
    gridBuild = ++Statics().gridBuilds;
    ownerChanges.clear();
    if (!isDirectMode()) ReserveCaptureStorage(); // direct-mode play captures nothing
    ReserveMatchStorage();
    ResetMatchState();
    CreateTextures(gridWidth, gridHeight);
    paintTexture = Statics().paintTexture;
    debugTexture = Statics().debugTexture;

    if (splatHandler) splatHandler->ReserveForGrid(gridWidth * gridHeight);
    std::vector<engine::Color>& colors = Statics().texColors;
    const int half = gridHeight / 2;
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            const bool human = y < half;
            const Team& team = human ? *HumanTeam : *AITeam;
            colors[static_cast<std::size_t>(x + y * gridWidth)] = team.ColorDetails.FloorColor;
            if (human) {
                playerArea += 1;
                if (x % 2 == 0 && y == half - 1 && splatHandler)
                    splatHandler->AddSplat({x, y}, team.ColorDetails.FloorColor, splatOrder, false);
            } else {
                enemyArea += 1;
            }
            gameGrid[static_cast<std::size_t>(x + y * gridWidth)] = GridData{{x, y}, team.Id, false, false};
        }
    }
    // Every cell changed: the whole buffer is converted.
    if (paintTexture) {
        paintTexture->SetPixels(colors);
        ForgetPending(Statics());
    }
    UpdateTexture();
    if (fieldMaterial) fieldMaterial->SetMainTexture(paintTexture);
    if (debugMaterial) debugMaterial->SetMainTexture(debugTexture);
    UpdateStats();
}

bool GameField::IsValid(Coords c) const {
    return c.x >= 0 && c.x <= gridWidth - 1 && c.y >= 0 && c.y <= gridHeight - 1;
}

GameField::GridData* GameField::GetCell(Coords c) {
    return IsValid(c) ? &gameGrid[static_cast<std::size_t>(Index(c))] : nullptr;
}

const GameField::GridData* GameField::GetCell(Coords c) const {
    return IsValid(c) ? &gameGrid[static_cast<std::size_t>(Index(c))] : nullptr;
}

// A cell's world x depends on its column only and its z on its row only, so the two halves of the
// border test are separate.
bool GameField::IsBorderValidColumn(int x) const {
    const float px = GridToWorld({x, 0}).x;
    return StrictlyBetween(px, bottomLeft.x + sideBorderRadius, topRight.x - sideBorderRadius);
}

bool GameField::IsBorderValidRow(int y) const {
    const float pz = GridToWorld({0, y}).z;
    return StrictlyBetween(pz, bottomLeft.z + backBorderRadius, topRight.z - backBorderRadius);
}

engine::Vector3 GameField::GridToWorld(Coords c) const {
    const float ux = gridWidth > 1 ? engine::Mathf::Clamp01(static_cast<float>(c.x) / (gridWidth - 1)) : 0.0f;
    const float uz =
        gridHeight > 1 ? engine::Mathf::Clamp01(static_cast<float>(c.y) / (gridHeight - 1)) : 0.0f;
    return {bottomLeft.x + (topRight.x - bottomLeft.x) * ux, 0.0f,
            bottomLeft.z + (topRight.z - bottomLeft.z) * uz};
}

GameField::Coords GameField::WorldToGrid(engine::Vector3 pos) const {
    const float tx = (pos.x - bottomLeft.x) / (topRight.x - bottomLeft.x);
    const float tz = (pos.z - bottomLeft.z) / (topRight.z - bottomLeft.z);
    return {RoundCell(tx * (gridWidth - 1)), RoundCell(tz * (gridHeight - 1))};
}

GameField::Coords GameField::WorldToGridClamped(engine::Vector3 pos) const {
    const float tx = engine::Mathf::Clamp01((pos.x - bottomLeft.x) / (topRight.x - bottomLeft.x));
    const float tz = engine::Mathf::Clamp01((pos.z - bottomLeft.z) / (topRight.z - bottomLeft.z));
    // The outer clamp only matters for a non-finite position.
    return {std::clamp(RoundCell(tx * (gridWidth - 1)), 0, std::max(gridWidth - 1, 0)),
            std::clamp(RoundCell(tz * (gridHeight - 1)), 0, std::max(gridHeight - 1, 0))};
}

void GameField::ListOwnerChanges(bool on) {
    listOwnerChanges = on;
    ownerChanges.clear();
    // Checks empty the list every frame, in which a cell seldom changes owner twice.
    if (on) ownerChanges.reserve(gameGrid.size());
}

bool GameField::IsOccupiedByTeam(Coords coords, int teamId) const {
    return IsValid(coords) && gameGrid[static_cast<std::size_t>(Index(coords))].Occupation == teamId;
}

namespace {
void Paint(GameFieldStatics& s, std::size_t i, engine::Vector2Int coords, const engine::Color& color) {
    // A cell that already holds these very bits stays as it is (a brush repaints most cells).
    if (std::memcmp(&s.texColors[i], &color, sizeof color) == 0) return;
    s.texColors[i] = color;
    if (s.pending[i] != s.pendingStamp) {
        s.pending[i] = s.pendingStamp;
        s.pendingCells.push_back(coords);
    }
}
} // namespace

void GameField::PaintPoint(Coords coords, engine::Color color) {
    if (!IsValid(coords)) return;
    Paint(Statics(), static_cast<std::size_t>(Index(coords)), coords, color);
}

// Paint for many cells, with the buffers held in locals (the byte stores of the pending flags
// would otherwise make the compiler reload them at every cell).
void GameField::PaintCells(std::span<const Coords> cells, engine::Color color) {
    GameFieldStatics& s = Statics();
    engine::Color* const colors = s.texColors.data();
    std::uint8_t* const pending = s.pending.data();
    const std::uint8_t stamp = s.pendingStamp;
    std::vector<engine::Vector2Int>& listed = s.pendingCells;
    const int width = gridWidth, height = gridHeight;
    for (const Coords c : cells) {
        if (c.x < 0 || c.x >= width || c.y < 0 || c.y >= height) continue;
        const auto i = static_cast<std::size_t>(c.x + c.y * width);
        if (std::memcmp(&colors[i], &color, sizeof color) == 0) continue;
        colors[i] = color;
        if (pending[i] == stamp) continue;
        pending[i] = stamp;
        listed.push_back(c);
    }
}

void GameField::UpdateTexture() {
    if (!paintTexture) return;
    GameFieldStatics& s = Statics();
    if (paintTexture == s.paintTexture) {
        WritePending(s, *paintTexture);
    } else {
        paintTexture->SetPixels(s.texColors); // a texture of an arena of another size: refused
    }
    paintTexture->Apply();
}

void GameField::UpdateStats() {
    OnAreaChange.Invoke(playerAreaRate());
}
