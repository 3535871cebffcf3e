// Reads the fields of one object of a scene data file (assets/*.json). Every field is optional:
// one that is missing keeps its default with a warning, one that is malformed keeps its default
// with an error naming the file and the field's full path (such as "character.boxSize").
#pragma once

#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>

class SceneDataReader {
public:
    using Json = nlohmann::json;

    /// object is read under the name path ("" for the file's root object).
    SceneDataReader(const Json& object, std::string source, std::string path = "");

    /// Reads the text of a data file; null (after logging an error naming the file) when it cannot
    /// be read or is not a JSON object.
    static std::optional<Json> ParseObject(const std::string& text, const std::string& source);
    static std::optional<std::string> ReadFile(const std::string& path);

    void Float(const char* name, float& field, const std::function<bool(float)>& valid, const char* rule);
    void Int(const char* name, int& field, int minimum, int maximum);
    void Point(const char* name, engine::Vector3& field);
    void Text(const char* name, std::string& field);
    /// [r, g, b] or [r, g, b, a], each from 0 to 1.
    void Colour(const char* name, engine::Color& field);
    /// The nested object of that name, or null (after logging) when it is missing or no object.
    const Json* Object(const char* name);
    /// The nested array of that name, or null (after logging) when it is missing or no array.
    const Json* Array(const char* name);

    /// A reader of a nested value (an object of a list, say) whose path is this path plus suffix.
    SceneDataReader Nested(const Json& object, const std::string& suffix) const;
    /// Logs an error about the field of this object.
    void Error(const std::string& name, const std::string& what) const;
    /// Fields this reader was not asked about are most likely misspelt names.
    void ReportUnknownFields() const;

    std::string FieldPath(const std::string& name) const;
    const std::string& Source() const { return source_; }

    static std::optional<float> AsFloat(const Json& value);

private:
    const Json* Find(const char* name, const std::string& defaultText);
    void Bad(const char* name, const Json& value, const std::string& rule,
             const std::string& defaultText) const;

    const Json& object_;
    std::string source_;
    std::string path_;
    std::set<std::string> asked_;
};
