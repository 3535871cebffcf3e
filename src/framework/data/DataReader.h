// DataReader: reads the fields of one JSON object of a data file (assets/*.json) into values
// that already hold their defaults.
//
// Every field is optional. One that is missing keeps its default with a warning; one that is
// malformed keeps its default with an error naming the file and the field's full path (such as
// "character.boxSize" or "upgrades[2].MaxLevel"), the rule it broke and what was found. Fields
// nobody asked about can be reported as most likely misspelt. Nothing throws.
#pragma once

#include "engine/Math.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace VeskGames {

class DataReader {
public:
    using Json = nlohmann::json;

    /// object is read under the name path ("" for the file's root object); source names the file
    /// in log lines. The reader keeps a reference to object.
    DataReader(const Json& object, std::string source, std::string path = "");

    /// The path of a data file in the game's assets folder.
    static std::string AssetPath(const std::string& fileName);
    /// What load reads from the asset file fileName: loaded on the first call in each runtime and
    /// kept there. Owner tells apart assets of the same type.
    template <class Owner, class T>
    static const T& LoadOncePerRuntime(const std::string& fileName, T (*load)(const std::string& path)) {
        auto& slot = engine::Runtime::Current().Get<LoadedAsset<Owner, T>>();
        if (!slot.value) slot.value = load(AssetPath(fileName));
        return *slot.value;
    }

    /// The whole text of the file at path; null, after logging "<path>: the <kind> file cannot be
    /// read; using <fallback>", when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path, const std::string& kind,
                                               const std::string& fallback);
    /// The root object of a data file's text; null, after logging an error naming source and
    /// saying that fallback is used, when the text is not JSON or its top is not an object.
    static std::optional<Json> ParseObject(const std::string& text, const std::string& source,
                                           const std::string& fallback = "the defaults");
    /// A T read from a data file's text by readFields(reader, value); the defaults of T where the
    /// text is not a JSON object.
    template <class T, class ReadFields>
    static T ReadObjectText(const std::string& text, const std::string& source, const std::string& fallback,
                            ReadFields readFields) {
        T value;
        if (std::optional<Json> root = ParseObject(text, source, fallback)) {
            DataReader reader(*root, source);
            readFields(reader, value);
        }
        return value;
    }

    /// A number for which valid is true; rule says in words what valid accepts.
    void Float(const char* name, float& field, const std::function<bool(float)>& valid, const char* rule);
    void Double(const char* name, double& field, const std::function<bool(double)>& valid, const char* rule);
    /// A whole number from minimum to maximum.
    void Int(const char* name, int& field, int minimum, int maximum = std::numeric_limits<int>::max());
    /// A non-empty list of whole numbers of at least minimum.
    void IntList(const char* name, std::vector<int>& field, int minimum);
    void Bool(const char* name, bool& field);
    void Text(const char* name, std::string& field, bool allowBlank = true);
    /// [x, y, z].
    void Point(const char* name, engine::Vector3& field);
    /// [r, g, b] or [r, g, b, a], each from 0 to 1; a missing alpha is 1.
    void Colour(const char* name, engine::Color& field);

    /// Any other kind of field: parse gives the value, or null when the JSON value breaks rule.
    /// defaultText shows the default in log lines.
    template <class T, class Parse>
    void Field(const char* name, T& field, Parse parse, const std::string& rule,
               const std::string& defaultText) {
        const Json* value = Find(name, defaultText);
        if (!value) return;
        if (std::optional<T> read = parse(*value))
            field = std::move(*read);
        else
            Bad(name, *value, rule, defaultText);
    }

    /// The nested object of that name, or null (after logging) when it is missing or no object.
    const Json* Object(const char* name);
    /// The nested array of that name, or null (after logging) when it is missing or no array.
    const Json* Array(const char* name);

    /// A reader of a nested value (an object of a list, say) whose path is this path plus suffix
    /// (".PlayerColors[1]", or "arena" from the root).
    DataReader Nested(const Json& object, const std::string& suffix) const;
    /// Logs an error "<source>: field "<path of name>" <what>".
    void Error(const std::string& name, const std::string& what) const;
    /// Warns about every field of the object that no read asked for.
    void ReportUnknownFields() const;

    std::string FieldPath(const std::string& name) const;
    const std::string& Source() const { return source_; }

    /// A finite number that fits its type, or null.
    static std::optional<float> AsFloat(const Json& value);
    static std::optional<double> AsDouble(const Json& value);
    /// A whole number (no fraction, no text) that fits an int, or null.
    static std::optional<int> AsInt(const Json& value);

private:
    template <class Owner, class T> struct LoadedAsset { std::optional<T> value; };

    const Json* Find(const char* name, const std::string& defaultText);
    const Json* Container(const char* name, bool (*isKind)(const Json&), const char* kind,
                          const char* defaultText);
    void Bad(const char* name, const Json& value, const std::string& rule,
             const std::string& defaultText) const;

    const Json& object_;
    std::string source_;
    std::string path_;
    std::set<std::string> asked_;
};

} // namespace VeskGames
