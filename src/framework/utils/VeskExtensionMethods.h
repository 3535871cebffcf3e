// Shared helpers: number, ordinal, time and currency texts, angle and vector maths, colour tweaks
// and random picking. Random picks draw from engine::Random, so a seeded run repeats them.
#pragma once

#include "engine/Math.h"
#include "engine/Random.h"
#include "framework/utils/ColorHSV.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VeskGames {

struct VeskExtensionMethods {
    /// A length of time; any std::chrono duration converts to it.
    using TimeSpan = std::chrono::duration<double>;
    using Clock = std::chrono::system_clock;

    static constexpr std::size_t AbbreviationCount = 681;
    /// Suffixes of the abbreviated number scale, one per factor 1000 from thousands up: "k", "m",
    /// "b", "t", "q", then "aa" … "zz".
    static const std::array<std::string, AbbreviationCount>& CURRENCY_ABBREVATIONS();

    // --- Number texts ---
    /// Below 1000 the grouped whole number ("999"); above, three digits at most and the scale
    /// suffix ("1.23k", "12.3k", "123k", "1000k" for 999999).
    static std::string AbbrivateNum(double num);
    static std::string AbbrivateNum(std::uint64_t num);
    /// Below 1000 the plain number; above, always two decimals ("12.35k").
    static std::string AbbrivateNum(int num);
    /// The int form of the number rounded down.
    static std::string AbbrivateNum(float num);
    /// The whole number without grouping; "0" when it rounds to nothing.
    static std::string ToIntString(float num);
    static std::string ToIntString(double num);
    /// "1st", "2nd", "3rd", "4th", "11th", "21st", "111th", …
    static std::string GetOrderText(int index);
    /// The currency symbol of an ISO 4217 code ("USD" → "$"), ignoring case; unknown codes come back
    /// unchanged.
    static std::string ToCurrencySymbol(const std::string& isoCode);

    // --- Time texts ---
    /// "1d 3h" / "1d 3hr", "2h 5m" / "2hr 5min", "4m 7s" / "4min 7sec", "59s" / "59sec".
    static std::string TimeFormat(TimeSpan span, bool isShort);
    /// The largest unit only: "1 day", "3 days", "1 hour", "5 minutes", "12 seconds".
    static std::string TimeFormatSingleElement(TimeSpan span);
    /// The largest non-zero part with its letter: "2d", "5h", "3m", "9s"; "0" when all are zero.
    static std::string TimeFormatSingleElementShort(TimeSpan span);
    /// Whole minutes and the seconds part, unpadded: "125:7".
    static std::string ShortTimeFormatColon(TimeSpan span);
    /// The current UTC time minus `utcTimestamp`.
    static TimeSpan TimeRemaining(Clock::time_point utcTimestamp);

    // --- Numbers and angles ---
    /// min <= x <= max (inclusive) or min < x < max; the bounds are taken as given.
    static bool Between(int x, int min, int max, bool inclusive);
    /// As the int form, after putting the bounds in order.
    static bool Between(float x, float min, float max, bool inclusive);
    /// The same direction in -180..180 (degrees).
    static float ToAngle180(float angle);
    /// The same direction in 0..360 (degrees).
    static float ToAngle360(float angle);
    /// True when the shortest turn from angle1 to angle2 is positive.
    static bool IsClockwise(float angle1, float angle2);
    /// val multiplied by itself pow times; 1 for pow <= 0. Ints wrap on overflow.
    static float Pow(float val, int pow);
    static int Pow(int val, int pow);
    static double Pow(double val, int pow);
    static double Clamp(double val, double min, double max);
    /// start + (end - start) * t with t clamped to 0..1.
    static double Lerp(float t, double start, double end);
    /// The unit vector at `deg` degrees from +x towards +y.
    static engine::Vector2 DegreeToDirection(float deg);
    /// The direction's angle from +x towards +y in degrees, on -90..270.
    static float ToAngle(engine::Vector2 v);
    static float AngleTo(engine::Vector2 v1, engine::Vector2 v2);
    /// The unsigned angle between +x and vec2 - vec1, negative when vec2 lies below vec1.
    static float AngleTo(engine::Vector3 vec1, engine::Vector3 vec2);

    // --- Vectors and geometry ---
    static engine::Vector2 xy(engine::Vector3 v) { return {v.x, v.y}; }
    static engine::Vector2 xz(engine::Vector3 v) { return {v.x, v.z}; }
    static engine::Vector2 yz(engine::Vector3 v) { return {v.y, v.z}; }
    static engine::Vector2 zy(engine::Vector3 v) { return {v.z, v.y}; }
    static engine::Vector3 xy0(engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
    static engine::Vector3 x0y(engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
    static engine::Vector3 x0z(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
    static engine::Vector2 Abs(engine::Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
    static engine::Vector3 Abs(engine::Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
    /// Each component rounded (half to even) when willRound, else rounded down.
    static engine::Vector3Int ToInt(engine::Vector3 v, bool willRound);
    /// Closer than threshold.
    static bool Approximately(engine::Vector3 v1, engine::Vector3 v2, float threshold);
    static bool Approximately(engine::Vector2 v1, engine::Vector2 v2, float threshold);
    /// |direction × (v - origin)|: the distance to the line when direction has length 1.
    static float DistanceToLine(engine::Vector3 v, engine::Vector3 origin, engine::Vector3 direction);
    static float DistanceToLine(engine::Vector3 v, const engine::Ray& ray);
    static engine::Vector3 NearestPointOnLine(engine::Vector3 v, engine::Vector3 origin,
                                              engine::Vector3 direction);
    static engine::Vector3 NearestPointOnLine(engine::Vector3 v, const engine::Ray& ray);
    /// Turned by degrees about z (positive turns +x towards +y).
    static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
    /// Two rectangles centred on their (x, y) overlap; touching edges count.
    static bool CollidesWith(const engine::Rect& r1, const engine::Rect& r2);
    static std::vector<int> AddRange(const std::vector<int>& a, const std::vector<int>& b);

    // --- Colours ---
    static engine::Color ChangeAlpha(engine::Color color, float alpha);
    /// newColor's red, green and blue with color's alpha.
    static engine::Color ChangeColor(engine::Color color, engine::Color newColor);
    /// The colour with its value, hue or saturation replaced (alpha kept).
    static ColorHSV V(engine::Color col, float v);
    static ColorHSV H(engine::Color col, float h);
    static ColorHSV S(engine::Color col, float s);
    /// A colour from a 0xRRGGBBAA code.
    static engine::Color ToColor(std::uint32_t colorCode);
    static engine::Color ToColor(int colorCode) { return ToColor(static_cast<std::uint32_t>(colorCode)); }

    // --- Random picking ---
    /// A uniformly random element; T{} for an empty list.
    template <class T> static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[RandomIndex(list.size())];
    }
    /// A uniformly random element among those matching pred; T{} when none does.
    template <class T, class Pred> static T GetRandom(const std::vector<T>& list, Pred pred) {
        int index = GetRandomIndex(list, pred);
        return index < 0 ? T{} : list[static_cast<std::size_t>(index)];
    }
    /// The index of a uniformly random element matching pred; -1 when none does.
    template <class T, class Pred> static int GetRandomIndex(const std::vector<T>& list, Pred pred) {
        std::vector<int> matches;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (pred(list[i])) matches.push_back(static_cast<int>(i));
        return matches.empty() ? -1 : matches[RandomIndex(matches.size())];
    }
    /// Up to `trials` random picks, stopping at the first one not in selectedList; the last pick
    /// (which may already be selected), or nothing for an empty list or no trials.
    template <class T>
    static std::optional<T> GetRandomDistinct(const std::vector<T>& list, const std::vector<T>& selectedList,
                                              int trials) {
        std::optional<T> pick;
        if (list.empty()) return pick;
        for (int i = 0; i < trials; ++i) {
            pick = list[RandomIndex(list.size())];
            if (std::find(selectedList.begin(), selectedList.end(), *pick) == selectedList.end()) break;
        }
        return pick;
    }
    /// Fisher-Yates in place: for n from the count down to 2, swap element n - 1 with a random one of
    /// 0..n-1, drawn from random (the match stream unless told).
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::RandomSource& random = engine::Random::Match()) {
        for (std::size_t n = list.size(); n > 1; --n)
            std::swap(list[n - 1], list[static_cast<std::size_t>(random.Range(0, static_cast<int>(n)))]);
    }
    /// Draws r in 0..sum (both ends) and returns the first index whose running sum reaches r; -1
    /// for no weights. A draw of 0 picks index 0, so the first weight has one chance more.
    static int GetPriorityRandomIndex(const std::vector<int>& weights);
    /// An element picked with the weight priority(element); nothing when no index comes out.
    template <class T, class Priority>
    static std::optional<T> GetRandomPriority(const std::vector<T>& list, Priority priority) {
        return GetRandomPriority(
            list, [](const T&) { return true; }, priority);
    }
    /// As above among the elements matching select.
    template <class T, class Select, class Priority>
    static std::optional<T> GetRandomPriority(const std::vector<T>& list, Select select, Priority priority) {
        std::vector<const T*> candidates;
        std::vector<int> weights;
        for (const T& item : list) {
            if (!select(item)) continue;
            candidates.push_back(&item);
            weights.push_back(static_cast<int>(priority(item)));
        }
        int index = GetPriorityRandomIndex(weights);
        if (index < 0) return std::nullopt;
        return *candidates[static_cast<std::size_t>(index)];
    }

private:
    /// A uniform index in 0..count-1 (count > 0, at most INT_MAX).
    static std::size_t RandomIndex(std::size_t count) {
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }
};

} // namespace VeskGames
