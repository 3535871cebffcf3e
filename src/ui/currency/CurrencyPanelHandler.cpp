/*
 * Shows the currency total and counts it up as icons fly in. A flow update spawns flying icons;
 * when they report an amount reached, OnVeskReach raises the visible-update event, and this
 * panel's own subscription to it starts the count-up. Those amounts are increments, not totals.
 * shownCurrency holds the settled total and animatingCurrency the part still being counted, so
 * together they give the target. Each text change also refits the background.
 */
#include "ui/currency/CurrencyPanelHandler.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/utils/CameraProjection.h"
#include "framework/utils/NumberFormat.h"
#include "framework/utils/VeskExtensionMethods.h"
#include "game/flow/UserDataManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cctype>

using VeskGames::UserDataManager;
using VeskGames::VeskExtensionMethods;

namespace {

// An empty string counts as blank too. The unsigned char parameter matters, as isspace is
// undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string ReplacePlaceholder(const std::string& format, const std::string& value) {
    static const std::string placeholder = "{0}";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, from)) {
        out.append(format, from, at - from);
        out += value;
        // The search resumes after the placeholder in the format, so inserted text is never
        // expanded again: "{0}/{0}" with 5 gives "5/5".
        from = at + placeholder.size();
    }
    out.append(format, from, std::string::npos);
    return out;
}

} // namespace

void CurrencyPanelHandler::OnEnable() {
    // The flow handler is built once and survives disabling; only the subscriptions are renewed on
    // each enabling.
    if (!isInitialized) {
        // The UI canvas has no camera of its own: the senders and the icon are UI nodes.
        const auto* camera = static_cast<const VeskGames::CameraProjection*>(UIManager::UiCamera());
        veskFlowHandler = std::make_unique<VeskGames::VeskFlow::VeskFlowHandler>(flowSprite, camera,
                                                                                 UIManager::VeskFlowParent());
        isInitialized = true;
    }
    veskReach_ = veskFlowHandler->OnVeskReach().Subscribe([this](double amount) { OnVeskReach(amount); });
    // Starts from the stored total, which also covers changes made while the panel was disabled
    // and not listening.
    OnCurrencyUpdate(UserDataManager::Currency());
    shownCurrency = UserDataManager::Currency();
    visibleUpdate_ = UserDataManager::OnVisibleCurrencyUpdate().Subscribe(
        [this](double currency, bool isInstant) { OnVisibleCurrencyUpdate(currency, isInstant); });
    if (willTrackVeskFlow)
        flowUpdate_ = UserDataManager::OnCurrencyUpdateVeskFlow().Subscribe(
            [this](double currency, engine::Transform* from, unsigned veskAmountOverride) {
                OnCurrencyUpdateVeskFlow(currency, from, veskAmountOverride);
            });
}

void CurrencyPanelHandler::OnDisable() {
    visibleUpdate_.Reset();
    flowUpdate_.Reset();
    veskReach_.Reset();
    // Settles the bookkeeping, so that countingUp does not stay set for a routine that is no
    // longer running.
    if (countingUp) FinishCountUp();
}

std::string CurrencyPanelHandler::FormatCurrency(double currency) const {
    // Abbreviation wins over grouping when both flags are set.
    std::string text = willAbbrivate ? VeskExtensionMethods::AbbrivateNum(currency)
                       : willFormat  ? VeskGames::NumberFormat::Grouped(currency, 0)
                                     : VeskGames::NumberFormat::Whole(currency);
    // The zero is filled in before the special format is applied, so "x{0}" yields "x0" rather
    // than a bare "x".
    if (IsBlank(text)) text.assign(1, '0');
    if (!IsBlank(specialFormat)) text = ReplacePlaceholder(specialFormat, text);
    return text;
}

void CurrencyPanelHandler::OnCurrencyUpdateVeskFlow(double currency, engine::Transform* from,
                                                    unsigned veskAmountOverride) {
    if (!veskFlowHandler) return;
    // A nonzero override fixes the icon count; zero passes veskPerPoint and maxVeskAmount instead.
    if (veskAmountOverride != 0)
        veskFlowHandler->SpawnVeskFlow(currency, veskAmountOverride, from, currencyIcon.get(), flowType);
    else
        veskFlowHandler->SpawnVeskFlow(currency, veskPerPoint, maxVeskAmount, from, currencyIcon.get(),
                                       flowType);
}

void CurrencyPanelHandler::OnVeskReach(double amount) {
    // Goes through the shared event rather than a direct call, so other subscribers hear of the
    // amount as well.
    UserDataManager::OnVisibleCurrencyUpdate().Invoke(amount, false);
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double currency, bool isInstant) {
    const bool isActive = gameObject().activeInHierarchy();
    // A running count is settled first so no increment is lost: at 100 with 10 still counting, a
    // new 5 makes the total 110 and counts on to 115.
    if (countingUp) FinishCountUp();
    animatingCurrency = currency;
    if (isInstant || !isActive) {
        OnCurrencyUpdate(shownCurrency + currency);
        shownCurrency += animatingCurrency;
        animatingCurrency = 0;
        return;
    }
    countingUp = true; // before the start: the routine shows its first value at once
    currentRoutine = StartCoroutine(CurrencyUpdateRoutine(currency));
}

// Moves the pending amount into the settled total without repainting the text;
// OnVisibleCurrencyUpdate paints afterwards, and OnEnable repaints after a disable.
void CurrencyPanelHandler::FinishCountUp() {
    StopCoroutine(currentRoutine);
    currentRoutine = {};
    shownCurrency += animatingCurrency;
    animatingCurrency = 0;
    countingUp = false;
}

engine::Routine CurrencyPanelHandler::CurrencyUpdateRoutine(double targetCurrency) {
    // Both ends are fixed here because shownCurrency changes only when the count ends.
    const double from = shownCurrency, to = shownCurrency + targetCurrency;
    for (float timer = 0; timer < CountUpTime;) {
        timer += engine::Time::deltaTime();
        OnCurrencyUpdate(VeskExtensionMethods::Lerp(timer / CountUpTime, from, to));
        co_await engine::WaitFrame{};
    }
    // The last step can overshoot CountUpTime, so the exact total is written once more. Clearing
    // the pending amount and the flag keeps FinishCountUp from adding it again.
    shownCurrency += animatingCurrency;
    OnCurrencyUpdate(shownCurrency);
    currentRoutine = {};
    animatingCurrency = 0;
    countingUp = false;
}

void CurrencyPanelHandler::OnCurrencyUpdate(double currency) {
    if (engine::ui::Text* text = currencyText.get()) text->text = FormatCurrency(currency);
    if (!backgroundRect) return;
    if (!gameObject().activeInHierarchy()) return FitBackground(); // no frame will end for it
    // Replaces a fit still waiting, so several updates in one frame lead to a single resize.
    StopCoroutine(backgroundRoutine);
    backgroundRoutine = StartCoroutine(UpdateBackground());
}

engine::Routine CurrencyPanelHandler::UpdateBackground() {
    // Waiting for the end of the frame lets the fit measure the last text set in that frame.
    co_await engine::WaitEndOfFrame{};
    FitBackground();
}

void CurrencyPanelHandler::FitBackground() {
    engine::ui::RectTransform* background = backgroundRect.get();
    const engine::ui::Text* text = currencyText.get();
    if (!background || !text) return;
    // Only the width follows the text: a preferred width of 80 with a modifier of 40 gives 120,
    // and the height is kept.
    background->SetSize({text->preferredWidth() + widthModifier, background->size().y});
}
