/*
 * Turns the text of a data file into checked values, with a log line for whatever is missing or
 * malformed. ReadFile and ParseObject deal with the file as a whole; a reader then handles one
 * JSON object field by field. The typed methods supply a parse function, a rule in words and the
 * default as text, and Field or Container does the lookup, the check and the logging. Find records
 * each name asked for, and ReportUnknownFields relies on that record, so it belongs after the last
 * read.
 */
#include "framework/data/DataReader.h"

#include "engine/AssetFolder.h"
#include "engine/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace VeskGames {
namespace {
std::string PointText(engine::Vector3 p) {
    return fmt::format("[{}, {}, {}]", p.x, p.y, p.z);
}

std::string ColourText(engine::Color c) {
    return fmt::format("[{}, {}, {}, {}]", c.r, c.g, c.b, c.a);
}

// Empty text counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative values, which bytes beyond ASCII can
// give as plain char.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::optional<engine::Vector3> AsPoint(const DataReader::Json& value) {
    if (!value.is_array() || value.size() != 3) return std::nullopt;
    std::optional<float> x = DataReader::AsFloat(value[0]), y = DataReader::AsFloat(value[1]),
                         z = DataReader::AsFloat(value[2]);
    if (!x || !y || !z) return std::nullopt;
    return engine::Vector3{*x, *y, *z};
}

std::optional<engine::Color> AsColour(const DataReader::Json& value) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
    // Alpha starts at 1, so [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::optional<float> c = DataReader::AsFloat(value[i]);
        // One channel out of range refuses the whole colour, so a field never mixes read and
        // default channels.
        if (!c || *c < 0.0f || *c > 1.0f) return std::nullopt;
        channels[i] = *c;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}
/// A number that as reads from the field and valid accepts.
template <class T>
void ReadNumber(DataReader& r, const char* name, T& field, const std::function<bool(T)>& valid,
                const char* rule, std::optional<T> (*as)(const DataReader::Json&)) {
    // The caller's check sees only numbers that were converted successfully.
    auto parse = [&](const DataReader::Json& v) {
        std::optional<T> n = as(v);
        return n && valid(*n) ? n : std::nullopt;
    };
    // The field still holds its default here, which is why its text can serve as the default in
    // log lines.
    r.Field(name, field, parse, rule, fmt::format("{}", field));
}
} // namespace

DataReader::DataReader(const Json& object, std::string source, std::string path)
    : object_(object), source_(std::move(source)), path_(std::move(path)) {}

std::string DataReader::AssetPath(const std::string& fileName) {
    return engine::AssetFolder::Path(fileName);
}

std::optional<std::string> DataReader::ReadFile(const std::string& path, const std::string& kind,
                                                const std::string& fallback) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail bit on text, not on file, so it counts as read; ParseObject then
    // refuses the empty text as invalid JSON.
    if (file) text << file.rdbuf();
    if (!file || file.bad()) {
        engine::Log::Error(fmt::format("{}: the {} file cannot be read; using {}", path, kind, fallback));
        return std::nullopt;
    }
    return text.str();
}

std::optional<DataReader::Json> DataReader::ParseObject(const std::string& text, const std::string& source,
                                                        const std::string& fallback) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        engine::Log::Error(fmt::format("{}: not valid JSON ({}); using {}", source, e.what(), fallback));
        return std::nullopt;
    }
    // Text such as [1, 2] is valid JSON but has no named fields to read.
    if (!root.is_object()) {
        engine::Log::Error(fmt::format("{}: expected an object at the top; using {}", source, fallback));
        return std::nullopt;
    }
    return root;
}

std::optional<float> DataReader::AsFloat(const Json& value) {
    std::optional<double> d = AsDouble(value);
    // A finite double can still be too large for a float: 1e39 exceeds the limit of about 3.4e38
    // and is refused.
    if (!d || !std::isfinite(static_cast<float>(*d))) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<double> DataReader::AsDouble(const Json& value) {
    // Refuses numbers written as text, such as "3", as well as booleans.
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<int> DataReader::AsInt(const Json& value) {
    // The JSON library keeps non-negative parsed integers as unsigned. They are checked in that
    // form, because reading 18446744073709551615 as a signed 64-bit number would turn it into -1
    // and let it pass the range test.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    // What remains is a negative integer or no integer at all; 3.0 is stored as a floating-point
    // number and is refused here.
    if (!value.is_number_integer()) return std::nullopt;
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

void DataReader::Float(const char* name, float& field, const std::function<bool(float)>& valid,
                       const char* rule) {
    ReadNumber(*this, name, field, valid, rule, &AsFloat);
}

void DataReader::Double(const char* name, double& field, const std::function<bool(double)>& valid,
                        const char* rule) {
    ReadNumber(*this, name, field, valid, rule, &AsDouble);
}

void DataReader::Int(const char* name, int& field, int minimum, int maximum) {
    // A maximum left at int's largest value means there is no upper limit worth naming. With 1 and
    // 10 the rule reads "a whole number from 1 to 10".
    const std::string rule = maximum == std::numeric_limits<int>::max()
                                 ? fmt::format("a whole number of at least {}", minimum)
                                 : fmt::format("a whole number from {} to {}", minimum, maximum);
    Field(
        name, field,
        [&](const Json& v) {
            std::optional<int> i = AsInt(v);
            return i && *i >= minimum && *i <= maximum ? i : std::nullopt;
        },
        rule, fmt::format("{}", field));
}

void DataReader::IntList(const char* name, std::vector<int>& field, int minimum) {
    auto parse = [&](const Json& v) -> std::optional<std::vector<int>> {
        // An empty list is refused like a wrong type, so it cannot be used to clear the field.
        if (!v.is_array() || v.empty()) return std::nullopt;
        std::vector<int> read;
        for (const Json& item : v) {
            std::optional<int> i = AsInt(item);
            // One bad item refuses the whole list: with a minimum of 1, [3, 0, 5] keeps the
            // default.
            if (!i || *i < minimum) return std::nullopt;
            read.push_back(*i);
        }
        return read;
    };
    Field(name, field, parse, fmt::format("a non-empty list of whole numbers of at least {}", minimum),
          fmt::format("{}", field));
}

void DataReader::Bool(const char* name, bool& field) {
    // Accepts JSON's own true and false; 1 or "true" keeps the default.
    Field(
        name, field,
        [](const Json& v) { return v.is_boolean() ? std::optional<bool>(v.get<bool>()) : std::nullopt; },
        "true or false", field ? "true" : "false");
}

void DataReader::Text(const char* name, std::string& field, bool allowBlank) {
    auto parse = [&](const Json& v) -> std::optional<std::string> {
        if (!v.is_string() || (!allowBlank && IsBlank(v.get<std::string>()))) return std::nullopt;
        return v.get<std::string>();
    };
    // Dumping the default as JSON puts it in quotes and escapes it, so it looks in the log as it
    // would in the file.
    Field(name, field, parse, allowBlank ? "a text" : "a text that is not blank", Json(field).dump());
}

void DataReader::Point(const char* name, engine::Vector3& field) {
    Field(name, field, AsPoint, "a point [x, y, z] of three numbers", PointText(field));
}

void DataReader::Colour(const char* name, engine::Color& field) {
    Field(name, field, AsColour, "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1",
          ColourText(field));
}

const DataReader::Json* DataReader::Object(const char* name) {
    return Container(
        name, [](const Json& v) { return v.is_object(); }, "an object", "values");
}

const DataReader::Json* DataReader::Array(const char* name) {
    return Container(
        name, [](const Json& v) { return v.is_array(); }, "a list", "list");
}

const DataReader::Json* DataReader::Container(const char* name, bool (*isKind)(const Json&), const char* kind,
                                              const char* defaultText) {
    const Json* value = Find(name, defaultText);
    // A null from Find passes straight through, as the missing field was already logged. Otherwise
    // the pointer refers into the JSON object being read and is valid only as long as that object.
    if (!value || isKind(*value)) return value;
    Bad(name, *value, kind, defaultText);
    return nullptr;
}

// The new reader starts with its own empty record of names asked for, so unknown fields of the
// nested object are reported only by calling ReportUnknownFields on that reader. The suffix is
// appended as given, without a dot.
DataReader DataReader::Nested(const Json& object, const std::string& suffix) const {
    return DataReader(object, source_, path_ + suffix);
}

std::string DataReader::FieldPath(const std::string& name) const {
    // With the path "upgrades[2]" the name "MaxLevel" becomes "upgrades[2].MaxLevel"; at the root
    // the name stands alone.
    return path_.empty() ? name : path_ + "." + name;
}

void DataReader::Error(const std::string& name, const std::string& what) const {
    engine::Log::Error(fmt::format("{}: field \"{}\" {}", source_, FieldPath(name), what));
}

void DataReader::ReportUnknownFields() const {
    // Looks at this object's own keys, not at those inside nested values.
    for (const auto& [key, value] : object_.items())
        if (!asked_.contains(key))
            engine::Log::Warning(fmt::format("{}: unknown field \"{}\" is ignored", source_, FieldPath(key)));
}

const DataReader::Json* DataReader::Find(const char* name, const std::string& defaultText) {
    // Recorded before the lookup and whatever the outcome, so a malformed field gets its error
    // without also being called unknown.
    asked_.insert(name);
    auto it = object_.find(name);
    if (it != object_.end()) return &*it;
    engine::Log::Warning(fmt::format("{}: field \"{}\" is missing; using the default {}", source_,
                                     FieldPath(name), defaultText));
    return nullptr;
}

void DataReader::Bad(const char* name, const Json& value, const std::string& rule,
                     const std::string& defaultText) const {
    // Only logs; the default survives because the callers leave the field untouched.
    Error(name, fmt::format("must be {}, found {}; using the default {}", rule, value.dump(), defaultText));
}

} // namespace VeskGames
