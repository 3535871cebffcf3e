/*
 * Starts a coroutine on each enabling that waits one frame, then raises the fill once from where
 * it stands, capped at full.
 */
#include "ui/components/LoadingProgressBarHandler.h"

#include "engine/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

void LoadingProgressBarHandler::OnEnable() {
    StartCoroutine(AdvanceFill());
}

engine::Routine LoadingProgressBarHandler::AdvanceFill() {
    co_await engine::WaitFrame{};
    if (engine::ui::Image* fill = fillImage.get())
        fill->fillAmount = std::min(1.0f, fill->fillAmount + 5 * engine::Time::deltaTime());
}
