/*
 * Builds the arena frame from templates and computes the start positions of the characters and the
 * chest. Init drives the build: the borders place the corners, the corners become the neighbours
 * of the straight walls, and the finished lists then receive their meshes. The position getters
 * compute from the borders, so they are meaningful only after Init. Pieces stand on the x-z plane,
 * with the handler's y used as the near edge's z.
 */
#include "game/stadium/StadiumWallHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/stadium/StadiumCornerHandler.h"
#include "game/stadium/WallHandler.h"
#include "game/tutorial/TutorialManager.h"

#include <array>
#include <utility>

using engine::Vector3;

// Both lists are emptied first, so a repeated call keeps no old pointers in them. SetWallMeshes
// must follow the placing of all segments, because SetMesh records the parts' current positions as
// their rest positions; InitializeFloor needs the corner bounds.
void StadiumWallHandler::Init() {
    walls.clear();
    corners.clear();
    CalculateBorders();
    CalculateCornerBounds();
    InstantiateCorners();
    InstantiateWalls();
    SetWallMeshes();
    InitializeFloor();
}

// The default 7 x 12 arena with the handler at the origin gives x from -3.5 to 3.5, z from 0 to 12
// and the centre at (0, 6).
void StadiumWallHandler::CalculateBorders() {
    Vector3 p = transform().position();
    auto w = static_cast<float>(arenaWidth);
    auto h = static_cast<float>(arenaHeight);
    leftBorder = p.x - 0.5f * w;
    rightBorder = p.x + 0.5f * w;
    bottomBorder = p.y;
    topBorder = p.y + h;
    centerX = p.x;
    centerZ = p.y + 0.5f * h;
}

void StadiumWallHandler::CalculateCornerBounds() {
    cornerWidth = cornerHeight = 0;
    if (!cornerTemplate) return;
    // The template is a factory: a throw-away copy tells where its centre marker sits.
    engine::GameObject* probe = engine::SceneManager::Instantiate(cornerTemplate, &transform());
    if (!probe) return;
    auto* corner = probe->GetComponent<StadiumCornerHandler>();
    if (corner && corner->CenterTransform) {
        // The marker's offset is taken as minus half the corner's size: a marker at (-0.5, -0.5)
        // gives a corner of 1 x 1.
        Vector3 c = corner->CenterTransform->localPosition() * -2.0f;
        cornerWidth = c.x;
        cornerHeight = c.y;
    }
    engine::Object::DestroyImmediate(probe);
}

WallHandler* StadiumWallHandler::CreateCorner(float x, float z, float angle, WallOrientation orientation) {
    engine::GameObject* copy =
        cornerTemplate ? engine::SceneManager::Instantiate(cornerTemplate, &transform()) : nullptr;
    auto* corner = copy ? copy->GetComponent<StadiumCornerHandler>() : nullptr;
    if (!corner || !corner->WallHandler) {
        engine::Log::Error(
            "StadiumWallHandler: the corner template has no StadiumCornerHandler with a WallHandler");
        return nullptr;
    }
    engine::Transform& t = copy->transform();
    t.SetPosition({x, t.position().y, z});
    t.SetEulerAngles({-90, angle, 0});
    corner->WallHandler->Init(orientation, {});
    return corner->WallHandler.get();
}

void StadiumWallHandler::InstantiateCorners() {
    bottomLeftCorner = CreateCorner(leftBorder, bottomBorder, 90, WallOrientation::Down);
    bottomRightCorner = CreateCorner(rightBorder, bottomBorder, 0, WallOrientation::Down);
    topLeftCorner = CreateCorner(leftBorder, topBorder, 180, WallOrientation::Up);
    topRightCorner = CreateCorner(rightBorder, topBorder, -90, WallOrientation::Up);
    for (WallHandler* corner : {bottomLeftCorner, bottomRightCorner, topLeftCorner, topRightCorner}) {
        // A corner that could not be made is left out, so neither list holds a null, but later
        // entries then move up.
        if (!corner) continue;
        walls.push_back(corner);
        corners.push_back(corner);
    }
}

WallHandler* StadiumWallHandler::CreateWall(const engine::Prefab& prefab, float x, float z, float angle,
                                            WallOrientation orientation,
                                            std::vector<WallHandler*> neighbours) {
    engine::GameObject* copy = prefab ? engine::SceneManager::Instantiate(prefab, &transform()) : nullptr;
    auto* wall = copy ? copy->GetComponent<WallHandler>() : nullptr;
    if (!wall) {
        engine::Log::Error("StadiumWallHandler: a wall template has no WallHandler");
        return nullptr;
    }
    engine::Transform& t = copy->transform();
    t.SetPosition({x, t.position().y, z});
    t.SetLocalEulerAngles({-90, angle, 0});
    t.SetLocalScale(Vector3::One());
    // CreateCorner can return null; the wall is then set up with the corners that exist.
    std::erase(neighbours, nullptr);
    wall->Init(orientation, std::move(neighbours));
    return wall;
}

// With the default arena at the origin the side walls stand at x = -3.35 and 3.35, the far and
// near ones at z = 11.85 and 0.15. Only straight walls get neighbours: shaking one moves its two
// corners too, while a corner shakes alone.
void StadiumWallHandler::InstantiateWalls() {
    WallHandler* left = CreateWall(wallTemplateLong, leftBorder + borderWidth, centerZ, 90,
                                   WallOrientation::Left, {topLeftCorner, bottomLeftCorner});
    WallHandler* right = CreateWall(wallTemplateLong, rightBorder - borderWidth, centerZ, 90,
                                    WallOrientation::Right, {topRightCorner, bottomRightCorner});
    WallHandler* far = CreateWall(wallTemplateShort, centerX, topBorder - borderWidth, 180,
                                  WallOrientation::Up, {topLeftCorner, topRightCorner});
    WallHandler* near = CreateWall(wallTemplateShort, centerX, bottomBorder + borderWidth, 0,
                                   WallOrientation::Down, {bottomLeftCorner, bottomRightCorner});
    for (WallHandler* wall : {left, right, near, far})
        if (wall) walls.push_back(wall);
}

void StadiumWallHandler::SetWallMeshes() {
    currentWallSet = &defaultWallSet;
    if (LevelSegmentManager::IsBonusLevel()) {
        if (bonusWallSets.empty())
            engine::Log::Warning("StadiumWallHandler: no bonus wall sets; the default walls are used");
        else
            currentWallSet = &bonusWallSets[static_cast<std::size_t>(
                engine::Random::Presentation().Range(0, static_cast<int>(bonusWallSets.size())))];
    }
    // The walls list includes the corners, so they first receive the edge mesh here and the next
    // loop replaces it; swapping the loops would leave edge meshes on the corners.
    for (WallHandler* wall : walls)
        wall->SetMesh(currentWallSet->EdgeMesh);
    for (WallHandler* corner : corners)
        corner->SetMesh(currentWallSet->CornerMesh);
}

void StadiumWallHandler::InitializeFloor() {
    if (!arenaFloor) return;
    engine::Transform& t = arenaFloor->transform();
    t.SetPosition({centerX, 0, centerZ});
    // A 7 x 12 arena with 1 x 1 corners gets a 6.5 x 11.5 floor; with corner bounds of zero it
    // spans the whole arena.
    t.SetLocalScale({static_cast<float>(arenaWidth) - 0.5f * cornerWidth,
                     static_cast<float>(arenaHeight) - 0.5f * cornerHeight, 1});
}

Vector3 StadiumWallHandler::ChestPosition() const {
    return {0.9f * leftBorder, 0, 1.2f * topBorder};
}

Vector3 StadiumWallHandler::GetHumanPosition() const {
    return {centerX, 0, bottomBorder + 0.15f * static_cast<float>(arenaHeight)};
}

// In the default arena at the origin, slot 2 is x = -0.15 * 7 = -1.05 and z = 12 - 0.25 * 12 = 9.
// Until the tutorial is finished the index is ignored and the place is the centre line at z = 8.4.
// After that, an index outside 0 to 5 gives the origin.
Vector3 StadiumWallHandler::GetEnemyPosition(int index) const {
    auto w = static_cast<float>(arenaWidth);
    auto h = static_cast<float>(arenaHeight);
    if (!TutorialManager::IsTutorialFinished()) return {centerX, 0, topBorder - 0.3f * h};
    // (x offset in widths, distance from the far border in heights) per AI character.
    static constexpr std::array<std::pair<float, float>, 6> Slots{
        {{0, 0.15f}, {0, 0.35f}, {-0.15f, 0.25f}, {0.15f, 0.25f}, {-0.3f, 0.35f}, {0.3f, 0.35f}}};
    if (index < 0 || index >= static_cast<int>(Slots.size())) return {0, 0, 0};
    auto [dx, dz] = Slots[static_cast<std::size_t>(index)];
    return {centerX + dx * w, 0, topBorder - dz * h};
}
