// Widens the camera's view on screens narrower than 9:16 so that the arena's width stays in view.
// It sits on the camera object and holds the camera's orthographic size (half the visible world
// height), which the renderer reads. Decided once, at start, from the screen size.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class CameraSizeHandler : public engine::Component {
public:
    static constexpr float NarrowestKeptAspect = 0.5625f; // width / height of 9:16
    static constexpr float HalfVisibleWidth = 3.751875f;  // world units kept in view each side

    /// The camera's orthographic size: the scene's value until Start, then the one in use.
    float orthographicSize = HalfVisibleWidth / NarrowestKeptAspect;

    /// The size for a screen of width × height pixels: the scene's size on screens of 9:16 or
    /// wider, else (height / width) × HalfVisibleWidth. A screen without area keeps the size.
    static float SizeFor(engine::Vector2 screen, float sceneSize);

    void Start() override;
};
