/*
 * Builds the triangles of poses that differ from an idle figure in one field each, and compares
 * how high they reach, how far the lower legs spread and how many there are.
 */
#include "render/core/CharacterFigure.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace discturf;

namespace {

using engine::Color;

TEST(CharacterFigureTest, TheAnimatorValuesPoseTheFigure) {
    auto top = [](const render::FigurePose& pose) {
        float y = 0;
        for (const render::FigureTriangle& t : render::CharacterFigure::Build(pose, Color::White()))
            for (const auto& p : t.corners)
                y = std::max(y, p.y);
        return y;
    };
    // How far apart front and back the lower legs reach.
    auto stride = [](const render::FigurePose& pose) {
        // The limits start crossed over, so the first low corner within -1 to 1 replaces both.
        float front = -1, back = 1;
        for (const render::FigureTriangle& t : render::CharacterFigure::Build(pose, Color::White()))
            for (const auto& p : t.corners)
                if (p.y < 0.45f) front = std::max(front, p.z), back = std::min(back, p.z);
        return front - back;
    };
    render::FigurePose idle;
    idle.time = 0.12f;
    // Each pose copies idle, time included, so a difference comes from the one field changed
    // below.
    render::FigurePose running = idle, dancing = idle, sad = idle, armless = idle;
    running.speed = 1;
    dancing.dancing = true;
    sad.sad = true;
    armless.rightArmScale = 0;
    EXPECT_GT(top(dancing), top(idle) + 0.2f) << "dancers raise their arms above their heads";
    EXPECT_LT(top(sad), top(idle) - 0.05f) << "a sulking figure bends forward";
    EXPECT_GT(stride(running), stride(idle) + 0.3f) << "runners swing their legs";
    // The right arm accounts for 12 triangles, as many as a plain box has.
    EXPECT_EQ(render::CharacterFigure::Build(armless, Color::White()).size() + 12,
              render::CharacterFigure::Build(idle, Color::White()).size())
        << "the stretchy arm replaces the right arm";
}

} // namespace
