#include "game/flow/GameSettings.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

namespace {
using nlohmann::json;

struct GameSettingsAsset {
    std::optional<GameSettings> loaded;
};

/// Reads the fields of one settings object, keeping the default of each field that is missing or bad.
class SettingsReader {
public:
    SettingsReader(const json& root, std::string source) : root_(root), source_(std::move(source)) {}

    void Float(const char* name, float& field, const std::function<bool(float)>& valid, const char* rule) {
        const json* value = Find(name, fmt::format("{}", field));
        if (!value) return;
        std::optional<float> read = AsFloat(*value);
        if (read && valid(*read))
            field = *read;
        else
            Bad(name, *value, rule, fmt::format("{}", field));
    }

    void Int(const char* name, int& field, int minimum) {
        const json* value = Find(name, fmt::format("{}", field));
        if (!value) return;
        std::optional<int> read = AsInt(*value);
        if (read && *read >= minimum)
            field = *read;
        else
            Bad(name, *value, fmt::format("a whole number of at least {}", minimum),
                fmt::format("{}", field));
    }

    void IntList(const char* name, std::vector<int>& field, int minimum) {
        const std::string defaultText = fmt::format("{}", field);
        const json* value = Find(name, defaultText);
        if (!value) return;
        std::vector<int> read;
        bool ok = value->is_array() && !value->empty();
        for (std::size_t i = 0; ok && i < value->size(); ++i) {
            std::optional<int> item = AsInt((*value)[i]);
            ok = item && *item >= minimum;
            if (ok) read.push_back(*item);
        }
        if (ok)
            field = std::move(read);
        else
            Bad(name, *value, fmt::format("a non-empty list of whole numbers of at least {}", minimum),
                defaultText);
    }

    void Point(const char* name, engine::Vector3& field) {
        const std::string defaultText = fmt::format("[{}, {}, {}]", field.x, field.y, field.z);
        const json* value = Find(name, defaultText);
        if (!value) return;
        if (value->is_array() && value->size() == 3) {
            std::optional<float> x = AsFloat((*value)[0]), y = AsFloat((*value)[1]), z = AsFloat((*value)[2]);
            if (x && y && z) {
                field = {*x, *y, *z};
                return;
            }
        }
        Bad(name, *value, "a point [x, y, z] of three numbers", defaultText);
    }

    void Bool(const char* name, bool& field) {
        const json* value = Find(name, field ? "true" : "false");
        if (!value) return;
        if (value->is_boolean())
            field = value->get<bool>();
        else
            Bad(name, *value, "true or false", field ? "true" : "false");
    }

    /// Fields the reader was not asked about are most likely misspelt names.
    void ReportUnknownFields() const {
        for (const auto& [key, value] : root_.items())
            if (!asked_.contains(key))
                engine::Log::Warning(fmt::format("{}: unknown field \"{}\" is ignored", source_, key));
    }

private:
    const json* Find(const char* name, const std::string& defaultText) {
        asked_.insert(name);
        auto it = root_.find(name);
        if (it != root_.end()) return &*it;
        engine::Log::Warning(
            fmt::format("{}: field \"{}\" is missing; using the default {}", source_, name, defaultText));
        return nullptr;
    }

    void Bad(const char* name, const json& value, const std::string& rule,
             const std::string& defaultText) const {
        engine::Log::Error(fmt::format("{}: field \"{}\" must be {}, found {}; using the default {}", source_,
                                       name, rule, value.dump(), defaultText));
    }

    static std::optional<float> AsFloat(const json& value) {
        if (!value.is_number()) return std::nullopt;
        const auto f = static_cast<float>(value.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }

    static std::optional<int> AsInt(const json& value) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        if (!value.is_number_integer()) return std::nullopt;
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }

    const json& root_;
    std::string source_;
    std::set<std::string> asked_;
};

void ReadFields(SettingsReader& r, GameSettings& s) {
    r.Float(
        "MinimumAreaThreshold", s.MinimumAreaThreshold, [](float v) { return v >= 0.0f && v < 0.5f; },
        "a number from 0 up to (not including) 0.5");
    r.Float(
        "InputSensitivity", s.InputSensitivity, [](float v) { return v > 0.0f; }, "a number above 0");
    r.Float(
        "SplashHueDistortionRate", s.SplashHueDistortionRate, [](float v) { return v >= 0.0f && v <= 1.0f; },
        "a number from 0 to 1");
    r.IntList("ChestVeskAmounts", s.ChestVeskAmounts, 0);
    r.Int("VeskRewardOnWin", s.VeskRewardOnWin, 0);
    r.Int("TutorialLevelLimit", s.TutorialLevelLimit, 0);
    r.Float(
        "DifficultyChangeOnWin", s.DifficultyChangeOnWin, [](float v) { return v >= -1.0f && v <= 1.0f; },
        "a number from -1 to 1");
    r.Float(
        "DifficultyChangeOnLose", s.DifficultyChangeOnLose, [](float v) { return v >= -1.0f && v <= 1.0f; },
        "a number from -1 to 1");
    r.Point("TutorialTargetPosition1", s.TutorialTargetPosition1);
    r.Point("TutorialTargetPosition2", s.TutorialTargetPosition2);
    r.Bool("IsDirectMode", s.IsDirectMode);
    r.ReportUnknownFields();
}
} // namespace

std::string GameSettings::AssetPath() {
    return std::string(DISCTURF_ASSETS_DIR) + "/" + AssetFileName;
}

const GameSettings& GameSettings::Asset() {
    auto& asset = engine::Runtime::Current().Get<GameSettingsAsset>();
    if (!asset.loaded) asset.loaded = LoadFromFile(AssetPath());
    return *asset.loaded;
}

GameSettings GameSettings::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    if (!file || file.bad()) {
        engine::Log::Error(
            fmt::format("{}: the settings file cannot be read; using the default settings", path));
        return {};
    }
    return FromJsonText(text.str(), path);
}

GameSettings GameSettings::FromJsonText(const std::string& text, const std::string& sourceName) {
    GameSettings settings;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        engine::Log::Error(
            fmt::format("{}: not valid JSON ({}); using the default settings", sourceName, e.what()));
        return settings;
    }
    if (!root.is_object()) {
        engine::Log::Error(
            fmt::format("{}: expected an object of settings fields; using the default settings", sourceName));
        return settings;
    }
    SettingsReader reader(root, sourceName);
    ReadFields(reader, settings);
    return settings;
}
