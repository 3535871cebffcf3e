/*
 * Builds one point per level of the segment in Start, then keeps their lit state in step with the
 * segment index. OnEnable repaints the existing points, and a level-complete event starts a short
 * routine that animates the point at the current index. The position of a point in levelPoints is
 * its level's index within the segment, and the methods here rely on that.
 */
#include "ui/components/ProgressBarStagedHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSegmentManager.h"

namespace VeskGames::StandardUiComponents {

using ProgressBarStaged::ProgressBarBonusLevelPointHandler;
using ProgressBarStaged::ProgressBarPointBase;

float ProgressBarStagedHandler::levelPointwidth() const {
    // The points include both ends, so there is one gap fewer than points: 4 levels on a width of
    // 300 stand 100 apart. A segment needs at least two levels.
    return barWidth() / static_cast<float>(LevelSegmentManager::LevelsPerSegment() - 1);
}

void ProgressBarStagedHandler::Start() {
    CreatePoints();
    levelComplete = GameManager::OnLevelComplete().Subscribe([this](bool) {
        // The event can arrive while the bar is hidden; the routine is started only when the bar
        // is active in the hierarchy.
        if (gameObject().activeInHierarchy()) StartCoroutine(ProceedRoutine());
    });
}

void ProgressBarStagedHandler::OnDestroy() {
    levelComplete.Reset();
}

void ProgressBarStagedHandler::CreatePoints() {
    const int count = LevelSegmentManager::LevelsPerSegment();
    const int wonInRun = LevelSegmentManager::SegmentIndex();
    for (int i = 0; i < count; ++i) {
        ProgressBarPointBase* point = CreatePoint(i, i == count - 1);
        if (point) point->SetActive(i < wonInRun);
        // A null point is stored too, so that later points keep the index of their level.
        levelPoints.emplace_back(point);
    }
}

ProgressBarPointBase* ProgressBarStagedHandler::CreatePoint(int index, bool isBonus) {
    engine::GameObject* copy = engine::SceneManager::Instantiate(
        isBonus ? bonusPointTemplate : levelPointTemplate, levelPointsRoot.get());
    ProgressBarPointBase* point = copy ? copy->GetComponent<ProgressBarPointBase>() : nullptr;
    if (!point) {
        engine::Log::Error("ProgressBarStagedHandler: the point template gives no progress point; point " +
                           std::to_string(index) + " is left out");
        return nullptr;
    }
    // Stays null if the bonus copy holds another kind of point; RefreshPoints then adds no key.
    if (isBonus) bonusHandler = dynamic_cast<ProgressBarBonusLevelPointHandler*>(point);
    engine::Transform& t = point->transform();
    t.SetLocalScale(engine::Vector3::One());
    t.SetLocalPosition({minWidth() + levelPointwidth() * static_cast<float>(index), 0, 0});
    return point;
}

void ProgressBarStagedHandler::OnEnable() {
    // The list is empty until Start has built the points, and CreatePoints sets their first state
    // itself.
    if (!levelPoints.empty()) RefreshPoints();
}

void ProgressBarStagedHandler::RefreshPoints() {
    const int wonInRun = LevelSegmentManager::SegmentIndex();
    // A success bar is shown after a win and lights the level just won as well.
    const int lit = isSuccessBar ? wonInRun + 1 : wonInRun;
    for (int i = 0; i < static_cast<int>(levelPoints.size()); ++i)
        if (ProgressBarPointBase* point = levelPoints[static_cast<std::size_t>(i)].get())
            point->SetActive(i < lit);
    if (!isSuccessBar) return;
    // This must follow the loop: SetActive on the bonus point repaints its keys and would use up
    // the flag that AddKey sets.
    if (LevelSegmentManager::IsBonusLevel()) {
        if (ProgressBarPointBase* last = levelPoints.back().get()) last->SetActive(true);
    } else if (bonusHandler) {
        bonusHandler->AddKey();
    }
}

engine::Routine ProgressBarStagedHandler::ProceedRoutine() {
    bool animated = false;
    for (float timer = 0; timer < ProceedDuration;) {
        timer += engine::Time::deltaTime();
        // Fires once, on the first frame past 0.5 - 0.15 = 0.35 s. The timer is advanced before
        // this test, so even one long frame that passes 0.5 s still triggers the animation.
        if (!animated && timer > ProceedDuration - ProceedLead) {
            animated = true;
            const int index = LevelSegmentManager::SegmentIndex();
            if (index < static_cast<int>(levelPoints.size()))
                if (ProgressBarPointBase* point = levelPoints[static_cast<std::size_t>(index)].get())
                    point->Animate();
        }
        co_await engine::WaitFrame{};
    }
}

} // namespace VeskGames::StandardUiComponents
