// Floating signed percentage shown where a large capture happened.
// Stand-in: it records the latest requests in the runtime context; the floating text comes with the
// HUD.
#pragma once

#include "engine/Math.h"
#include "engine/RecentLog.h"

class PercentTextHandler {
public:
    struct Request {
        engine::Vector3 position;
        float percent = 0.0f;
        engine::Color color;
    };

    /// Shows percent (a share of the floor, negative for the AI team's gains) at a world position.
    static void PercentTextAt(engine::Vector3 pos, float percent, engine::Color color);

    /// The latest requests of this runtime, oldest first; Total() counts them all.
    static const engine::RecentLog<Request>& Requests();
};
