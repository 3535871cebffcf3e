/*
 * Forwards each static call to the preference store of the current runtime. The store is looked up
 * anew every time and nothing is cached here, so a store installed later serves the very next
 * call.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/Runtime.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

namespace {
// Use the reference within one call rather than keeping it, since the runtime's store can be
// replaced.
PreferenceStore& Store() {
    return Runtime::Current().Prefs();
}
} // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
// Tells a stored 0 from a missing key, which GetInt with its default of 0 cannot.
std::optional<int> PlayerPrefs::FindInt(const std::string& key) {
    return Store().FindInt(key);
}
std::optional<float> PlayerPrefs::FindFloat(const std::string& key) {
    return Store().FindFloat(key);
}
std::optional<std::string> PlayerPrefs::FindString(const std::string& key) {
    return Store().FindString(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
// Reaches the whole store, not just the keys set through this class.
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

} // namespace engine
