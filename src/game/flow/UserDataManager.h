// The player's persistent profile. Every value lives in the preference store and is read and
// written there on each access; only the new-user flag is kept in memory. Doubles are stored as
// locale-independent text (engine::DoubleText), so a change of the device's language never
// corrupts a save. Every read is checked (ProfileValueReader): a stored value that cannot be read
// or lies outside its range reads as a safe value, with a warning, and stays stored until the game
// writes that key again. Currency changes are announced through static events.
#pragma once

#include "engine/Event.h"
#include "framework/core/VKSingleton.h"
#include "game/flow/CurrencySetType.h"

#include <string>

namespace engine {
class Transform;
}

namespace VeskGames {

class UserDataManager : public VKSingleton<UserDataManager> {
public:
    /// The new stored balance, after every write of the currency.
    static engine::Event<double>& OnCurrencyUpdate();
    /// A change (or the whole balance, from SyncCurrency) and whether to show it at once.
    static engine::Event<double, bool>& OnVisibleCurrencyUpdate();
    /// A change flown to the panel as icons: the change, the sender (may be null), an icon-count
    /// override (0 for none).
    static engine::Event<double, engine::Transform*, unsigned>& OnCurrencyUpdateVeskFlow();

    /// Levels won so far; the level being played is CurrentLevel() + 1.
    static int CurrentLevel();
    static void SetCurrentLevel(int value);

    static double Currency();
    /// Stores amount (never below 0) and announces the change, computed from the requested amount,
    /// the way type says. Returns the stored balance.
    static double SetCurrency(double amount, CurrencySetType type, engine::Transform* senderPos = nullptr,
                              unsigned veskFlowOverride = 0);
    static double AddCurrency(double amount, CurrencySetType type, engine::Transform* senderPos = nullptr,
                              unsigned veskFlowOverride = 0);
    static void SyncCurrency();

    static int TutorialState();
    static void SetTutorialState(int value);
    /// The stored factor (0..1).
    static float DifficultyFactor();
    static void SetDifficultyFactor(float value);
    static double LastScore();
    static void SetLastScore(double value);
    static double HighScore();
    static void SetHighScore(double value);
    static void ResetHighScore();
    static std::string PlayerName();
    static void SetPlayerName(const std::string& value);

    bool IsNewUser() const { return isNewUser; }
    void SetIsNewUser(bool value) { isNewUser = value; }
    /// Stores 0 under "IsNewUser" for a new user, 1 otherwise, and sets the instance's flag.
    static void SetNewUser(bool isNewUser);

    /// "ExpPoint" = clamp("ExpPoint" + exp, 0, 3).
    static void AddExpPoint(float exp);
    static void SetLastRanking(int rank);
    /// 1 for rank 1 down to 0 for rank 10 (the stored rank clamped to 1..10).
    static float GetDifficultyRate();

    double DefaultCurrency = 0;

protected:
    /// Reads the new-user flag and moves a balance stored as an int by older versions to text.
    void Init() override;

private:
    static void SetCurrencyValue(double value);
    void MigrateCurrency();
    static void WriteDouble(const std::string& key, double value);

    bool isNewUser = false;
};

} // namespace VeskGames
