#include "game/economy/UpgradeSetups.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace {
using nlohmann::json;
using Setup = UpgradeSetups::Setup;
using VeskGames::Economy::BlockUpgradeDetails;

struct UpgradeSetupsAsset {
    std::optional<std::vector<Setup>> loaded;
};

constexpr std::array<std::pair<engine::Ease, const char*>, 34> EaseNames{{
    {engine::Ease::Linear, "Linear"},
    {engine::Ease::InSine, "InSine"},
    {engine::Ease::OutSine, "OutSine"},
    {engine::Ease::InOutSine, "InOutSine"},
    {engine::Ease::InQuad, "InQuad"},
    {engine::Ease::OutQuad, "OutQuad"},
    {engine::Ease::InOutQuad, "InOutQuad"},
    {engine::Ease::InCubic, "InCubic"},
    {engine::Ease::OutCubic, "OutCubic"},
    {engine::Ease::InOutCubic, "InOutCubic"},
    {engine::Ease::InQuart, "InQuart"},
    {engine::Ease::OutQuart, "OutQuart"},
    {engine::Ease::InOutQuart, "InOutQuart"},
    {engine::Ease::InQuint, "InQuint"},
    {engine::Ease::OutQuint, "OutQuint"},
    {engine::Ease::InOutQuint, "InOutQuint"},
    {engine::Ease::InExpo, "InExpo"},
    {engine::Ease::OutExpo, "OutExpo"},
    {engine::Ease::InOutExpo, "InOutExpo"},
    {engine::Ease::InCirc, "InCirc"},
    {engine::Ease::OutCirc, "OutCirc"},
    {engine::Ease::InOutCirc, "InOutCirc"},
    {engine::Ease::InBack, "InBack"},
    {engine::Ease::OutBack, "OutBack"},
    {engine::Ease::InOutBack, "InOutBack"},
    {engine::Ease::InElastic, "InElastic"},
    {engine::Ease::OutElastic, "OutElastic"},
    {engine::Ease::InOutElastic, "InOutElastic"},
    {engine::Ease::InBounce, "InBounce"},
    {engine::Ease::OutBounce, "OutBounce"},
    {engine::Ease::InOutBounce, "InOutBounce"},
    {engine::Ease::Spring, "Spring"},
    {engine::Ease::Slerp, "Slerp"},
    {engine::Ease::Punch, "Punch"},
}};

const char* EaseName(engine::Ease ease) {
    for (const auto& [value, name] : EaseNames)
        if (value == ease) return name;
    return "Linear";
}

std::optional<engine::Ease> EaseFromName(const std::string& text) {
    for (const auto& [value, name] : EaseNames)
        if (text == name) return value;
    return std::nullopt;
}

std::string ColourText(engine::Color c) {
    return fmt::format("[{}, {}, {}, {}]", c.r, c.g, c.b, c.a);
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::optional<int> AsInt(const json& value) {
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

std::optional<double> AsDouble(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

/// Reads the fields of one upgrade object; a field that is missing or bad keeps its current value.
class SetupReader {
public:
    SetupReader(const json& object, std::string source, std::string path)
        : object_(object), source_(std::move(source)), path_(std::move(path)) {}

    void Int(const char* name, int& field, int minimum) {
        const json* value = Find(name, fmt::format("{}", field));
        if (!value) return;
        if (auto read = AsInt(*value); read && *read >= minimum)
            field = *read;
        else
            Bad(name, *value, fmt::format("a whole number of at least {}", minimum),
                fmt::format("{}", field));
    }

    void Double(const char* name, double& field, double minimum) {
        const json* value = Find(name, fmt::format("{}", field));
        if (!value) return;
        if (auto read = AsDouble(*value); read && *read >= minimum)
            field = *read;
        else
            Bad(name, *value, fmt::format("a number of at least {}", minimum), fmt::format("{}", field));
    }

    void Float(const char* name, float& field, float minimum) {
        const json* value = Find(name, fmt::format("{}", field));
        if (!value) return;
        if (auto read = AsDouble(*value);
            read && *read >= minimum && std::isfinite(static_cast<float>(*read)))
            field = static_cast<float>(*read);
        else
            Bad(name, *value, fmt::format("a number of at least {}", minimum), fmt::format("{}", field));
    }

    void Bool(const char* name, bool& field) {
        const json* value = Find(name, field ? "true" : "false");
        if (!value) return;
        if (value->is_boolean())
            field = value->get<bool>();
        else
            Bad(name, *value, "true or false", field ? "true" : "false");
    }

    void Text(const char* name, std::string& field, bool allowBlank) {
        const json* value = Find(name, json(field).dump());
        if (!value) return;
        if (value->is_string() && (allowBlank || !IsBlank(value->get<std::string>())))
            field = value->get<std::string>();
        else
            Bad(name, *value, allowBlank ? "a text" : "a text that is not blank", json(field).dump());
    }

    void Colour(const char* name, engine::Color& field) {
        const json* value = Find(name, ColourText(field));
        if (!value) return;
        if (auto read = ReadColour(*value))
            field = *read;
        else
            Bad(name, *value, "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1", ColourText(field));
    }

    void Ease(const char* name, engine::Ease& field) {
        const json* value = Find(name, EaseName(field));
        if (!value) return;
        std::optional<engine::Ease> read;
        if (value->is_string()) read = EaseFromName(value->get<std::string>());
        if (read)
            field = *read;
        else
            Bad(name, *value, "the name of an easing curve such as \"InOutSine\"", EaseName(field));
    }

    /// Whole numbers of at least 0, in ascending order.
    void AscendingLevels(const char* name, std::vector<int>& field) {
        const std::string defaultText = fmt::format("{}", field);
        const json* value = Find(name, defaultText);
        if (!value) return;
        std::vector<int> read;
        bool ok = value->is_array();
        for (std::size_t i = 0; ok && i < value->size(); ++i) {
            auto level = AsInt((*value)[i]);
            ok = level && *level >= 0 && (read.empty() || *level >= read.back());
            if (ok) read.push_back(*level);
        }
        if (ok)
            field = std::move(read);
        else
            Bad(name, *value, "a list of whole numbers of at least 0 in ascending order", defaultText);
    }

    /// A list of {"BlockObjectLevel": int, "RequiredUserLevel": int}.
    void BlockList(const char* name, std::vector<BlockUpgradeDetails>& field) {
        const json* value = Find(name, field.empty() ? "[]" : "the built-in list");
        if (!value) return;
        std::vector<BlockUpgradeDetails> read;
        bool ok = value->is_array();
        for (std::size_t i = 0; ok && i < value->size(); ++i) {
            const json& item = (*value)[i];
            ok = item.is_object() && item.size() == 2 && item.contains("BlockObjectLevel") &&
                 item.contains("RequiredUserLevel");
            std::optional<int> block = ok ? AsInt(item["BlockObjectLevel"]) : std::nullopt;
            std::optional<int> required = ok ? AsInt(item["RequiredUserLevel"]) : std::nullopt;
            ok = block && required;
            if (ok) read.push_back({*block, *required});
        }
        if (ok)
            field = std::move(read);
        else
            Bad(name, *value,
                "a list of objects {\"BlockObjectLevel\": whole number, \"RequiredUserLevel\": whole number}",
                field.empty() ? "[]" : "the built-in list");
    }

    /// Fields this reader was not asked about are most likely misspelt names.
    void ReportUnknownFields() const {
        for (const auto& [key, value] : object_.items())
            if (!asked_.contains(key))
                engine::Log::Warning(
                    fmt::format("{}: unknown field \"{}\" is ignored", source_, FieldPath(key)));
    }

    std::string FieldPath(const std::string& name) const { return path_ + "." + name; }

private:
    const json* Find(const char* name, const std::string& defaultText) {
        asked_.insert(name);
        auto it = object_.find(name);
        if (it != object_.end()) return &*it;
        engine::Log::Warning(fmt::format("{}: field \"{}\" is missing; using the default {}", source_,
                                         FieldPath(name), defaultText));
        return nullptr;
    }

    void Bad(const char* name, const json& value, const std::string& rule,
             const std::string& defaultText) const {
        engine::Log::Error(fmt::format("{}: field \"{}\" must be {}, found {}; using the default {}", source_,
                                       FieldPath(name), rule, value.dump(), defaultText));
    }

    static std::optional<engine::Color> ReadColour(const json& value) {
        if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
        float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto part = AsDouble(value[i]);
            if (!part || *part < 0.0 || *part > 1.0) return std::nullopt;
            parts[i] = static_cast<float>(*part);
        }
        return engine::Color{parts[0], parts[1], parts[2], parts[3]};
    }

    const json& object_;
    std::string source_;
    std::string path_;
    std::set<std::string> asked_;
};

void ReadFields(SetupReader& r, Setup& s) {
    r.Int("DefaultLevel", s.DefaultLevel, -1);
    r.Text("SaveKey", s.SaveKey, false);
    r.Int("MaxLevel", s.MaxLevel, 1);
    r.Double("PriceBaseValue", s.PriceBaseValue, 0.0);
    r.Double("PriceMultiplier", s.PriceMultiplier, 0.0);
    r.Double("PowerBaseValue", s.PowerBaseValue, 0.0);
    r.Double("PowerIncreaseValue", s.PowerIncreaseValue, 0.0);
    r.Bool("IsPowerExponential", s.IsPowerExponential);
    r.Bool("IsPriceExponential", s.IsPriceExponential);
    r.AscendingLevels("PowerMultiplierLevels", s.PowerMultiplierLevels);
    r.BlockList("BlockUpgradeDetails", s.BlockUpgradeDetails);
    r.Text("TextFormat", s.TextFormat, true);
    r.Text("TabIcon", s.TabIcon, true);
    r.Text("Name", s.Name, true);
    r.Text("Description", s.Description, true);
    r.Colour("ThemeColor", s.ThemeColor);
    r.Bool("HighlightEnabled", s.HighlightEnabled);
    r.Colour("HighlightColor", s.HighlightColor);
    r.Float("HighlightSpeed", s.HighlightSpeed, 0.0f);
    r.Ease("HighlightEaseType", s.HighlightEaseType);
    r.ReportUnknownFields();
}

Setup BuiltIn(int id, const char* name, const char* description, const char* saveKey, double powerStep,
              engine::Color theme) {
    Setup s;
    s.Id = id;
    s.Name = name;
    s.Description = description;
    s.SaveKey = saveKey;
    s.TabIcon = saveKey;
    s.DefaultLevel = -1;
    s.MaxLevel = 20;
    s.PriceBaseValue = 100.0;
    s.PriceMultiplier = 1.1;
    s.IsPriceExponential = true;
    s.PowerBaseValue = 1.0;
    s.PowerIncreaseValue = powerStep;
    s.IsPowerExponential = false;
    s.ThemeColor = theme;
    return s;
}

/// The setup an entry with this id starts from: the built-in one of a game upgrade, else the
/// plain defaults.
Setup StartingSetup(int id) {
    for (const Setup& s : UpgradeSetups::Defaults())
        if (s.Id == id) return s;
    Setup s;
    s.Id = id;
    return s;
}

class SetupListReader {
public:
    explicit SetupListReader(std::string source) : source_(std::move(source)) {}

    void ReadEntry(const json& entry, std::size_t index) {
        const std::string path = fmt::format("upgrades[{}]", index);
        if (!entry.is_object()) {
            Error(path, fmt::format("must be an object of upgrade fields, found {}; the entry is ignored",
                                    entry.dump()));
            return;
        }
        std::optional<int> id = entry.contains("Id") ? AsInt(entry["Id"]) : std::nullopt;
        if (!id || *id < 0) {
            Error(path + ".Id",
                  fmt::format("must be a whole number of at least 0, found {}; the entry is ignored",
                              entry.contains("Id") ? entry["Id"].dump() : "nothing"));
            return;
        }
        if (HasId(*id)) {
            Error(path + ".Id",
                  fmt::format("repeats the id {} of an earlier upgrade; the entry is ignored", *id));
            return;
        }
        Setup setup = StartingSetup(*id);
        SetupReader reader(entry, source_, path);
        AskedId(reader);
        ReadFields(reader, setup);
        if (HasSaveKey(setup.SaveKey)) {
            Error(path + ".SaveKey",
                  fmt::format("repeats the save key \"{}\" of an earlier upgrade; the entry is ignored",
                              setup.SaveKey));
            return;
        }
        setups_.push_back(std::move(setup));
    }

    /// Adds the built-in setup of every game upgrade the file did not give.
    void AddMissingGameUpgrades() {
        for (Setup& builtIn : UpgradeSetups::Defaults()) {
            if (HasId(builtIn.Id)) continue;
            engine::Log::Error(fmt::format("{}: no upgrade with \"Id\" {} ({}); using its built-in setup",
                                           source_, builtIn.Id, builtIn.Name));
            if (HasSaveKey(builtIn.SaveKey))
                engine::Log::Error(
                    fmt::format("{}: the built-in save key \"{}\" of upgrade {} is already used by "
                                "another upgrade; both share one stored level",
                                source_, builtIn.SaveKey, builtIn.Id));
            setups_.push_back(std::move(builtIn));
        }
    }

    std::vector<Setup> Take() { return std::move(setups_); }

private:
    static void AskedId(SetupReader& reader) {
        int ignored = 0;
        reader.Int("Id", ignored, 0);
    }
    bool HasId(int id) const {
        return std::any_of(setups_.begin(), setups_.end(), [&](const Setup& s) { return s.Id == id; });
    }
    bool HasSaveKey(const std::string& key) const {
        return std::any_of(setups_.begin(), setups_.end(), [&](const Setup& s) { return s.SaveKey == key; });
    }
    void Error(const std::string& field, const std::string& what) const {
        engine::Log::Error(fmt::format("{}: field \"{}\" {}", source_, field, what));
    }

    std::string source_;
    std::vector<Setup> setups_;
};
} // namespace

std::string UpgradeSetups::AssetPath() {
    return std::string(DISCTURF_ASSETS_DIR) + "/" + AssetFileName;
}

const std::vector<UpgradeSetups::Setup>& UpgradeSetups::Asset() {
    auto& asset = engine::Runtime::Current().Get<UpgradeSetupsAsset>();
    if (!asset.loaded) asset.loaded = LoadFromFile(AssetPath());
    return *asset.loaded;
}

std::vector<UpgradeSetups::Setup> UpgradeSetups::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    if (!file || file.bad()) {
        engine::Log::Error(
            fmt::format("{}: the upgrades file cannot be read; using the built-in upgrades", path));
        return Defaults();
    }
    return FromJsonText(text.str(), path);
}

std::vector<UpgradeSetups::Setup> UpgradeSetups::FromJsonText(const std::string& text,
                                                              const std::string& sourceName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        engine::Log::Error(
            fmt::format("{}: not valid JSON ({}); using the built-in upgrades", sourceName, e.what()));
        return Defaults();
    }
    const auto list = root.is_object() ? root.find("upgrades") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        engine::Log::Error(
            fmt::format("{}: field \"upgrades\" must be a list of upgrade objects; using the built-in "
                        "upgrades",
                        sourceName));
        return Defaults();
    }
    for (const auto& [key, value] : root.items())
        if (key != "upgrades")
            engine::Log::Warning(fmt::format("{}: unknown field \"{}\" is ignored", sourceName, key));
    SetupListReader reader(sourceName);
    for (std::size_t i = 0; i < list->size(); ++i)
        reader.ReadEntry((*list)[i], i);
    reader.AddMissingGameUpgrades();
    return reader.Take();
}

std::vector<UpgradeSetups::Setup> UpgradeSetups::Defaults() {
    return {
        BuiltIn(0, "Disc Speed", "Throw the disc faster", "UpgradeDiscSpeedLevel", 0.05,
                {0.98f, 0.62f, 0.18f}),
        BuiltIn(1, "Size", "Grow bigger and reach further", "UpgradeCharacterSizeLevel", 0.03,
                {0.36f, 0.74f, 0.98f}),
        BuiltIn(2, "Income", "Earn more for every level won", "UpgradeCurrencyGainLevel", 0.1,
                {0.47f, 0.86f, 0.38f}),
    };
}
