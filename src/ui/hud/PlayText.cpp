/*
 * Starts an endless back-and-forth alpha tween on the text at Awake; with no text set, nothing
 * starts.
 */
#include "ui/hud/PlayText.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

void PlayText::Awake() {
    engine::ui::Text* text = playText.get();
    if (!text) return;
    engine::Tween::Fade(
        text, [text] { return text->color; }, [text](engine::Color c) { text->color = c; }, PulseAlpha,
        PulseTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
