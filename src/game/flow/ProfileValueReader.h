// Reads the player profile's values from the preference store and checks them. A value that
// cannot be read (another kind of value, a number out of the store's range, text that is no
// number) or that lies outside its valid range gives a safe value instead, and one warning per
// key and stored value naming both. Reading never writes the store: the stored value stays until
// the game writes that key again.
#pragma once

#include <string>

namespace VeskGames {

class ProfileValueReader {
public:
    ProfileValueReader() = delete;

    template <class T> struct Checked {
        T value;
        /// False when the stored value was replaced by a safe one.
        bool valid;
    };

    /// The int under key, clamped to min..max; defaultValue when absent or unreadable.
    static Checked<int> Int(const std::string& key, int defaultValue, int min, int max);
    /// The float under key, clamped to min..max; defaultValue when absent, unreadable or not finite.
    static Checked<float> Float(const std::string& key, float defaultValue, float min, float max);
    /// The double stored as text (or, by older versions, as an int) under key, clamped to
    /// min..max; defaultValue when absent, when the text is no number or when the number is not
    /// finite.
    static Checked<double> Double(const std::string& key, double defaultValue, double min, double max);
    /// The text under key; defaultValue when absent or when the key holds no text.
    static Checked<std::string> Text(const std::string& key, const std::string& defaultValue);
};

} // namespace VeskGames
