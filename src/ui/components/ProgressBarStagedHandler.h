// The staged level bar: one point per level of the current run (the run's last level, the bonus
// level, has a point with keys), spread evenly between two anchors, the won levels lit. A success
// bar is the one shown after a win: it lights the level just won too and adds its key. When a
// level is won while the bar is on screen, the point of that level drops in.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/components/ProgressBarBonusLevelPointHandler.h"
#include "ui/components/ProgressBarPointBase.h"

#include <vector>

namespace VeskGames::StandardUiComponents {

class ProgressBarStagedHandler : public engine::Component {
public:
    static constexpr float ProceedDuration = 0.5f;
    static constexpr float ProceedLead = 0.15f;

    engine::Ref<engine::ui::RectTransform> fillMinPoint;
    engine::Ref<engine::ui::RectTransform> fillMaxPoint;
    engine::Ref<engine::Transform> levelPointsRoot;
    /// Each copy holds a ProgressBarLevelPointHandler (a ProgressBarBonusLevelPointHandler for
    /// the bonus template).
    engine::Prefab levelPointTemplate;
    engine::Prefab bonusPointTemplate;
    bool isSuccessBar = false;
    engine::Ref<ProgressBarStaged::ProgressBarBonusLevelPointHandler> bonusHandler;
    std::vector<engine::Ref<ProgressBarStaged::ProgressBarPointBase>> levelPoints;

    float minWidth() const { return fillMinPoint ? fillMinPoint->anchoredPosition().x : 0; }
    float maxWidth() const { return fillMaxPoint ? fillMaxPoint->anchoredPosition().x : 0; }
    float barWidth() const { return maxWidth() - minWidth(); }
    float levelPointwidth() const;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CreatePoints();
    ProgressBarStaged::ProgressBarPointBase* CreatePoint(int index, bool isBonus);
    void RefreshPoints();
    engine::Routine ProceedRoutine();

    engine::Subscription levelComplete;
};

} // namespace VeskGames::StandardUiComponents
