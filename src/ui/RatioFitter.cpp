/*
 * Decides once, in Start, how the camera adapts to a narrow screen: a smaller viewport or a larger
 * orthographic size, as Method selects.
 */
#include "ui/RatioFitter.h"

#include "engine/Input.h"
#include "engine/Log.h"

#include <cmath>

namespace {

bool Usable(float aspect) {
    return std::isfinite(aspect) && aspect > 0;
}

} // namespace

engine::Rect RatioFitter::ViewportFor(float aspect) {
    const engine::Rect whole{0, 0, 1, 1};
    if (!Usable(aspect) || aspect > NarrowestKeptAspect) return whole;
    const float c = aspect / NarrowestKeptAspect;
    if (c >= 1) return whole;
    // For aspect 0.45, c is 0.8: the band starts at 0.1 and is 0.8 high.
    return {0, (1 - c) / 2, 1, c};
}

float RatioFitter::SizeFor(float aspect) {
    if (!Usable(aspect) || aspect > NarrowestKeptAspect) return DefaultOrthographicSize;
    // Aspect 0.45 gives 6.4, and the width 2 * 6.4 * 0.45 = 5.76 equals 2 * 5.12 * 0.5625.
    return DefaultOrthographicSize * NarrowestKeptAspect / aspect;
}

void RatioFitter::Start() {
    const engine::Vector2 screen = engine::Input::screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 0.0f;
    if (!Usable(aspect))
        engine::Log::Warning("RatioFitter: the screen has no size; the camera keeps the full view");
    if (Method == AdjustMethod::Rect)
        viewport = ViewportFor(aspect);
    else
        orthographicSize = SizeFor(aspect);
}
