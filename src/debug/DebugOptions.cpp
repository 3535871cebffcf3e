/*
 * Gives the game's tunable values one access point, both as typed getters and setters and by
 * option name with text. The text route parses strictly, then calls the same typed setters, so
 * both routes end in the same write and the same PropertyChanged event. Reads go to the owning
 * manager each time, so a value changed by the game itself shows at the next read but raises no
 * event here. The picker's colour is the exception in storage: it lives in the preferences as four
 * comma-separated numbers.
 */
#include "debug/DebugOptions.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"
#include "ui/PopupManager.h"
#include "ui/popup/PopupColorPicker.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace {
// StateNamed searches this list alone, so a state left out of it can't be set from text.
constexpr GameStates AllStates[] = {GameStates::LoadingLevel, GameStates::MainMenu, GameStates::Gameplay,
                                    GameStates::GameOver, GameStates::LevelCompleted};

/// The whole text as a finite number, else nothing.
template <class T> std::optional<T> NumberIn(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The parse must end exactly at the end of the text: "12abc" stops early and "1.5" read as int
    // stops at the point, so both give nothing. Leading spaces, a plus sign and out-of-range
    // values fail too.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    // from_chars accepts "inf" and "nan", which would otherwise pass as numbers.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The match is exact, including case: "mainmenu" finds nothing.
std::optional<GameStates> StateNamed(const std::string& name) {
    for (GameStates s : AllStates)
        if (name == GameStateName(s)) return s;
    return std::nullopt;
}

/// Four comma-separated finite numbers, else nothing.
std::optional<engine::Color> ColorIn(const std::string& text) {
    float parts[4];
    std::size_t begin = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', begin);
        // The first three parts must be followed by a comma and the fourth must not. "1,1,1" fails
        // at the third part, which has no comma; "1,1,1,1,1" fails at the fourth, which has one.
        if ((i < 3) == (comma == std::string::npos)) return std::nullopt;
        const std::optional<float> part =
            NumberIn<float>(text.substr(begin, (i < 3 ? comma : text.size()) - begin));
        if (!part) return std::nullopt;
        parts[i] = *part;
        // After the fourth part comma is npos and this wraps to 0, which is harmless because the
        // loop ends there.
        begin = comma + 1;
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}
} // namespace

DebugOptions& DebugOptions::Current() {
    return engine::Runtime::Current().Get<DebugOptions>();
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
    if (PropertyChanged.HasSubscribers()) PropertyChanged.Invoke(this, propertyName);
}

float DebugOptions::Difficulty() const {
    return DifficultyManager::CurrentDifficulty();
}

double DebugOptions::Currency() const {
    return VeskGames::UserDataManager::Currency();
}

void DebugOptions::SetCurrency(double value) {
    VeskGames::UserDataManager::SetCurrency(value, VeskGames::CurrencySetType::Animated);
    OnPropertyChanged("Currency");
}

int DebugOptions::Level() const {
    return VeskGames::UserDataManager::CurrentLevel();
}

void DebugOptions::SetLevel(int value) {
    VeskGames::UserDataManager::SetCurrentLevel(value);
    OnPropertyChanged("Level");
}

// The deletion comes first: resetting writes the default levels, and deleting afterwards would
// remove them again.
void DebugOptions::ClearPlayerPrefs() {
    engine::PlayerPrefs::DeleteAll();
    UpgradeManager::CharacterSize().ResetLevel();
    UpgradeManager::CurrencyGain().ResetLevel();
    UpgradeManager::DiscSpeed().ResetLevel();
    engine::Log::Info("DebugOptions: every stored preference deleted; upgrades back at their default levels");
    OnPropertyChanged("ClearPlayerPrefs");
}

float DebugOptions::Sensitivity() const {
    return SettingsManager::Settings().InputSensitivity;
}

void DebugOptions::SetSensitivity(float value) {
    // Settings() hands out the loaded settings themselves, so the assignment changes what the game
    // reads from then on.
    SettingsManager::Settings().InputSensitivity = value;
    OnPropertyChanged("Sensitivity");
}

float DebugOptions::WinThreshold() const {
    return SettingsManager::Settings().MinimumAreaThreshold;
}

void DebugOptions::SetWinThreshold(float value) {
    SettingsManager::Settings().MinimumAreaThreshold = value;
    OnPropertyChanged("WinThreshold");
}

void DebugOptions::ChangeMyColor() {
    using VeskGames::PopupManager;
    PopupManager::Hide<VeskGames::Popup::PopupColorPicker>();
    auto* picker = PopupManager::Show<VeskGames::Popup::PopupColorPicker>(0, false);
    // Without a picker there is nothing to set up, and the stored colour stays as it was.
    if (!picker) return;
    picker->Init(MyColor(), MyColorDescription);
    // The colour is stored before the event is raised, so a subscriber that reads MyColor() gets
    // the new one. The lambda captures this, so the options must outlive the picker's callback.
    picker->OnColorApply = [this](engine::Color color) {
        SetMyColor(color);
        OnPropertyChanged("ChangeMyColor");
    };
}

GameStates DebugOptions::GameState() const {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentState() : GameStates::LoadingLevel;
}

void DebugOptions::SetGameState(GameStates value) {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Warning(fmt::format("DebugOptions: no game state machine in the scene; {} not set",
                                         GameStateName(value)));
        return;
    }
    manager->SetCurrentState(value);
    OnPropertyChanged("GameState");
}

engine::Color DebugOptions::MyColor() {
    const std::optional<std::string> stored = engine::PlayerPrefs::FindString(MyColorKey);
    // A key that was never stored is normal and gives the default silently; the warning is kept
    // for text that fails to parse.
    if (!stored) return DefaultMyColor;
    if (std::optional<engine::Color> color = ColorIn(*stored)) return *color;
    engine::Log::Warning(fmt::format("DebugOptions: stored {} '{}' is not four numbers r,g,b,a; using white",
                                     MyColorKey, *stored));
    return DefaultMyColor;
}

// The "{}" format writes the shortest text that reads back to the same float, so ColorIn restores
// the colour exactly; white becomes "1,1,1,1". No event is raised here; the picker's callback does
// that.
void DebugOptions::SetMyColor(engine::Color color) {
    engine::PlayerPrefs::SetString(MyColorKey,
                                   fmt::format("{},{},{},{}", color.r, color.g, color.b, color.a));
}

const std::vector<std::string>& DebugOptions::OptionNames() {
    static const std::vector<std::string> names = {"Difficulty",  "Currency",     "Level",
                                                   "Sensitivity", "WinThreshold", "GameState"};
    return names;
}

std::optional<std::string> DebugOptions::ValueText(const std::string& name) const {
    if (name == "Difficulty") return fmt::format("{}", Difficulty());
    if (name == "Currency") return fmt::format("{}", Currency());
    if (name == "Level") return fmt::format("{}", Level());
    if (name == "Sensitivity") return fmt::format("{}", Sensitivity());
    if (name == "WinThreshold") return fmt::format("{}", WinThreshold());
    if (name == "GameState") return std::string(GameStateName(GameState()));
    return std::nullopt;
}

std::optional<std::string> DebugOptions::SetFromText(const std::string& name, const std::string& text) {
    // Captures name and text by reference, which works because it is called only before this
    // function returns.
    const auto notA = [&](const char* kind) {
        return fmt::format("'{}' is not {} for {}", text, kind, name);
    };
    if (name == "Difficulty") return std::string("Difficulty is read only");
    if (name == "Currency") {
        const std::optional<double> value = NumberIn<double>(text);
        if (!value) return notA("a number");
        SetCurrency(*value);
    } else if (name == "Level") {
        const std::optional<int> value = NumberIn<int>(text);
        // "-1" parses as an int, so the lower bound needs its own test; 0 is accepted.
        if (!value || *value < 0) return notA("a whole number from 0");
        SetLevel(*value);
    } else if (name == "Sensitivity" || name == "WinThreshold") {
        const std::optional<float> value = NumberIn<float>(text);
        if (!value) return notA("a number");
        // Any finite number is taken here; the limits the debug panel puts on its steps are not
        // applied.
        name == "Sensitivity" ? SetSensitivity(*value) : SetWinThreshold(*value);
    } else if (name == "GameState") {
        const std::optional<GameStates> state = StateNamed(text);
        if (!state) return notA("a game state (LoadingLevel, MainMenu, Gameplay, GameOver, LevelCompleted)");
        SetGameState(*state);
    } else {
        return fmt::format("unknown option '{}' (Difficulty, Currency, Level, Sensitivity, WinThreshold, "
                           "GameState)",
                           name);
    }
    return std::nullopt;
}
