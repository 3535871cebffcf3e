/*
 * Turns area shares into a bar fill, a percentage text and marker positions. Init and each area
 * change go through Set, which tweens barFillPercentage, and every tween update draws the current
 * value through Step. All positions come from the cached leftX and rightX, so ReadEdges has to run
 * before anything is placed. LateUpdate repeats the placement when the edges have moved.
 */
#include "ui/hud/AreaRatioBarHandler.h"

#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/VeskExtensionMethods.h"
#include "game/flow/GameManager.h"
#include "game/flow/SettingsManager.h"
#include "game/stadium/ColorManager.h"

void AreaRatioBarHandler::Awake() {
    ready_ = GameManager::OnGameManagerReady().Subscribe([this] { Init(); });
    areaChange_ = GameManager::OnAreaChange().Subscribe([this](float share) { Set(share); });
    if (engine::ui::Text* text = percentageText.get()) text->text = "50%";
}

void AreaRatioBarHandler::OnDestroy() {
    // The tween's callbacks use this, so it must end with the component.
    engine::Tween::Kill(this);
    ready_.Reset();
    areaChange_.Reset();
}

void AreaRatioBarHandler::Init() {
    ReadEdges();
    if (playerBar) playerBar->color = ColorManager::GetHumanPlayerColor().UIBarColor;
    if (enemyBar) enemyBar->color = ColorManager::GetAIPlayerColor().UIBarColor;
    PlaceSkulls();
    barFillPercentage = 0.5f;
    // The value does not change here; the tween is run for its updates, which draw the bar.
    Set(0.5f);
}

void AreaRatioBarHandler::Set(float percentage) {
    // Only the tween is dropped; barFillPercentage keeps its value, so a new share of 0.4 arriving
    // at 0.6 moves on from 0.6 without a jump.
    engine::Tween::Kill(this);
    engine::Tween::To<float>([this] { return barFillPercentage; }, [this](float v) { barFillPercentage = v; },
                             percentage, AnimationTime)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(this)
        .OnUpdate([this] { Step(barFillPercentage); });
}

void AreaRatioBarHandler::Step(float percentage) {
    if (engine::ui::Image* bar = playerBar.get()) bar->fillAmount = percentage;
    if (engine::ui::Text* text = percentageText.get())
        text->text = VeskGames::VeskExtensionMethods::ToIntString(percentage * 100) + "%";
    SetWorldX(percentageIndicator.get(), GetPositionOnBar(percentage));
}

void AreaRatioBarHandler::LateUpdate() {
    if (!ReadEdges()) return;
    PlaceSkulls();
    Step(barFillPercentage);
}

bool AreaRatioBarHandler::ReadEdges() {
    // A missing edge keeps its last value and so never counts as moved.
    const float left = leftEdge ? leftEdge->position().x : leftX;
    const float right = rightEdge ? rightEdge->position().x : rightX;
    const bool moved = left != leftX || right != rightX;
    leftX = left;
    rightX = right;
    return moved;
}

void AreaRatioBarHandler::PlaceSkulls() {
    const float threshold = SettingsManager::Settings().MinimumAreaThreshold;
    SetWorldX(playerSkull.get(), GetPositionOnBar(threshold));
    // The skulls mirror each other: with edges at 100 and 500 and a threshold of 0.2 they stand at
    // 180 and 420.
    SetWorldX(enemySkull.get(), GetPositionOnBar(1 - threshold));
}

float AreaRatioBarHandler::GetPositionOnBar(float percentage) const {
    const float t = engine::Mathf::Clamp01(percentage);
    return leftX + (rightX - leftX) * t;
}

void AreaRatioBarHandler::SetWorldX(engine::Transform* t, float x) {
    if (!t) return;
    engine::Vector3 p = t->position();
    p.x = x;
    t->SetPosition(p);
}
