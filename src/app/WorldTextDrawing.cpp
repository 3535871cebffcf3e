/*
 * Projects world texts to screen pixels and appends their glyphs to a UI draw list. AddAll filters
 * the scene's texts, finds each one's pixel position and size, and hands it to Add, which lays the
 * line out in reference units and scales it only when the glyphs are emitted. No state is kept
 * between calls, so positions, colours and scale are read afresh each time.
 */
#include "app/WorldTextDrawing.h"

#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"
#include "engine/visual/WorldText.h"

#include <array>
#include <cmath>
#include <vector>

namespace discturf {

namespace {

using engine::Color;
using engine::Vector2;

/// The eight directions of the outline's copies, on the unit square's edge.
constexpr std::array<Vector2, 8> OutlineDirections{{{1, 0},
                                                    {0.7071f, 0.7071f},
                                                    {0, 1},
                                                    {-0.7071f, 0.7071f},
                                                    {-1, 0},
                                                    {-0.7071f, -0.7071f},
                                                    {0, -1},
                                                    {0.7071f, -0.7071f}}};

engine::ui::TextSettings CentredLine(float fontSize) {
    engine::ui::TextSettings settings;
    settings.fontSize = fontSize;
    settings.rect = {0, 0, 0, 0}; // an empty rectangle at the point: centring puts the line around it
    settings.wordWrap = false;
    settings.horizontal = engine::ui::HorizontalAlignment::Center;
    settings.vertical = engine::ui::VerticalAlignment::Middle;
    return settings;
}

} // namespace

int WorldTextDrawing::AddAll(engine::ui::UiDrawList& out, const render::CameraView& camera, Vector2 screen) {
    // Written as a negated test so that NaN sizes are turned away along with zero and negative
    // ones.
    if (!(screen.x > 0 && screen.y > 0)) return 0;
    const render::Mat4 toClip = camera.ViewProjection(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const float scale = UiScale(screen);
    int added = 0;
    for (const engine::WorldText* text : engine::SceneManager::FindObjectsOfType<engine::WorldText>()) {
        if (!text->enabled() || text->text.empty() || text->color.a <= 0) continue;
        const engine::Vector3 clip = toClip.TransformPoint(text->transform().position());
        // Only depth is tested: a text whose centre lies off the sides is still added, since part
        // of its line may reach into view.
        if (std::fabs(clip.z) > 1) continue;
        // Maps clip coordinates from -1..1 to 0..screen: on a 1080 pixel wide screen, clip.x 0.5
        // gives (0.5 + 1) * 0.5 * 1080 = 810.
        const Vector2 point{(clip.x + 1) * 0.5f * screen.x, (clip.y + 1) * 0.5f * screen.y};
        // The object's x scale alone sets the size, so glyphs keep their proportions under uneven
        // scaling.
        Add(out, *text, point, scale * text->transform().lossyScale().x);
        ++added;
    }
    return added;
}

void WorldTextDrawing::Add(engine::ui::UiDrawList& out, const engine::WorldText& text, Vector2 screenPoint,
                           float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) return; // scaled away (a text that has not popped in yet)
    const engine::ui::TextLayout laid =
        engine::ui::LayoutText(engine::ui::Font::Default(), text.text, CentredLine(text.fontSize));
    const Vector2 axisX{pixelsPerUnit, 0}, axisY{0, pixelsPerUnit};
    if (text.outlineWidth > 0) {
        // The outline fades with the text: an outline alpha of 0.85 on a text at alpha 0.5 is
        // drawn at 0.425.
        const Color rim{text.outlineColor.r, text.outlineColor.g, text.outlineColor.b,
                        text.outlineColor.a * text.color.a};
        for (Vector2 direction : OutlineDirections) {
            // The width is in reference pixels: 4 at 0.5 pixels per unit shifts each copy by 2
            // pixels, diagonals included, as their components of 0.7071 give unit length.
            const Vector2 shift = direction * (text.outlineWidth * pixelsPerUnit);
            out.AddGlyphs(laid, {screenPoint + shift, axisX, axisY}, rim, text.fontSize);
        }
    }
    // Added last so that the text covers the outline copies beneath it.
    out.AddGlyphs(laid, {screenPoint, axisX, axisY}, text.color, text.fontSize);
}

float WorldTextDrawing::UiScale(Vector2 screen) {
    const std::vector<engine::ui::Canvas*> roots = engine::ui::Canvas::RootCanvases();
    if (!roots.empty()) return roots.front()->scaleFactor();
    // With no canvas to ask, the width decides: a 540 pixel wide screen gives 540 / 1080 = 0.5.
    return engine::ui::Canvas::ScaleFactorFor(screen, {1080, 1920}, 0);
}

} // namespace discturf
