// Builds the arena frame at the start of a match: four corner pieces and four straight walls
// copied from templates, the floor quad and the wall look (normal or bonus). It also gives the
// arena's borders and the start positions of the characters and the chest.
//
// The arena is arenaWidth x arenaHeight world units; x spans the width around the handler's x,
// z runs from the handler's y coordinate up by arenaHeight (the human's end is at low z).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "game/stadium/WallOrientation.h"
#include "game/stadium/WallSet.h"

#include <vector>

class WallHandler;

class StadiumWallHandler : public engine::Component {
public:
    /// How far the straight walls are set in from the borders.
    static constexpr float borderWidth = 0.15f;

    // --- Scene data ---
    /// Template of a corner piece; the copy's root carries a StadiumCornerHandler.
    engine::Prefab cornerTemplate;
    /// Templates of the far and near walls (short) and of the left and right walls (long); each
    /// copy's root carries a WallHandler. Their lengths must match the arena: nothing is scaled.
    engine::Prefab wallTemplateShort;
    engine::Prefab wallTemplateLong;
    engine::Ref<engine::GameObject> arenaFloor;
    int arenaWidth = 7;
    int arenaHeight = 12;
    WallSet defaultWallSet;
    /// One is picked at random on bonus levels.
    std::vector<WallSet> bonusWallSets;

    /// Builds borders, corners, walls, meshes and the floor.
    void Init();

    int ArenaWidth() const { return arenaWidth; }
    int ArenaHeight() const { return arenaHeight; }
    /// The four corners, then the left, right, near and far walls.
    const std::vector<WallHandler*>& Walls() const { return walls; }
    /// Bottom left, bottom right, top left, top right.
    const std::vector<WallHandler*>& Corners() const { return corners; }
    /// Beyond the far left corner: (0.9 leftBorder, 0, 1.2 topBorder).
    engine::Vector3 ChestPosition() const;
    engine::Vector3 GetHumanPosition() const;
    /// Euler angles.
    engine::Vector3 GetHumanRotation() const { return {0, 0, 0}; }
    engine::Vector3 GetEnemyPosition(int index) const;
    /// Euler angles.
    engine::Vector3 GetEnemyRotation() const { return {0, -180, 0}; }

    float LeftBorder() const { return leftBorder; }
    float RightBorder() const { return rightBorder; }
    float TopBorder() const { return topBorder; }
    float BottomBorder() const { return bottomBorder; }
    float CenterX() const { return centerX; }
    float CenterZ() const { return centerZ; }
    float CornerWidth() const { return cornerWidth; }
    float CornerHeight() const { return cornerHeight; }
    /// The wall set chosen by the last Init.
    const WallSet* CurrentWallSet() const { return currentWallSet; }

private:
    void CalculateBorders();
    void CalculateCornerBounds();
    void InstantiateCorners();
    void InstantiateWalls();
    void SetWallMeshes();
    void InitializeFloor();
    WallHandler* CreateCorner(float x, float z, float angle, WallOrientation orientation);
    WallHandler* CreateWall(const engine::Prefab& prefab, float x, float z, float angle,
                            WallOrientation orientation, std::vector<WallHandler*> neighbours);

    float leftBorder = 0, rightBorder = 0, topBorder = 0, bottomBorder = 0;
    float centerX = 0, centerZ = 0;
    float cornerWidth = 0, cornerHeight = 0;
    WallHandler* topLeftCorner = nullptr;
    WallHandler* topRightCorner = nullptr;
    WallHandler* bottomLeftCorner = nullptr;
    WallHandler* bottomRightCorner = nullptr;
    std::vector<WallHandler*> walls;
    std::vector<WallHandler*> corners;
    const WallSet* currentWallSet = nullptr;
};
