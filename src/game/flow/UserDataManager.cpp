#include "game/flow/UserDataManager.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Runtime.h"
#include "engine/prefs/DoubleText.h"
#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <set>
#include <utility>

namespace VeskGames {
namespace {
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
constexpr int DefaultLastRank = 10;

struct UserDataStatics {
    engine::Event<double> OnCurrencyUpdate;
    engine::Event<double, bool> OnVisibleCurrencyUpdate;
    engine::Event<double, engine::Transform*, unsigned> OnCurrencyUpdateVeskFlow;
    // Unreadable texts already reported, so a panel reading every frame logs each one once.
    std::set<std::pair<std::string, std::string>> reportedBadTexts;
};

UserDataStatics& Statics() {
    return engine::Runtime::Current().Get<UserDataStatics>();
}

/// Parses a stored double; on failure warns once per key and text and leaves out unchanged.
bool ParseStored(const std::string& key, const std::string& text, double& out) {
    if (engine::DoubleText::Parse(text, out)) return true;
    if (Statics().reportedBadTexts.insert({key, text}).second)
        engine::Log::Warning(fmt::format("UserDataManager: the text stored under \"{}\" is not a number "
                                         "(\"{}\"); reading {} instead and keeping the stored text until "
                                         "a new value is written",
                                         key, text, engine::DoubleText::Format(out)));
    return false;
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

double UserDataManager::ReadDouble(const std::string& key, double defaultValue) {
    double value = defaultValue;
    ParseStored(key, engine::PlayerPrefs::GetString(key, engine::DoubleText::Format(defaultValue)), value);
    return value;
}

void UserDataManager::WriteDouble(const std::string& key, double value) {
    engine::PlayerPrefs::SetString(key, engine::DoubleText::Format(value));
}

int UserDataManager::CurrentLevel() {
    return engine::PlayerPrefs::GetInt(CurrentLevelKey, 0);
}
void UserDataManager::SetCurrentLevel(int value) {
    engine::PlayerPrefs::SetInt(CurrentLevelKey, value);
}

double UserDataManager::Currency() {
    return ReadDouble(CurrencyKey, 0.0);
}

void UserDataManager::SetCurrencyValue(double value) {
    // Written as "value > 0" so that NaN and -0 store as 0.
    const double stored = value > 0.0 ? value : 0.0;
    WriteDouble(CurrencyKey, stored);
    OnCurrencyUpdate().Invoke(stored);
}

double UserDataManager::SetCurrency(double amount, CurrencySetType type, engine::Transform* senderPos,
                                    unsigned veskFlowOverride) {
    const double old = Currency();
    SetCurrencyValue(amount);
    const double change = amount - old;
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
    return Currency();
}

double UserDataManager::AddCurrency(double amount, CurrencySetType type, engine::Transform* senderPos,
                                    unsigned veskFlowOverride) {
    return SetCurrency(Currency() + amount, type, senderPos, veskFlowOverride);
}

void UserDataManager::SyncCurrency() {
    OnVisibleCurrencyUpdate().Invoke(Currency(), true);
}

int UserDataManager::TutorialState() {
    return engine::PlayerPrefs::GetInt(TutorialStateKey, 0);
}
void UserDataManager::SetTutorialState(int value) {
    engine::PlayerPrefs::SetInt(TutorialStateKey, value);
}

float UserDataManager::DifficultyFactor() {
    return engine::PlayerPrefs::GetFloat(DifficultyFactorKey, 0.0f);
}
void UserDataManager::SetDifficultyFactor(float value) {
    engine::PlayerPrefs::SetFloat(DifficultyFactorKey, value);
}

double UserDataManager::LastScore() {
    return ReadDouble(LastScoreKey, 0.0);
}
void UserDataManager::SetLastScore(double value) {
    WriteDouble(LastScoreKey, value);
}
double UserDataManager::HighScore() {
    return ReadDouble(HighScoreKey, 0.0);
}
void UserDataManager::SetHighScore(double value) {
    WriteDouble(HighScoreKey, value);
}
void UserDataManager::ResetHighScore() {
    SetHighScore(0.0);
}

std::string UserDataManager::PlayerName() {
    return engine::PlayerPrefs::GetString(PlayerNameKey, "Player");
}
void UserDataManager::SetPlayerName(const std::string& value) {
    engine::PlayerPrefs::SetString(PlayerNameKey, value);
}

void UserDataManager::SetNewUser(bool isNewUser) {
    engine::PlayerPrefs::SetInt(IsNewUserKey, isNewUser ? 0 : 1);
    if (UserDataManager* instance = Instance()) instance->isNewUser = isNewUser;
}

void UserDataManager::AddExpPoint(float exp) {
    const float total = engine::PlayerPrefs::GetFloat(ExpPointKey, 0.0f) + exp;
    engine::PlayerPrefs::SetFloat(ExpPointKey, engine::Mathf::Clamp(total, 0.0f, MaxExpPoint));
}

void UserDataManager::SetLastRanking(int rank) {
    engine::PlayerPrefs::SetInt(LastRankKey, rank);
}

float UserDataManager::GetDifficultyRate() {
    const int rank = engine::Mathf::Clamp(engine::PlayerPrefs::GetInt(LastRankKey, DefaultLastRank), 1, 10);
    return static_cast<float>(10 - rank) / 9.0f;
}

void UserDataManager::Init() {
    VKSingleton<UserDataManager>::Init();
    isNewUser = engine::PlayerPrefs::GetInt(IsNewUserKey, 0) == 0;
    engine::PlayerPrefs::SetInt(IsNewUserKey, 1);
    MigrateCurrency();
}

void UserDataManager::MigrateCurrency() {
    const std::string text =
        engine::PlayerPrefs::GetString(CurrencyKey, engine::DoubleText::Format(DefaultCurrency));
    if (text == "0") {
        // Older versions stored the balance as an int; that value is moved to text here.
        SetCurrencyValue(engine::PlayerPrefs::GetInt(CurrencyKey, 0));
        return;
    }
    double value = 0.0;
    if (ParseStored(CurrencyKey, text, value)) SetCurrencyValue(value);
}

} // namespace VeskGames
