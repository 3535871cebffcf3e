/*
 * Reads and writes the player's saved values through static accessors over the preference store.
 * Getters pass a fallback and a range to ProfileValueReader, while most setters store what they
 * are given, so the limits are applied on reading. Currency is the exception: its writes go
 * through SetCurrencyValue, which floors the balance at 0 and raises OnCurrencyUpdate, and
 * SetCurrency then raises a second event for the display. Init settles the new-user flag and
 * rewrites the stored balance in the current form.
 */
#include "game/flow/UserDataManager.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Runtime.h"
#include "engine/prefs/DoubleText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/flow/ProfileValueReader.h"
#include "game/tutorial/TutorialState.h"

#include <limits>
#include <string>

namespace VeskGames {
namespace {
// These strings identify values in existing saves; changing one makes the value stored under the
// old name unreachable.
constexpr const char* CurrentLevelKey = "CurrentLevel";
constexpr const char* CurrencyKey = "CurrencyKey";
constexpr const char* TutorialStateKey = "TutorialState";
constexpr const char* DifficultyFactorKey = "DifficultyFactorKey";
constexpr const char* LastScoreKey = "LastScore";
constexpr const char* HighScoreKey = "HighScore";
constexpr const char* IsNewUserKey = "IsNewUser";
constexpr const char* PlayerNameKey = "PlayerNameKey";
constexpr const char* ExpPointKey = "ExpPoint";
constexpr const char* LastRankKey = "LastRank";

constexpr float MaxExpPoint = 3.0f;
// The lowest rank, so a profile without a stored rank gets a difficulty rate of 0.
constexpr int DefaultLastRank = 10;
constexpr int MinRank = 1;
constexpr int MaxRank = 10;
// The level played is CurrentLevel + 1, which must stay an int.
constexpr int MaxCurrentLevel = std::numeric_limits<int>::max() - 1;
constexpr int LastTutorialStep = static_cast<int>(TutorialState::Finished);
constexpr double MaxDouble = std::numeric_limits<double>::max();
const std::string DefaultPlayerName = "Player";

// The events live in the Runtime, so the static methods can raise them without an instance of the
// manager.
struct UserDataStatics {
    engine::Event<double> OnCurrencyUpdate;
    engine::Event<double, bool> OnVisibleCurrencyUpdate;
    engine::Event<double, engine::Transform*, unsigned> OnCurrencyUpdateVeskFlow;
};

UserDataStatics& Statics() {
    return engine::Runtime::Current().Get<UserDataStatics>();
}
} // namespace

engine::Event<double>& UserDataManager::OnCurrencyUpdate() {
    return Statics().OnCurrencyUpdate;
}
engine::Event<double, bool>& UserDataManager::OnVisibleCurrencyUpdate() {
    return Statics().OnVisibleCurrencyUpdate;
}
engine::Event<double, engine::Transform*, unsigned>& UserDataManager::OnCurrencyUpdateVeskFlow() {
    return Statics().OnCurrencyUpdateVeskFlow;
}

// Shared by the currency and both scores, which keeps their stored text in the one form.
void UserDataManager::WriteDouble(const std::string& key, double value) {
    engine::PlayerPrefs::SetString(key, engine::DoubleText::Format(value));
}

int UserDataManager::CurrentLevel() {
    return ProfileValueReader::Int(CurrentLevelKey, 0, 0, MaxCurrentLevel).value;
}
void UserDataManager::SetCurrentLevel(int value) {
    engine::PlayerPrefs::SetInt(CurrentLevelKey, value);
}

double UserDataManager::Currency() {
    return ProfileValueReader::Double(CurrencyKey, 0.0, 0.0, MaxDouble).value;
}

void UserDataManager::SetCurrencyValue(double value) {
    // Written as "value > 0" so that NaN and -0 store as 0.
    const double stored = value > 0.0 ? value : 0.0;
    // Stored before it is announced, so a handler that reads Currency() gets the new balance.
    WriteDouble(CurrencyKey, stored);
    OnCurrencyUpdate().Invoke(stored);
}

double UserDataManager::SetCurrency(double amount, CurrencySetType type, engine::Transform* senderPos,
                                    unsigned veskFlowOverride) {
    // Has to be read before the write below, which replaces the balance the change is measured
    // from.
    const double old = Currency();
    SetCurrencyValue(amount);
    // Uses the requested amount, not the floored one. With a balance of 10, a request for -5
    // stores 0 and announces a change of -15.
    const double change = amount - old;
    // OnCurrencyUpdate has already been raised by now; type only selects which display event
    // follows it.
    switch (type) {
    case CurrencySetType::VeskFlow:
        OnCurrencyUpdateVeskFlow().Invoke(change, senderPos, veskFlowOverride);
        break;
    case CurrencySetType::Instant:
        OnVisibleCurrencyUpdate().Invoke(change, true);
        break;
    case CurrencySetType::Animated:
        OnVisibleCurrencyUpdate().Invoke(change, false);
        break;
    }
    // Read back from the store, so the caller gets the floored balance and any change a handler
    // made during the events.
    return Currency();
}

double UserDataManager::AddCurrency(double amount, CurrencySetType type, engine::Transform* senderPos,
                                    unsigned veskFlowOverride) {
    // A negative amount spends. Nothing here checks that the balance covers it, so a caller that
    // needs the full price must compare with Currency() first.
    return SetCurrency(Currency() + amount, type, senderPos, veskFlowOverride);
}

void UserDataManager::SyncCurrency() {
    // The first argument is the whole balance here, where SetCurrency passes a difference; true
    // asks for it to be shown at once.
    OnVisibleCurrencyUpdate().Invoke(Currency(), true);
}

int UserDataManager::TutorialState() {
    return ProfileValueReader::Int(TutorialStateKey, 0, 0, LastTutorialStep).value;
}
void UserDataManager::SetTutorialState(int value) {
    engine::PlayerPrefs::SetInt(TutorialStateKey, value);
}

float UserDataManager::DifficultyFactor() {
    // Static, so the key string is built once and not on each call.
    static const std::string key = DifficultyFactorKey; // read by the AI many times a second
    return ProfileValueReader::Float(key, 0.0f, 0.0f, 1.0f).value;
}
void UserDataManager::SetDifficultyFactor(float value) {
    engine::PlayerPrefs::SetFloat(DifficultyFactorKey, value);
}

double UserDataManager::LastScore() {
    // The range admits negative scores, unlike the currency, whose lower limit is 0.
    return ProfileValueReader::Double(LastScoreKey, 0.0, -MaxDouble, MaxDouble).value;
}
void UserDataManager::SetLastScore(double value) {
    WriteDouble(LastScoreKey, value);
}
double UserDataManager::HighScore() {
    return ProfileValueReader::Double(HighScoreKey, 0.0, -MaxDouble, MaxDouble).value;
}
void UserDataManager::SetHighScore(double value) {
    WriteDouble(HighScoreKey, value);
}
void UserDataManager::ResetHighScore() {
    SetHighScore(0.0);
}

std::string UserDataManager::PlayerName() {
    return ProfileValueReader::Text(PlayerNameKey, DefaultPlayerName).value;
}
void UserDataManager::SetPlayerName(const std::string& value) {
    engine::PlayerPrefs::SetString(PlayerNameKey, value);
}

void UserDataManager::SetNewUser(bool isNewUser) {
    // The stored number is inverted, 0 for new and 1 for known, so that a missing key, read as 0
    // in Init, means a new user. It is written even without an instance.
    engine::PlayerPrefs::SetInt(IsNewUserKey, isNewUser ? 0 : 1);
    if (UserDataManager* instance = Instance()) instance->isNewUser = isNewUser;
}

void UserDataManager::AddExpPoint(float exp) {
    // Both the stored value and the sum are limited: 2.5 plus 1 gives 3.5 and stores 3, and a
    // negative exp cannot take the total below 0.
    const float total = ProfileValueReader::Float(ExpPointKey, 0.0f, 0.0f, MaxExpPoint).value + exp;
    engine::PlayerPrefs::SetFloat(ExpPointKey, engine::Mathf::Clamp(total, 0.0f, MaxExpPoint));
}

void UserDataManager::SetLastRanking(int rank) {
    engine::PlayerPrefs::SetInt(LastRankKey, rank);
}

float UserDataManager::GetDifficultyRate() {
    const int rank = ProfileValueReader::Int(LastRankKey, DefaultLastRank, MinRank, MaxRank).value;
    // Maps ranks 1 to 10 onto 1 to 0 in steps of one ninth: rank 4 gives 6 / 9, about 0.67. The
    // range check above keeps the result within 0 and 1.
    return static_cast<float>(10 - rank) / 9.0f;
}

void UserDataManager::Init() {
    VKSingleton<UserDataManager>::Init();
    // Must be read before the next line stores 1, which makes later launches count as a known
    // user. The flag in memory keeps the answer for this run.
    isNewUser = engine::PlayerPrefs::GetInt(IsNewUserKey, 0) == 0;
    engine::PlayerPrefs::SetInt(IsNewUserKey, 1);
    MigrateCurrency();
}

void UserDataManager::MigrateCurrency() {
    // Older versions stored the balance as an int, and text in older forms; both are written back
    // in the current form. A stored value that cannot be used stays as it is.
    const auto stored = ProfileValueReader::Double(CurrencyKey, DefaultCurrency, 0.0, MaxDouble);
    // Writing through SetCurrencyValue also raises OnCurrencyUpdate, so listeners already
    // subscribed during Init receive the balance.
    if (stored.valid) SetCurrencyValue(stored.value);
}

} // namespace VeskGames
