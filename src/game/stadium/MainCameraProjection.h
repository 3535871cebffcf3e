// The projection of the scene's real camera: the CameraManager's main camera pose, the
// orthographic size of its CameraSizeHandler (the handler's starting size without one) times the
// blended zoom, over the whole screen. Read-only; nothing without a CameraManager or main camera.
#pragma once

#include "framework/utils/CameraProjection.h"

#include <optional>

std::optional<VeskGames::CameraProjection> MainCameraProjection();
