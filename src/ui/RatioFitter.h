// Fits the camera to screens narrower than 9:16, decided once at start from the screen size.
// Rect keeps the camera's 9:16 picture and puts bars above and below it (the camera's viewport,
// normalized to the screen); Scale widens the camera's orthographic size so that narrower screens
// see the same world width. It sits on the camera object and holds the values the camera draws
// with.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

enum class AdjustMethod { Rect = 0, Scale = 1 };

class RatioFitter : public engine::Component {
public:
    static constexpr float NarrowestKeptAspect = 0.5625f; // width / height of 9:16
    static constexpr float DefaultOrthographicSize = 5.12f;

    AdjustMethod Method = AdjustMethod::Rect;
    /// The camera's viewport on the screen, normalized (x, y, width, height).
    engine::Rect viewport{0, 0, 1, 1};
    /// Half the visible world height.
    float orthographicSize = DefaultOrthographicSize;

    /// The viewport for a screen of aspect width / height: the whole screen down to 9:16, a
    /// centred band of height aspect / 0.5625 below it.
    static engine::Rect ViewportFor(float aspect);
    /// 5.12 down to 9:16, 2.88 / aspect below it.
    static float SizeFor(float aspect);

    void Start() override;
};
