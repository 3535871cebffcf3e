/*
 * Shows the debug options as text and changes them in steps. A step reads the current value, moves
 * and limits it, and writes it through DebugOptions; the resulting event calls Refresh, so the
 * step methods never touch the texts. F1 or a four-finger tap toggles the panel from Update, which
 * therefore has to keep running while the content object is switched off.
 */
#include "debug/DebugPanel.h"

#include "debug/DebugOptions.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace {
constexpr int TapFingers = 4;

void Show(engine::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}
} // namespace

// A panel without a content object counts as closed.
bool DebugPanel::IsOpen() const {
    const engine::GameObject* shown = content.get();
    return shown && shown->activeSelf();
}

void DebugPanel::Open() {
    if (engine::GameObject* shown = content.get()) shown->SetActive(true);
    // Values the game changed by itself raise no event, so the texts are brought up to date on
    // opening.
    Refresh();
}

void DebugPanel::Close() {
    if (engine::GameObject* shown = content.get()) shown->SetActive(false);
}

void DebugPanel::Toggle() {
    IsOpen() ? Close() : Open();
}

void DebugPanel::Refresh() {
    const DebugOptions& options = DebugOptions::Current();
    Show(difficultyText.get(), fmt::format("{:.2f}", options.Difficulty()));
    Show(currencyText.get(), fmt::format("{}", options.Currency()));
    Show(levelText.get(), fmt::format("{}", options.Level()));
    Show(sensitivityText.get(), fmt::format("{:.2f}", options.Sensitivity()));
    Show(winThresholdText.get(), fmt::format("{:.2f}", options.WinThreshold()));
    Show(gameStateText.get(), GameStateName(options.GameState()));
}

void DebugPanel::StepCurrency(int direction) {
    DebugOptions& options = DebugOptions::Current();
    options.SetCurrency(std::max(0.0, options.Currency() + direction * CurrencyStep));
}

void DebugPanel::StepLevel(int direction) {
    DebugOptions& options = DebugOptions::Current();
    options.SetLevel(std::max(0, options.Level() + direction));
}

void DebugPanel::StepSensitivity(int direction) {
    DebugOptions& options = DebugOptions::Current();
    // The floor is one step, not zero, so stepping down can't bring the sensitivity to 0.
    options.SetSensitivity(std::max(SensitivityStep, options.Sensitivity() + direction * SensitivityStep));
}

void DebugPanel::StepWinThreshold(int direction) {
    DebugOptions& options = DebugOptions::Current();
    options.SetWinThreshold(engine::Mathf::Clamp(options.WinThreshold() + direction * WinThresholdStep, 0.0f,
                                                 LargestWinThreshold));
}

void DebugPanel::NextGameState() {
    DebugOptions& options = DebugOptions::Current();
    // Cycles through the states by number: LevelCompleted plus one, modulo the same number, gives
    // 0. This relies on LevelCompleted being the last state and on the values running from 0
    // without gaps.
    const int next =
        (static_cast<int>(options.GameState()) + 1) % (static_cast<int>(GameStates::LevelCompleted) + 1);
    options.SetGameState(static_cast<GameStates>(next));
}

void DebugPanel::Awake() {
    // The events also arrive while the panel is closed, and the texts are then updated unseen.
    optionsChanged = DebugOptions::Current().PropertyChanged.Subscribe(
        [this](DebugOptions*, const std::string&) { Refresh(); });
}

void DebugPanel::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F1) || FourFingerTap()) Toggle();
}

bool DebugPanel::FourFingerTap() {
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    int down = 0;
    bool anyBegan = false;
    for (const engine::Touch& touch : touches) {
        // A finger being lifted is still in the list for that frame but no longer counts as down.
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
        ++down;
        anyBegan = anyBegan || touch.phase == engine::TouchPhase::Began;
    }
    // With three fingers resting, a fourth landing gives four down with one begun, so it is a tap.
    // A fifth finger landing afterwards is not, because fourFingersDown stays set until fewer than
    // four remain.
    const bool tapped = down >= TapFingers && anyBegan && !fourFingersDown;
    fourFingersDown = down >= TapFingers;
    return tapped;
}
