// The floor of the arena as a grid of cells, each owned by one team, with a paint texture of one
// pixel per cell. GameField follows the disc and paints its path (a brush in direct mode, a trail
// closed into captured territory in regular mode), keeps the two area counters and publishes the
// human team's share, and answers the movement queries of characters, disc and AI.
//
// Coordinates: cell (x, y) has x in 0..W-1 along world x and y in 0..H-1 along world z, row 0 at
// bottomLeft (the human team's end). World points lie on the floor plane y = 0.
// The grid exists from InitField() on; no query may be made before it. Main thread only.
#pragma once

#include "engine/Event.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Texture2D.h"
#include "framework/core/VKSingleton.h"
#include "game/field/Direction.h"
#include "game/field/FieldDisc.h"
#include "game/field/GridData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct PlayerData;
class SplatHandler;
class Team;

class GameField : public VeskGames::VKSingleton<GameField> {
public:
    using GridData = GameFieldInternal::GridData;
    using FloodData = GameFieldInternal::FloodData;
    using Direction = GameFieldInternal::Direction;
    using CornerDirection = GameFieldInternal::CornerDirection;
    using Coords = engine::Vector2Int;

    static constexpr float ImpassableCost = 10000.0f;

    // --- Scene data (set when the scene is built) ---
    float sideBorderRadius = 0.5f; // world distance kept clear along the left and right walls
    float backBorderRadius = 1.0f; // world distance kept clear along the near and far walls
    int textureSizeDirect = 10;    // cells per world unit
    int textureSizeRegular = 5;
    int brushSizeDirect = 10; // brush radius in cells
    int brushSizeRegular = 1; // line step in cells
    std::shared_ptr<engine::Material> fieldMaterial;
    std::shared_ptr<engine::Material> debugMaterial;
    engine::Vector3 bottomLeft; // floor corner with the smaller x and z; only x and z are used
    engine::Vector3 topRight;
    engine::Ref<SplatHandler> splatHandler;

    // --- Set by the stadium before InitField ---
    int ArenaWidth = 0; // world units
    int ArenaHeight = 0;
    Team* HumanTeam = nullptr;
    Team* AITeam = nullptr;
    /// The character whose throw is being painted; none between ResetState and the next release.
    PlayerData* CurrentDrawingPlayer = nullptr;

    /// The human team's share of the floor, raised by InitField and after every change of owner.
    engine::Event<float> OnAreaChange;

    // --- Grid and coordinates ---
    int textureSize() const;
    int brushSize() const;
    bool isDirectMode() const;
    int TextureWidth() const { return ArenaWidth * textureSize(); }
    int TextureHeight() const { return ArenaHeight * textureSize(); }
    const std::shared_ptr<engine::Texture2D>& PaintTexture() const { return paintTexture; }
    const std::shared_ptr<engine::Texture2D>& DebugTexture() const { return debugTexture; }
    float playerAreaRate() const;

    /// Builds the grid and the picture for a new match: each team owns its half (the human team
    /// the rows y < H/2), the texture shows it, and the share is published.
    void InitField();

    bool IsValid(Coords coords) const;
    bool InBounds(const GridData* gridData) const { return gridData && IsValid(gridData->Coords); }
    /// The cell's world point keeps clear of the walls by the border radii.
    bool IsBorderValid(Coords coords) const {
        return IsBorderValidColumn(coords.x) && IsBorderValidRow(coords.y);
    }
    /// The side-wall half of IsBorderValid: cells of column x keep clear of the left and right walls.
    bool IsBorderValidColumn(int x) const;
    /// The end-wall half of IsBorderValid: cells of row y keep clear of the near and far walls.
    bool IsBorderValidRow(int y) const;
    /// World point of a cell; cells outside the grid map to the nearest floor edge.
    engine::Vector3 GridToWorld(Coords coords) const;
    /// Cell of a world point (halves round to even); may lie outside the grid.
    Coords WorldToGrid(engine::Vector3 pos) const;
    /// Cell of a world point, always inside the grid.
    Coords WorldToGridClamped(engine::Vector3 pos) const;
    bool IsOccupiedByTeam(Coords coords, int teamId) const;
    bool IsOccupiedByTeam(engine::Vector3 position, int teamId) const {
        return IsOccupiedByTeam(WorldToGrid(position), teamId);
    }
    bool Passable(const GridData& gridData, int teamId) const {
        return IsOccupiedByTeam(gridData.Coords, teamId);
    }

    /// The cell, or null outside the grid.
    GridData* GetCell(Coords coords);
    const GridData* GetCell(Coords coords) const;
    /// Every cell, (x, y) at x + y * GridWidth().
    std::span<const GridData> Cells() const { return gameGrid; }
    /// Size of the grid built by InitField (0 before it).
    int GridWidth() const { return gridWidth; }
    int GridHeight() const { return gridHeight; }
    int PlayerArea() const { return playerArea; }
    int EnemyArea() const { return enemyArea; }
    /// The colour buffer of the paint texture: cell (x, y) is element x + y * W.
    const std::vector<engine::Color>& ColorBuffer() const;
    /// Tells apart the grids built in this runtime: a new number for every InitField.
    std::uint64_t GridBuild() const { return gridBuild; }
    /// While on, every cell whose owner the field changes is listed (x + y * W), for checks that
    /// follow the area counters without going over the whole grid. Turning it on empties the list.
    void ListOwnerChanges(bool on);
    const std::vector<int>& OwnerChanges() const { return ownerChanges; }
    void ClearOwnerChanges() { ownerChanges.clear(); }

    // --- Painting (disc path, brush, trail) ---
    /// Standing cell of the human side, from the character's world position.
    void UpdatePlayerPos(engine::Vector3 position);
    /// Standing cell of the AI side, from the character's world position.
    void UpdateEnemyPos(engine::Vector3 position);
    /// Follows the disc from the last handled cell to its current cell; clears DidHitBorder.
    void UpdateDiscPos(FieldDisc& disc);
    /// Cells along the straight line from one cell to another (see GameFieldPainting.cpp).
    std::vector<Coords> HandleLine(Coords from, Coords to, bool isAllTheWay) const;
    /// HandleLine into points (emptied first), whose storage is reused.
    void HandleLine(Coords from, Coords to, bool isAllTheWay, std::vector<Coords>& points) const;
    /// Marks the points as the line being closed and runs the capture.
    void DrawLine(const std::vector<Coords>& points);
    /// Direct mode: paints a disc of radius brushSize() around the cell for the drawing team.
    void ApplyBrush(Coords baseCoords);
    /// Writes one cell of the colour buffer (the texture is not uploaded).
    void PaintPoint(Coords coords, engine::Color color);
    /// PaintPoint for every listed cell.
    void PaintCells(std::span<const Coords> cells, engine::Color color);

    bool IsDiscDrawing() const { return isDiscDrawing; }
    bool IsDiscFlying() const { return isDiscFlying; }
    Coords FromPixel() const { return fromPixel; }
    int SplatOrder() const { return splatOrder; }
    const GridData* DiscPoint() const { return discPoint; }
    const GridData* PlayerPoint() const { return playerPoint; }
    const GridData* EnemyPoint() const { return enemyPoint; }
    const std::vector<GridData*>& CurrentDrawnPoints() const { return currentDrawnPoints; }
    const std::vector<Coords>& DrawnSplatPoints() const { return drawnSplatPoints; }

    // --- Throw ends and capture ---
    /// The disc was released; id (the thrower's team) is not used.
    void OnDiscThrown(int id);
    /// The disc was caught by team id: the thrower's team closes the trail, the rival fades it.
    void OnDiscCaught(int id, const FieldDisc& disc);
    /// Forgets the last throw's open trail before a new drawing player is set.
    void ResetState();
    /// Converts the listed trail and every rival region it cuts off to the drawing team.
    void FloodDrawnCoords();
    /// Uploads the whole colour buffer to the paint texture.
    void UpdateTexture();
    /// Publishes playerAreaRate() on OnAreaChange.
    void UpdateStats();

    // --- Flashes of captured cells and trail splats ---
    engine::Routine FlashPixelsRoutine(std::vector<Coords> coordsList);
    engine::Routine FlashSplatsRoutine(std::vector<Coords> splatCoords);
    /// False when the routine could not run on (the field's object is inactive). A capture's
    /// cells are painted by its flash when one starts while the capture is announced.
    bool FlashPaintedPixels(const std::vector<Coords>& coordsList);
    void FlashDrawnSplats(const std::vector<Coords>& splatCoords);

    // --- Path finding and queries ---
    Coords GetDirection(Coords coords, Direction dir) const {
        return coords + GameFieldInternal::Offset(dir);
    }
    GridData* GetDirection(const GridData& gridData, Direction dir);
    GridData* GetCornerDirection(const GridData& gridData, CornerDirection dir);
    /// Up, TopLeft, Down, TopRight, Left, BottomLeft, Right, BottomRight; null outside the grid.
    std::array<GridData*, 8> Neighbors(const GridData& gridData);
    /// Step cost: the distance between the cells, or ImpassableCost onto a missing, walled-off
    /// or (regular mode) rival cell.
    float Cost(const GridData& from, const GridData* to, int teamId) const;
    float Heuristic(const GridData& a, const GridData& b) const;
    /// World points from startPos (exactly as given) to the goal cell's point, keeping to team
    /// teamId's ground where it can; a sparse straight line in direct mode.
    std::vector<engine::Vector3> FindPath(engine::Vector3 startPos, engine::Vector3 goalPos, int teamId);
    /// As above, into path (its storage reused).
    void FindPath(engine::Vector3 startPos, engine::Vector3 goalPos, int teamId,
                  std::vector<engine::Vector3>& path);
    /// targetPos when its cell is acceptable for team id, else the world point of the nearest
    /// acceptable cell by side steps.
    engine::Vector3 GetClosestPoint(int id, engine::Vector3 targetPos) const;
    /// World point of a random cell of team id (any cell in direct mode).
    engine::Vector3 GetRandomPositionFromMyPlace(int id) const;
    bool IsAcceptable(Coords coords, int id) const;

private:
    int Index(Coords c) const { return c.x + c.y * gridWidth; }
    void CreateTextures(int width, int height);
    void ResetMatchState();
    const Team* DrawingTeam() const;
    engine::Color DrawingColor() const;
    void AddSplat(Coords coords, bool willSplash);
    void UpdateCharacterPos(engine::Vector3 pos, GridData*& point);
    void FollowDiscRegular(const std::vector<Coords>& line, Coords discCell, FieldDisc& disc);
    void CloseAgainstWall(Coords discCell, engine::Vector3 borderHitPoint);
    void CloseToCatcher();
    void FadeTrail();
    void ProcessDiscMovementPointDirectMode(Coords p);
    void ProcessDiscMovementPoint(Coords p);
    void DrawCoords(Coords coords);
    void FindRegions();
    void ChooseCapturedRegions();
    void FloodPoint(GridData& cell, FloodData& f);
    /// Sizes the capture's working storage for the grid, so that no capture allocates.
    void ReserveCaptureStorage();
    /// Sizes the buffers of trails, closings, paths and queries for the grid while the match is
    /// set up, so that play does not grow them.
    void ReserveMatchStorage();
    void ReserveSearchStorage();
    /// Readies spare cell lists of that size for the flashes.
    void ReserveFlashStorage(std::size_t listSize);
    std::vector<Coords> CellListOf(std::span<const Coords> cells);
    void KeepCellList(std::vector<Coords> list);
    /// Index of a cell's fill mark (see fillReached).
    std::size_t MarkIndex(Coords c) const {
        return static_cast<std::size_t>(c.x + 1) +
               static_cast<std::size_t>(c.y + 1) * static_cast<std::size_t>(gridWidth + 2);
    }
    void TakeForDrawingTeam(GridData& cell, Coords& sum, int& n);
    Coords* TakeRegion(std::span<GridData* const> cells, Coords* flash, Coords& sum, int& n);
    /// Gives the cell to team id; true when its owner changed.
    bool SetOwner(GridData& cell, int id) {
        if (cell.Occupation == id) return false;
        cell.Occupation = id;
        if (listOwnerChanges) ownerChanges.push_back(static_cast<int>(&cell - gameGrid.data()));
        return true;
    }
    void HandlePaintPercentage(Coords center, int pixelCount);

    std::shared_ptr<engine::Texture2D> paintTexture;
    std::shared_ptr<engine::Texture2D> debugTexture;
    std::vector<GridData> gameGrid; // cell (x, y) at x + y * gridWidth
    std::uint64_t gridBuild = 0;
    bool listOwnerChanges = false;
    std::vector<int> ownerChanges;
    int gridWidth = 0;
    int gridHeight = 0;
    bool isDiscDrawing = false;
    bool isDiscFlying = false;
    Coords fromPixel;
    int splatOrder = 0;
    bool captureFlashStarted = false; // a flash took the capture being announced
    // Working storage of the capture, kept between captures so that none allocates once warm.
    int fillTeamId = 0;             // the drawing team's Id during a capture
    std::vector<FloodData> regions; // the first regionCount entries are this capture's
    std::size_t regionCount = 0;
    std::vector<const FloodData*> capturedRegions;
    std::vector<const FloodData*> regionsWithCharacter;
    // Per cell: the stamp of the last capture whose fills reached it, so marks need no clearing.
    // The grid is framed by a border of marks above every stamp, which count as reached, so the
    // fill makes no bounds tests; (x, y) is at MarkIndex({x, y}).
    static constexpr std::uint8_t BorderMark = 255;
    std::vector<std::uint8_t> fillReached;
    std::uint8_t fillStamp = 0; // this capture's stamp, 1 to BorderMark - 1
    // Cells still to test, the next on top: the cell's index in gameGrid in the low 32 bits, its
    // mark's index in the high ones (one store and one load each, which the processor forwards).
    std::vector<std::uint64_t> fillStack;
    std::vector<GridData*> floodCells; // this capture's regions' cells, region after region
    std::size_t floodCellCount = 0;
    std::vector<Coords> flashList; // the cells a capture announces
    std::vector<GridData*> currentDrawnPoints;
    GridData* playerPoint = nullptr;
    GridData* enemyPoint = nullptr;
    GridData* discPoint = nullptr;
    int playerArea = 0;
    int enemyArea = 0;
    std::vector<Coords> drawnSplatPoints;
    std::vector<Coords> discLine; // the cells the disc passed in a frame
    // The closing line of a trail and the part added to it, kept between closings.
    std::vector<Coords> closingLine, closingPart;
    std::vector<std::vector<Coords>> spareCellLists; // for the flashes; never more than reserved
    // Buffers of GetClosestPoint, kept between calls so that a search allocates nothing once warm.
    struct ClosestPointSearch {
        std::vector<std::uint32_t> seen; // per slot of the box around the wanted cell: a call's stamp
        std::uint32_t stamp = 0;
        std::vector<Coords> current, next;
    };
    mutable ClosestPointSearch closestPointSearch;
    // The arrays and queue of FindPath's search, kept between searches.
    struct PathSearch;
    std::unique_ptr<PathSearch> pathSearch;

public:
    GameField();
    ~GameField() override;
};
