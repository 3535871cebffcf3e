// The on-screen currency counter. It shows the stored amount whenever it is enabled, counts a
// change up (or down) over a second, and a change that arrives during a count-up first makes the
// counter jump to the end of the running one. The panel that tracks the currency flow also sends
// the flying icons for flown changes and announces each landed icon's share as a visible change,
// which every listening panel counts. The background grows with the text.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/veskflow/VeskFlowHandler.h"
#include "framework/veskflow/VeskFlowType.h"

#include <memory>
#include <string>

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

class CurrencyPanelHandler : public engine::Component {
public:
    static constexpr float CountUpTime = 1.0f;

    engine::Ref<engine::ui::Text> currencyText;
    /// Abbreviated amounts ("12.3k").
    bool willAbbrivate = false;
    /// When not abbreviated: grouped thousands ("1,234,567") or plain digits ("1234567").
    bool willFormat = false;
    /// Wraps the number text: "{0}" stands for it ("{0} coins"); empty for the number alone.
    std::string specialFormat;
    /// What the flying icons aim at.
    engine::Ref<engine::Transform> currencyIcon;
    bool willTrackVeskFlow = false;
    std::string flowSprite;
    double veskPerPoint = 100;
    unsigned maxVeskAmount = 50;
    VeskGames::VeskFlow::VeskFlowType flowType = VeskGames::VeskFlow::VeskFlowType::Distorted;
    /// Resized to the text's width plus widthModifier, keeping its height.
    engine::Ref<engine::ui::RectTransform> backgroundRect;
    float widthModifier = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The amount the counter stands for when no count-up runs.
    double ShownCurrency() const { return shownCurrency; }
    bool IsCountingUp() const { return countingUp; }
    /// The flow handler, made on the first enable.
    VeskGames::VeskFlow::VeskFlowHandler* FlowHandler() const { return veskFlowHandler.get(); }
    /// The counter's text for an amount, in the panel's format.
    std::string FormatCurrency(double currency) const;

private:
    void OnCurrencyUpdateVeskFlow(double currency, engine::Transform* from, unsigned veskAmountOverride);
    void OnVeskReach(double amount);
    void OnVisibleCurrencyUpdate(double currency, bool isInstant);
    void OnCurrencyUpdate(double currency);
    /// Lets a running count-up jump to its end value.
    void FinishCountUp();
    engine::Routine UpdateBackground();
    void FitBackground();
    engine::Routine CurrencyUpdateRoutine(double targetCurrency);

    engine::RoutineHandle currentRoutine;
    bool countingUp = false;
    double shownCurrency = 0;
    double animatingCurrency = 0;
    std::unique_ptr<VeskGames::VeskFlow::VeskFlowHandler> veskFlowHandler;
    bool isInitialized = false;
    engine::RoutineHandle backgroundRoutine;
    engine::Subscription visibleUpdate_, flowUpdate_, veskReach_;
};
