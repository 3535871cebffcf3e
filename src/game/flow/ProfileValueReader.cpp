/*
 * Looks up a profile value as the kind asked for and decides whether it can be used. An absent key
 * gives the default and counts as valid; a key holding another kind gives the default and counts
 * as invalid. Numbers are then checked for being finite, where their type allows otherwise, and
 * clamped to their range. Replacements go through Replace, which marks the result invalid and
 * warns once, remembering what it reported in the runtime context.
 */
#include "game/flow/ProfileValueReader.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/prefs/DoubleText.h"
#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

namespace VeskGames {
namespace {

using engine::PlayerPrefs;

// Bad values already reported, by key and stored value, so a panel reading every frame warns once.
struct ReportedValues {
    std::set<std::pair<std::string, std::string>> reported;
};

/// Warns once per key and stored value: what is stored, what is wrong with it and what is used.
template <class T>
ProfileValueReader::Checked<T> Replace(const std::string& key, const std::string& stored,
                                       const std::string& problem, T safe, const std::string& safeText) {
    auto& reported = engine::Runtime::Current().Get<ReportedValues>().reported;
    // insert tells whether the pair was new, so one call both tests and records it. A different
    // bad value under the same key is reported again.
    if (reported.insert({key, stored}).second)
        engine::Log::Warning(fmt::format("UserDataManager: the value stored under \"{}\" ({}) {}; reading {} "
                                         "instead and keeping the stored value until a new one is written",
                                         key, stored, problem, safeText));
    return {std::move(safe), false};
}

/// The key's stored value as the warning shows it, when it is not of the kind asked for.
std::string OtherKindText(const std::string& key, const char* kind) {
    // Only text can be shown as stored. Other kinds share one fixed wording per kind asked for, so
    // a second such value under the same key is not reported again.
    if (const auto text = PlayerPrefs::FindString(key)) return fmt::format("\"{}\"", *text);
    return fmt::format("no readable {}", kind);
}

template <class T> std::string Shown(T value) {
    // Doubles use the formatter that belongs to the parser Double reads them with.
    if constexpr (std::is_same_v<T, double>)
        return engine::DoubleText::Format(value);
    else
        return fmt::format("{}", value);
}

/// value clamped to min..max, reported when it was outside.
template <class T>
ProfileValueReader::Checked<T> InRange(const std::string& key, const std::string& stored, T value, T min,
                                       T max) {
    // Both bounds are valid values: in a range of 0 to 1, a stored 1 is returned as valid, while
    // 1.2 becomes 1 and is marked invalid. NaN would pass both comparisons, so callers with
    // floating-point values must rule it out first.
    if (value < min)
        return Replace(key, stored, "is below the lowest valid value " + Shown(min), min, Shown(min));
    if (value > max)
        return Replace(key, stored, "is above the highest valid value " + Shown(max), max, Shown(max));
    return {value, true};
}

} // namespace

ProfileValueReader::Checked<int> ProfileValueReader::Int(const std::string& key, int defaultValue, int min,
                                                         int max) {
    const std::optional<int> value = PlayerPrefs::FindInt(key);
    if (!value) {
        // An empty result has two causes. A key that was never written is normal and gives the
        // default without a warning; a key that exists holds something FindInt could not deliver.
        if (!PlayerPrefs::HasKey(key)) return {defaultValue, true};
        return Replace(key, OtherKindText(key, "int"), "is not a whole number the game can use", defaultValue,
                       Shown(defaultValue));
    }
    return InRange(key, Shown(*value), *value, min, max);
}

ProfileValueReader::Checked<float> ProfileValueReader::Float(const std::string& key, float defaultValue,
                                                             float min, float max) {
    const std::optional<float> found = PlayerPrefs::FindFloat(key);
    if (!found) {
        if (!PlayerPrefs::HasKey(key)) return {defaultValue, true};
        return Replace(key, OtherKindText(key, "number"), "is not a number", defaultValue,
                       Shown(defaultValue));
    }
    const float value = *found;
    // Must come before the range check, which would let NaN through as valid and clamp an infinity
    // to a bound instead of giving the default.
    if (!std::isfinite(value))
        return Replace(key, Shown(value), "is not a finite number", defaultValue, Shown(defaultValue));
    return InRange(key, Shown(value), value, min, max);
}

ProfileValueReader::Checked<double> ProfileValueReader::Double(const std::string& key, double defaultValue,
                                                               double min, double max) {
    // Text is tried first because that is how doubles are stored; the int lookup below is reached
    // only when the key exists but holds no text.
    const std::optional<std::string> found = PlayerPrefs::FindString(key);
    if (!found) {
        if (!PlayerPrefs::HasKey(key)) return {defaultValue, true};
        // Older versions stored some of these numbers as ints.
        const std::optional<int> whole = PlayerPrefs::FindInt(key);
        if (!whole)
            return Replace(key, "no readable number", "is not a number", defaultValue, Shown(defaultValue));
        // The old int passes the same range check as a parsed number, and an int within the range
        // counts as valid.
        return InRange(key, Shown(*whole), static_cast<double>(*whole), min, max);
    }
    const std::string& text = *found;
    // The quotes keep empty text or stray blanks visible in the warning, which shows the text as
    // stored and not the number parsed from it.
    const std::string stored = fmt::format("\"{}\"", text);
    double value = 0.0;
    if (!engine::DoubleText::Parse(text, value))
        return Replace(key, stored, "is not a number", defaultValue, Shown(defaultValue));
    if (!std::isfinite(value))
        return Replace(key, stored, "is not a finite number", defaultValue, Shown(defaultValue));
    return InRange(key, stored, value, min, max);
}

ProfileValueReader::Checked<std::string> ProfileValueReader::Text(const std::string& key,
                                                                  const std::string& defaultValue) {
    std::optional<std::string> found = PlayerPrefs::FindString(key);
    // Any text found is valid, as there is no range to check; it is moved out because the local
    // optional ends here.
    if (found) return {std::move(*found), true};
    if (!PlayerPrefs::HasKey(key)) return {defaultValue, true};
    return Replace(key, OtherKindText(key, "text"), "is not text", defaultValue,
                   fmt::format("\"{}\"", defaultValue));
}

} // namespace VeskGames
