// Floating signed percentage shown where a large capture happened.
// Stand-in: it records each request in the runtime context; the floating text comes with the HUD.
#pragma once

#include "engine/Math.h"

#include <vector>

class PercentTextHandler {
public:
    struct Request {
        engine::Vector3 position;
        float percent = 0.0f;
        engine::Color color;
    };

    /// Shows percent (a share of the floor, negative for the AI team's gains) at a world position.
    static void PercentTextAt(engine::Vector3 pos, float percent, engine::Color color);

    /// Requests made so far in this runtime.
    static std::vector<Request>& Requests();
};
