/*
 * Turns numbers, currency codes and time spans into short display texts, and does small
 * calculations on angles, vectors, rectangles, colours and weighted picks. The abbreviated number
 * texts look up the power of 1000 in a table, divide by it and use the same power to choose the
 * suffix. The time texts first split the span with PartsOf and differ in which parts they print.
 * The lookup tables are constant, so the calls need no set order.
 */
#include "framework/utils/VeskExtensionMethods.h"

#include "framework/utils/NumberFormat.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fmt/format.h>
#include <string_view>

namespace VeskGames {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Rad2Deg;

// Symbols of common ISO 4217 currencies as their home regions write them.
constexpr std::pair<std::string_view, std::string_view> CurrencySymbols[] = {
    {"USD", "$"},    {"EUR", "€"},    {"GBP", "£"},   {"JPY", "¥"},  {"CNY", "¥"},   {"INR", "₹"},
    {"RUB", "₽"},  {"KRW", "₩"},    {"TRY", "₺"},   {"BRL", "R$"}, {"CAD", "$"},   {"AUD", "$"},
    {"NZD", "$"},    {"MXN", "$"},    {"ARS", "$"},   {"CLP", "$"},  {"COP", "$"},   {"SGD", "$"},
    {"HKD", "HK$"},  {"TWD", "$"},    {"CHF", "CHF"}, {"SEK", "kr"}, {"NOK", "kr"},  {"DKK", "kr."},
    {"ISK", "kr"},   {"PLN", "zł"},   {"CZK", "Kč"},  {"HUF", "Ft"}, {"RON", "RON"}, {"BGN", "лв."},
    {"UAH", "₴"},    {"ILS", "₪"},    {"ZAR", "R"},   {"NGN", "₦"},  {"KES", "Ksh"}, {"EGP", "ج.م."},
    {"SAR", "ر.س."}, {"AED", "د.إ."}, {"THB", "฿"},   {"VND", "₫"},  {"PHP", "₱"},   {"IDR", "Rp"},
    {"MYR", "RM"},   {"PKR", "Rs"},   {"BDT", "৳"},   {"PEN", "S/"}, {"KZT", "₸"},   {"GEL", "₾"},
};

// Whole days, hours, minutes and seconds of a time span, each cut towards zero (a span of -90 s
// has minutes part -1 and seconds part -30), with the totals the texts need.
struct SpanParts {
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    double totalDays = 0, totalMinutes = 0;
};

// For example, 93784 s gives 1 day, 2 hours, 3 minutes and 4 seconds.
SpanParts PartsOf(VeskExtensionMethods::TimeSpan span) {
    constexpr double limit = 9.0e11; // about 28,000 years: keeps whole seconds in range
    // NaN has to be caught here: clamp would let it through, and casting it to an integer is
    // undefined.
    double total = std::isnan(span.count()) ? 0.0 : std::clamp(span.count(), -limit, limit);
    auto whole = static_cast<std::int64_t>(total);
    return {whole / 86400, whole / 3600 % 24, whole / 60 % 60, whole % 60, total / 86400.0, total / 60.0};
}

// Only exactly 1 stays singular, so 0 also gets the "s".
std::string Plural(std::int64_t n, const char* unit) {
    return fmt::format("{} {}{}", n, unit, n == 1 ? "" : "s");
}

std::string Upper(const std::string& text) {
    std::string out = text;
    // toupper is undefined for negative values other than EOF, so bytes of non-ASCII text go
    // through unsigned char first.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

/// 1000^k as the nearest doubles, k = 0 up to the largest power a double holds.
const std::vector<double>& PowersOfThousand() {
    static const auto powers = [] {
        std::vector<double> table;
        // The table stops at 1e306 because 1e309 would overflow to infinity. Parsing each power
        // from text avoids the rounding errors that repeated multiplication would pile up.
        for (int k = 0; k <= 102; ++k)
            table.push_back(std::strtod(("1e" + std::to_string(3 * k)).c_str(), nullptr));
        return table;
    }();
    return powers;
}

/// Whole powers of 1000 in num (num >= 1000), exact at every power, unlike a ratio of logarithms.
int ThousandsPower(double num) {
    const auto& powers = PowersOfThousand();
    // upper_bound finds the first power greater than num, so the one before it is the largest that
    // fits. For 1000 that is 1e6 at index 2, giving 1.
    auto above = std::upper_bound(powers.begin(), powers.end(), num);
    return static_cast<int>(above - powers.begin()) - 1;
}

// Power 1 maps to index 0 ("k") and power 6 to index 5 ("aa"). The clamp keeps the index inside
// the table for whatever power comes in.
const std::string& Suffix(int power) {
    const auto& table = VeskExtensionMethods::CURRENCY_ABBREVATIONS();
    auto index = static_cast<std::size_t>(std::clamp(power - 1, 0, static_cast<int>(table.size()) - 1));
    return table[index];
}

/// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a character.
        // Cutting only at such a byte keeps a multi-byte separator whole.
        bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u;
        if (startsCharacter && seen++ == count) return text.substr(0, i);
    }
    return text;
}

/// Removes one `mark` from the front or the back; false when there is none.
bool TrimOnce(std::string& text, const std::string& mark) {
    // An empty mark would match without removing anything, and the loop in ShortMantissa would
    // never end.
    if (mark.empty() || text.size() < mark.size()) return false;
    if (text.compare(0, mark.size(), mark) == 0) {
        text.erase(0, mark.size());
        return true;
    }
    if (text.compare(text.size() - mark.size(), mark.size(), mark) == 0) {
        text.erase(text.size() - mark.size());
        return true;
    }
    return false;
}

/// The first 4 characters, without dots or decimal separators at either end ("123.46" -> "123").
std::string ShortMantissa(const std::string& fixed) {
    // The text is cut, not rounded again: "12.35" becomes "12.3" and "1000.00" becomes "1000". The
    // loop below ends because each successful trim shortens the text.
    std::string text = FirstCharacters(fixed, 4);
    const std::string& separator = NumberFormat::Current().DecimalSeparator;
    while (TrimOnce(text, ".") || TrimOnce(text, separator)) {
    }
    return text;
}

// Expects a vector of length 1. Each inverse function covers only half a turn, so the plane is
// split: x > 0 gives -90..90, the rest of the upper half 90..180, and what remains 180..270. For
// (-0.6, -0.8) the last case gives 53.13 + 180 = 233.13. The clamps stop a component rounded
// slightly past 1 from producing NaN.
float AngleOfNormalized(Vector2 n) {
    if (n.x > 0.0f) return std::asin(engine::Mathf::Clamp(n.y, -1.0f, 1.0f)) * Rad2Deg;
    if (n.y > 0.0f) return std::acos(engine::Mathf::Clamp(n.x, -1.0f, 1.0f)) * Rad2Deg;
    return (std::asin(engine::Mathf::Clamp(-n.y, -1.0f, 1.0f)) + engine::Mathf::PI) * Rad2Deg;
}

/// Brings a huge angle near the range first so the stepping loops stay short (and finite).
float Reduced(float angle) {
    // Adding 360 to a very large float can leave it unchanged, which would keep the callers' loops
    // running forever. Infinity turns into NaN here, which fails their loop tests and is returned.
    return std::fabs(angle) > 3600.0f ? std::fmod(angle, 360.0f) : angle;
}

} // namespace

const std::array<std::string, VeskExtensionMethods::AbbreviationCount>&
VeskExtensionMethods::CURRENCY_ABBREVATIONS() {
    // Five single letters and 26 × 26 pairs fill exactly the 681 places of AbbreviationCount.
    // Adding a suffix means raising that constant too, or the writes run past the array. The order
    // matters because Suffix indexes by power.
    static const auto table = [] {
        std::array<std::string, AbbreviationCount> t;
        std::size_t i = 0;
        for (const char* s : {"k", "m", "b", "t", "q"})
            t[i++] = s;
        for (char first = 'a'; first <= 'z'; ++first)
            for (char second = 'a'; second <= 'z'; ++second)
                t[i++] = std::string{first, second};
        return t;
    }();
    return table;
}

// --- Number texts ---

std::string VeskExtensionMethods::AbbrivateNum(double num) {
    // Negative numbers of any size also take this way out, so -5000 is grouped rather than
    // abbreviated. NaN and infinity must not reach the power lookup.
    if (!std::isfinite(num) || num < 1000.0) return NumberFormat::Grouped(num, 0);
    int p = ThousandsPower(num);
    // For 12345, p is 1 and x is 12.345; the mantissa is cut to "12.3" and the result is "12.3k".
    double x = num / PowersOfThousand()[static_cast<std::size_t>(p)];
    return ShortMantissa(NumberFormat::Fixed(x, 2)) + Suffix(p);
}

std::string VeskExtensionMethods::AbbrivateNum(std::uint64_t num) {
    if (num < 1000) return std::to_string(num);
    // The cast can round values above 2^53, where doubles no longer hold every integer.
    return AbbrivateNum(static_cast<double>(num));
}

std::string VeskExtensionMethods::AbbrivateNum(int num) {
    if (num < 1000) return std::to_string(num);
    int p = ThousandsPower(num);
    // Unlike the double form, this one skips ShortMantissa and so keeps both decimals: 2147483647
    // has p = 3 and becomes "2.15b".
    float x = static_cast<float>(num) / static_cast<float>(PowersOfThousand()[static_cast<std::size_t>(p)]);
    return NumberFormat::Fixed(x, 2) + Suffix(p);
}

std::string VeskExtensionMethods::AbbrivateNum(float num) {
    if (std::isnan(num)) return AbbrivateNum(0);
    double floored = std::floor(static_cast<double>(num));
    // Converting a double outside the int range is undefined, so it is clamped first; 1e12
    // therefore shows as INT_MAX. The literal 0 above selects the int overload.
    return AbbrivateNum(static_cast<int>(std::clamp(floored, double{INT_MIN}, double{INT_MAX})));
}

std::string VeskExtensionMethods::ToIntString(float num) {
    std::string text = NumberFormat::Whole(num);
    // The search also finds nothing in an empty text, so empty and all-space results both become
    // "0".
    return text.find_first_not_of(' ') == std::string::npos ? "0" : text;
}

std::string VeskExtensionMethods::ToIntString(double num) {
    std::string text = NumberFormat::Whole(num);
    return text.find_first_not_of(' ') == std::string::npos ? "0" : text;
}

std::string VeskExtensionMethods::GetOrderText(int index) {
    int lastTwo = index % 100;
    // The teens are tested first because their last digit would mislead the switch: 112 would
    // otherwise become "112nd". Taking the last two digits makes this work in every hundred.
    if (lastTwo >= 11 && lastTwo <= 19) return fmt::format("{}th", index);
    switch (index % 10) {
    case 1:
        return fmt::format("{}st", index);
    case 2:
        return fmt::format("{}nd", index);
    case 3:
        return fmt::format("{}rd", index);
    default:
        return fmt::format("{}th", index);
    }
}

std::string VeskExtensionMethods::ToCurrencySymbol(const std::string& isoCode) {
    // The upper-case copy serves only for the comparison, so an unknown code comes back in the
    // caller's own spelling: "usd" gives "$", but "xyz" stays "xyz".
    std::string code = Upper(isoCode);
    for (const auto& [iso, symbol] : CurrencySymbols)
        if (iso == code) return std::string(symbol);
    return isoCode;
}

// --- Time texts ---

std::string VeskExtensionMethods::TimeFormat(TimeSpan span, bool isShort) {
    SpanParts t = PartsOf(span);
    const char* hour = isShort ? "h" : "hr";
    const char* minute = isShort ? "m" : "min";
    const char* second = isShort ? "s" : "sec";
    // The two largest units are printed even if the second is 0, and smaller ones are dropped:
    // 7500 s gives "2h 5m" and exactly one day "1d 0h".
    if (t.totalDays >= 1.0) return fmt::format("{}d {}{}", t.days, t.hours, hour);
    if (t.hours > 0) return fmt::format("{}{} {}{}", t.hours, hour, t.minutes, minute);
    if (t.minutes > 0) return fmt::format("{}{} {}{}", t.minutes, minute, t.seconds, second);
    return fmt::format("{}{}", t.seconds, second);
}

std::string VeskExtensionMethods::TimeFormatSingleElement(TimeSpan span) {
    SpanParts t = PartsOf(span);
    if (t.totalDays >= 1.0) return Plural(static_cast<std::int64_t>(t.totalDays), "day");
    if (t.hours > 0) return Plural(t.hours, "hour");
    if (t.minutes > 0) return Plural(t.minutes, "minute");
    return fmt::format("{} seconds", t.seconds);
}

std::string VeskExtensionMethods::TimeFormatSingleElementShort(TimeSpan span) {
    SpanParts t = PartsOf(span);
    // Testing against 0 rather than for a positive part lets negative spans through: -7200 s gives
    // "-2h". Less than a whole second in either direction ends at "0".
    if (t.days != 0) return fmt::format("{}d", t.days);
    if (t.hours != 0) return fmt::format("{}h", t.hours);
    if (t.minutes != 0) return fmt::format("{}m", t.minutes);
    if (t.seconds != 0) return fmt::format("{}s", t.seconds);
    return "0";
}

std::string VeskExtensionMethods::ShortTimeFormatColon(TimeSpan span) {
    SpanParts t = PartsOf(span);
    // This uses the total minutes, not the minutes part, so hours are folded in: 7507 s gives
    // "125:7".
    return fmt::format("{}:{}", static_cast<std::int64_t>(t.totalMinutes), t.seconds);
}

VeskExtensionMethods::TimeSpan VeskExtensionMethods::TimeRemaining(Clock::time_point utcTimestamp) {
    // A moment 90 s in the past gives +90 s; a future one gives a negative span.
    return Clock::now() - utcTimestamp;
}

// --- Numbers and angles ---

bool VeskExtensionMethods::Between(int x, int min, int max, bool inclusive) {
    // With min above max nothing passes, whereas the float form swaps the bounds: x = 5 with
    // bounds 10 and 0 is false here and true there.
    return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}

bool VeskExtensionMethods::Between(float x, float min, float max, bool inclusive) {
    if (min > max) std::swap(min, max);
    return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}

// Both ends are kept as they are, so -180 and 180 stay different values for the same direction.
// 270 becomes -90.
float VeskExtensionMethods::ToAngle180(float angle) {
    angle = Reduced(angle);
    while (angle < -180.0f)
        angle += 360.0f;
    while (angle > 180.0f)
        angle -= 360.0f;
    return angle;
}

// 0 and 360 both come back unchanged, so equal directions can still compare as unequal. -90
// becomes 270.
float VeskExtensionMethods::ToAngle360(float angle) {
    angle = Reduced(angle);
    while (angle < 0.0f)
        angle += 360.0f;
    while (angle > 360.0f)
        angle -= 360.0f;
    return angle;
}

bool VeskExtensionMethods::IsClockwise(float angle1, float angle2) {
    // Reducing the difference handles the wrap: from 350 to 10 it is -340, which becomes 20, so
    // the result is true. Equal angles give false.
    return ToAngle180(angle2 - angle1) > 0.0f;
}

float VeskExtensionMethods::Pow(float val, int pow) {
    float result = 1.0f;
    for (int i = 0; i < pow; ++i)
        result *= val;
    return result;
}

int VeskExtensionMethods::Pow(int val, int pow) {
    // Unsigned arithmetic wraps by definition, while signed overflow is undefined. Pow(10, 10)
    // gives 1410065408, which is 10^10 modulo 2^32.
    std::uint32_t result = 1;
    for (int i = 0; i < pow; ++i)
        result *= static_cast<std::uint32_t>(val);
    return static_cast<int>(result);
}

double VeskExtensionMethods::Pow(double val, int pow) {
    double result = 1.0;
    for (int i = 0; i < pow; ++i)
        result *= val;
    return result;
}

double VeskExtensionMethods::Clamp(double val, double min, double max) {
    // NaN fails both tests and is returned as is.
    if (val < min) return min;
    if (val > max) return max;
    return val;
}

double VeskExtensionMethods::Lerp(float t, double start, double end) {
    return start + (end - start) * engine::Mathf::Clamp01(t);
}

Vector2 VeskExtensionMethods::DegreeToDirection(float deg) {
    float rad = deg * engine::Mathf::Deg2Rad;
    return {std::cos(rad), std::sin(rad)};
}

float VeskExtensionMethods::ToAngle(Vector2 v) {
    return AngleOfNormalized(v.Normalized());
}

float VeskExtensionMethods::AngleTo(Vector2 v1, Vector2 v2) {
    // The difference is not reduced to the shortest turn: from (1, 0) to (0, -1) it is 270, not
    // -90.
    return ToAngle(v2) - ToAngle(v1);
}

float VeskExtensionMethods::AngleTo(Vector3 vec1, Vector3 vec2) {
    // Here the arguments are points, unlike the directions of the Vector2 form. Angle has no sign,
    // so the y comparison supplies it: from the origin to (0, -1, 0) gives -90.
    float angle = Vector3::Angle(Vector3::Right(), vec2 - vec1);
    return vec2.y < vec1.y ? -angle : angle;
}

// --- Vectors and geometry ---

engine::Vector3Int VeskExtensionMethods::ToInt(Vector3 v, bool willRound) {
    // The two modes differ for negative fractions too: -0.5 floors to -1 but rounds to 0.
    auto toInt = willRound ? engine::Mathf::RoundToInt : engine::Mathf::FloorToInt;
    return {toInt(v.x), toInt(v.y), toInt(v.z)};
}

bool VeskExtensionMethods::Approximately(Vector3 v1, Vector3 v2, float threshold) {
    // Comparing squares saves a square root. The test is strict, so a threshold of 0 rejects even
    // equal vectors.
    return (v1 - v2).SqrMagnitude() < threshold * threshold;
}

bool VeskExtensionMethods::Approximately(Vector2 v1, Vector2 v2, float threshold) {
    return (v1 - v2).SqrMagnitude() < threshold * threshold;
}

float VeskExtensionMethods::DistanceToLine(Vector3 v, Vector3 origin, Vector3 direction) {
    // direction is not normalized here, so a direction of length 2 doubles the result.
    return Vector3::Cross(direction, v - origin).Magnitude();
}

float VeskExtensionMethods::DistanceToLine(Vector3 v, const engine::Ray& ray) {
    return DistanceToLine(v, ray.origin, ray.direction);
}

Vector3 VeskExtensionMethods::NearestPointOnLine(Vector3 v, Vector3 origin, Vector3 direction) {
    // Normalizing lets the dot product be the distance along the line, so any non-zero direction
    // length works. The result may lie behind origin, as the line runs both ways.
    Vector3 d = direction.Normalized();
    return origin + d * Vector3::Dot(v - origin, d);
}

Vector3 VeskExtensionMethods::NearestPointOnLine(Vector3 v, const engine::Ray& ray) {
    return NearestPointOnLine(v, ray.origin, ray.direction);
}

Vector2 VeskExtensionMethods::Rotate(Vector2 v, float degrees) {
    float rad = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool VeskExtensionMethods::CollidesWith(const engine::Rect& r1, const engine::Rect& r2) {
    // Rectangles overlap on an axis when their centres are at most half the summed sizes apart;
    // doubling the distance avoids the halving. Centres 3 apart with widths 4 and 2 just touch: 6
    // <= 6.
    bool overlapX = std::fabs(r1.x - r2.x) * 2.0f <= r1.width + r2.width;
    bool overlapY = std::fabs(r1.y - r2.y) * 2.0f <= r1.height + r2.height;
    return overlapX && overlapY;
}

std::vector<int> VeskExtensionMethods::AddRange(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> joined(a);
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

// --- Colours ---

engine::Color VeskExtensionMethods::ChangeAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

engine::Color VeskExtensionMethods::ChangeColor(engine::Color color, engine::Color newColor) {
    return {newColor.r, newColor.g, newColor.b, color.a};
}

ColorHSV VeskExtensionMethods::V(engine::Color col, float v) {
    ColorHSV hsv(col);
    hsv.v = v;
    return hsv;
}

ColorHSV VeskExtensionMethods::H(engine::Color col, float h) {
    ColorHSV hsv(col);
    hsv.h = h;
    return hsv;
}

ColorHSV VeskExtensionMethods::S(engine::Color col, float s) {
    ColorHSV hsv(col);
    hsv.s = s;
    return hsv;
}

engine::Color VeskExtensionMethods::ToColor(std::uint32_t colorCode) {
    // Each channel is one byte scaled to 0..1, so 0xFF8000FF gives red 1, green about 0.502, blue
    // 0 and alpha 1.
    auto channel = [&](int shift) { return static_cast<float>((colorCode >> shift) & 0xFFu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// --- Random picking ---

int VeskExtensionMethods::GetPriorityRandomIndex(const std::vector<int>& weights) {
    if (weights.empty()) return -1;
    // The sum is 64-bit so that many large int weights cannot overflow it.
    std::int64_t sum = 0;
    for (int w : weights)
        sum += w;
    // The upper end of Range is exclusive, so the + 1 lets r reach the sum itself. Weights {1, 3}
    // give r in 0..4: 0 and 1 pick index 0, while 2, 3 and 4 pick index 1.
    auto drawEnd = static_cast<int>(std::clamp<std::int64_t>(sum + 1, INT_MIN, INT_MAX));
    int r = engine::Random::Range(0, drawEnd);
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // A weight of 0 after the first is never picked, since the running sum does not grow
        // there. If all weights are 0, r is 0 and index 0 wins.
        if (running >= r) return static_cast<int>(i);
    }
    // With no negative weights the loop has already returned, because the last running sum is the
    // whole sum.
    return -1;
}

} // namespace VeskGames
