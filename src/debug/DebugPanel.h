// The in-game debug panel: shows the debug options and changes them with its steppers, its game
// state button and its two action buttons. F1 in the window, or a tap of four fingers at once,
// opens and closes it. It refreshes whenever an option changes and each time it opens.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class DebugPanel : public engine::Component {
public:
    static constexpr double CurrencyStep = 100;
    static constexpr float SensitivityStep = 0.1f;
    static constexpr float WinThresholdStep = 0.05f;
    /// A threshold of one half or more would end a level before play.
    static constexpr float LargestWinThreshold = 0.45f;

    /// What opens and closes; the panel's own object stays active to read the keys.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::ui::Text> difficultyText;
    engine::Ref<engine::ui::Text> currencyText;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> sensitivityText;
    engine::Ref<engine::ui::Text> winThresholdText;
    engine::Ref<engine::ui::Text> gameStateText;

    bool IsOpen() const;
    void Open();
    void Close();
    void Toggle();
    /// Writes every option's value into its text.
    void Refresh();

    /// The stepper buttons: direction is +1 or -1.
    void StepCurrency(int direction);
    void StepLevel(int direction);
    void StepSensitivity(int direction);
    void StepWinThreshold(int direction);
    /// The game state button: the next state in the list, after the last the first.
    void NextGameState();

    void Awake() override;
    void Update() override;

private:
    /// Four fingers down, one of them this frame.
    bool FourFingerTap();

    engine::Subscription optionsChanged;
    bool fourFingersDown = false;
};
