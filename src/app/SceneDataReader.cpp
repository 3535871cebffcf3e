/*
 * Reads typed fields out of one JSON object and leaves the caller's value alone unless the new one
 * is fully valid. Each read goes through Find, which notes the name as asked for and warns when it
 * is missing; the read then checks type and range, and Bad logs what was wrong. A field must hold
 * its default before it is read, since that value stays and is printed in the message.
 * ReportUnknownFields compares the object's keys with the names asked for, so it belongs after the
 * last read.
 */
#include "app/SceneDataReader.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {
std::string PointText(engine::Vector3 p) {
    return fmt::format("[{}, {}, {}]", p.x, p.y, p.z);
}

// Prints all four channels in the form the data file takes, so a default can be copied from the
// log into the file.
std::string ColourText(engine::Color c) {
    return fmt::format("[{}, {}, {}, {}]", c.r, c.g, c.b, c.a);
}
} // namespace

// Only a reference to object is kept, so the JSON must outlive this reader and the pointers Object
// and Array return.
SceneDataReader::SceneDataReader(const Json& object, std::string source, std::string path)
    : object_(object), source_(std::move(source)), path_(std::move(path)) {}

// Returns no value, without logging, when the file cannot be opened. An empty file gives an empty
// text, which ParseObject then reports as invalid JSON.
std::optional<std::string> SceneDataReader::ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

std::optional<SceneDataReader::Json> SceneDataReader::ParseObject(const std::string& text,
                                                                  const std::string& source) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        engine::Log::Error(fmt::format("{}: not valid JSON ({}); using the defaults", source, e.what()));
        return std::nullopt;
    }
    if (!root.is_object()) {
        engine::Log::Error(fmt::format("{}: expected an object at the top; using the defaults", source));
        return std::nullopt;
    }
    return root;
}

std::string SceneDataReader::FieldPath(const std::string& name) const {
    return path_.empty() ? name : path_ + "." + name;
}

// The suffix is added as it is, so it must bring its own dot or brackets: path "props" with "[2]"
// makes the field scale "props[2].scale". The new reader starts with no names asked for and needs
// its own ReportUnknownFields.
SceneDataReader SceneDataReader::Nested(const Json& object, const std::string& suffix) const {
    return SceneDataReader(object, source_, path_ + suffix);
}

void SceneDataReader::Error(const std::string& name, const std::string& what) const {
    engine::Log::Error(fmt::format("{}: field \"{}\" {}", source_, FieldPath(name), what));
}

const SceneDataReader::Json* SceneDataReader::Find(const char* name, const std::string& defaultText) {
    // Noted before the lookup, so a field that is present but malformed does not count as unknown
    // too.
    asked_.insert(name);
    auto it = object_.find(name);
    // A field set to JSON null is found here, so it gets the error for a wrong type and not the
    // warning for a missing field.
    if (it != object_.end()) return &*it;
    engine::Log::Warning(fmt::format("{}: field \"{}\" is missing; using the default {}", source_,
                                     FieldPath(name), defaultText));
    return nullptr;
}

void SceneDataReader::Bad(const char* name, const Json& value, const std::string& rule,
                          const std::string& defaultText) const {
    Error(name, fmt::format("must be {}, found {}; using the default {}", rule, value.dump(), defaultText));
}

// Whole numbers count as numbers too, but texts and booleans do not. A value such as 1e39 fits a
// double but not a float, and is refused by the finite check.
std::optional<float> SceneDataReader::AsFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto f = static_cast<float>(value.get<double>());
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

void SceneDataReader::Float(const char* name, float& field, const std::function<bool(float)>& valid,
                            const char* rule) {
    const Json* value = Find(name, fmt::format("{}", field));
    if (!value) return;
    std::optional<float> read = AsFloat(*value);
    if (read && valid(*read))
        field = *read;
    else
        Bad(name, *value, rule, fmt::format("{}", field));
}

void SceneDataReader::Int(const char* name, int& field, int minimum, int maximum) {
    const Json* value = Find(name, fmt::format("{}", field));
    if (!value) return;
    // 3.0 is refused, because JSON keeps it as a floating-point number.
    if (value->is_number_integer()) {
        const auto i = value->get<std::int64_t>();
        // The range is checked in 64 bits before narrowing; 4294967297 cast straight to int would
        // come out as 1.
        if (i >= minimum && i <= maximum) {
            field = static_cast<int>(i);
            return;
        }
    }
    Bad(name, *value, fmt::format("a whole number from {} to {}", minimum, maximum),
        fmt::format("{}", field));
}

void SceneDataReader::Point(const char* name, engine::Vector3& field) {
    const Json* value = Find(name, PointText(field));
    if (!value) return;
    if (value->is_array() && value->size() == 3) {
        std::optional<float> x = AsFloat((*value)[0]), y = AsFloat((*value)[1]), z = AsFloat((*value)[2]);
        // The point is taken whole or not at all, so one bad coordinate never leaves a mix of old
        // and new.
        if (x && y && z) {
            field = {*x, *y, *z};
            return;
        }
    }
    Bad(name, *value, "a point [x, y, z] of three numbers", PointText(field));
}

void SceneDataReader::Text(const char* name, std::string& field) {
    const Json* value = Find(name, "\"" + field + "\"");
    if (!value) return;
    if (value->is_string())
        field = value->get<std::string>();
    else
        Bad(name, *value, "a text", "\"" + field + "\"");
}

void SceneDataReader::Colour(const char* name, engine::Color& field) {
    const Json* value = Find(name, ColourText(field));
    if (!value) return;
    if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
        // Alpha starts at 1, which is what a colour of three numbers keeps. Channels are collected
        // here first so that a bad one, such as 255, leaves field untouched.
        float channels[4] = {0, 0, 0, 1};
        bool ok = true;
        for (std::size_t i = 0; ok && i < value->size(); ++i) {
            std::optional<float> c = AsFloat((*value)[i]);
            ok = c && *c >= 0.0f && *c <= 1.0f;
            if (ok) channels[i] = *c;
        }
        if (ok) {
            field = {channels[0], channels[1], channels[2], channels[3]};
            return;
        }
    }
    Bad(name, *value, "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1", ColourText(field));
}

const SceneDataReader::Json* SceneDataReader::Object(const char* name) {
    // There is no default to show here; "values" only completes the message. The caller gets null
    // and keeps its own defaults.
    const Json* value = Find(name, "values");
    if (!value) return nullptr;
    if (value->is_object()) return value;
    Bad(name, *value, "an object", "values");
    return nullptr;
}

const SceneDataReader::Json* SceneDataReader::Array(const char* name) {
    const Json* value = Find(name, "list");
    if (!value) return nullptr;
    if (value->is_array()) return value;
    Bad(name, *value, "a list", "list");
    return nullptr;
}

void SceneDataReader::ReportUnknownFields() const {
    for (const auto& [key, value] : object_.items())
        if (!asked_.contains(key))
            engine::Log::Warning(fmt::format("{}: unknown field \"{}\" is ignored", source_, FieldPath(key)));
}
