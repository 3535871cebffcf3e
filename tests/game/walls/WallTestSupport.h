// The game's arena frame built by the wall handler from the arena factory's templates, in a
// fresh runtime.
#pragma once

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/visual/MeshFilter.h"
#include "game/disc/ArenaFactory.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/stadium/WallHandler.h"

#include <gtest/gtest.h>

namespace walltest {

using engine::Vector3;
using physics_test::Near;

class WallTest : public ::testing::Test {
protected:
    /// Builds the arena of the settings (Init has run).
    StadiumWallHandler& Build(const ArenaSettings& s = {}) {
        settings = s;
        handler = ArenaFactory::CreateWallHandler(settings);
        handler->Init();
        return *handler;
    }

    // Segments in the order of Walls(): the four corners, then left, right, near and far.
    WallHandler* BottomLeft() const { return handler->Walls()[0]; }
    WallHandler* BottomRight() const { return handler->Walls()[1]; }
    WallHandler* TopLeft() const { return handler->Walls()[2]; }
    WallHandler* TopRight() const { return handler->Walls()[3]; }
    WallHandler* LeftWall() const { return handler->Walls()[4]; }
    WallHandler* RightWall() const { return handler->Walls()[5]; }
    WallHandler* NearWall() const { return handler->Walls()[6]; }
    WallHandler* FarWall() const { return handler->Walls()[7]; }

    engine::RuntimeScope rt;
    ArenaSettings settings;
    StadiumWallHandler* handler = nullptr;
};

} // namespace walltest
