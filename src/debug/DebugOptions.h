// The live values a developer tunes from the debug panel, and two actions. The options keep no
// state of their own: each one reads and writes the value where the game keeps it (the profile,
// the loaded settings, the game state machine). Settings written here last for the rest of the
// run and are not stored. Every write raises PropertyChanged with the option's name, so the panel
// refreshes.
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "game/flow/GameStates.h"

#include <optional>
#include <string>
#include <vector>

class DebugOptions {
public:
    /// The preference key of the colour the colour picker edits: "r,g,b,a".
    static constexpr const char* MyColorKey = "myColor";
    /// What a missing or unreadable stored colour reads as.
    static constexpr engine::Color DefaultMyColor{1, 1, 1, 1};
    static constexpr const char* MyColorDescription = "Change My Color";

    /// The shared options of the current runtime, made on first use.
    static DebugOptions& Current();

    /// The sender and the name of the option that changed ("Currency", "ClearPlayerPrefs", ...).
    engine::Event<DebugOptions*, std::string> PropertyChanged;
    void OnPropertyChanged(const std::string& propertyName);

    float Difficulty() const;
    double Currency() const;
    void SetCurrency(double value);
    int Level() const;
    void SetLevel(int value);
    /// Deletes every stored preference, then writes the upgrades' default levels back.
    void ClearPlayerPrefs();
    float Sensitivity() const;
    void SetSensitivity(float value);
    float WinThreshold() const;
    void SetWinThreshold(float value);
    /// Replaces any open colour picker with one editing the stored colour; applying stores it.
    void ChangeMyColor();
    /// LoadingLevel when no game state machine is in the scene.
    GameStates GameState() const;
    /// Switches the game state machine; without one, logs a warning and does nothing.
    void SetGameState(GameStates value);

    /// The stored colour; a missing value reads as the default, an unreadable one too with a
    /// warning that quotes it.
    static engine::Color MyColor();
    static void SetMyColor(engine::Color color);

    /// The options by name, in declaration order (the two actions excluded).
    static const std::vector<std::string>& OptionNames();
    /// The option's value as text ("1250", "0.15", "MainMenu"); nothing for an unknown name.
    std::optional<std::string> ValueText(const std::string& name) const;
    /// Sets the option from text; the reason when the name is unknown, the option read only or
    /// the text not a value of its kind.
    std::optional<std::string> SetFromText(const std::string& name, const std::string& text);
};
