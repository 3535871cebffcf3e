/*
 * Supplies the framework's settings, either those given to Provide for the current runtime or
 * those read from the JSON data file. Load tries the provided ones first, so the file is not
 * touched when they exist. Reading starts from a default-constructed object and replaces one field
 * at a time, so a bad field costs only its own value. Problems are logged along the way and Load
 * still returns usable settings.
 */
#include "framework/core/VeskFrameworkSettings.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/data/DataReader.h"

#include <fmt/format.h>

namespace {
using VeskGames::DataReader;
using VeskGames::Framework::VeskLogLevel;

struct ProvidedSettings {
    // Empty until Provide is called, which keeps "nothing provided" apart from provided settings
    // that happen to equal the defaults.
    std::optional<VeskFrameworkSettings> settings;
};

// The match is exact: "debug" in small letters, or a value that is not text, gives null, and the
// reader then logs the rule and keeps the default.
std::optional<VeskLogLevel> LevelOf(const DataReader::Json& v) {
    const std::string text = v.is_string() ? v.get<std::string>() : "";
    if (text == "ERROR") return VeskLogLevel::ERROR;
    if (text == "WARNING") return VeskLogLevel::WARNING;
    if (text == "DEBUG") return VeskLogLevel::DEBUG;
    return std::nullopt;
}

std::optional<ConfigDetails> DetailsOf(const DataReader::Json& e) {
    // The contains checks must come first, because operator[] on a const JSON object requires the
    // key to exist.
    if (!e.is_object() || !e.contains("Key") || !e["Key"].is_string() || !e.contains("Value") ||
        !e["Value"].is_string())
        return std::nullopt;
    return ConfigDetails{e["Key"].get<std::string>(), e["Value"].get<std::string>()};
}

/// The entries of the defaults list; one that is no {"Key": text, "Value": text} is logged and left out.
void ReadDefaults(DataReader& r, std::vector<ConfigDetails>& field) {
    const DataReader::Json* list = r.Array("DefaultValues");
    if (!list) return;
    std::vector<ConfigDetails> read;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (std::optional<ConfigDetails> entry = DetailsOf((*list)[i]))
            read.push_back(*entry);
        else
            r.Error(fmt::format("DefaultValues[{}]", i),
                    "must be {\"Key\": text, \"Value\": text}; it is left out");
    }
    // Replaces the whole list, keeping the order and repeated keys. Of three entries with a
    // malformed second one, DefaultValues[1] is logged and the other two are stored; an empty list
    // clears the field.
    field = std::move(read);
}

void ReadFields(DataReader& r, VeskFrameworkSettings& s) {
    r.Text("SceneToLoadOnReady", s.SceneToLoadOnReady, false);
    ReadDefaults(r, s.DefaultValues);
    r.Colour("LoadingScreenBackground", s.LoadingScreenBackground);
    r.Text("LogoSprite", s.LogoSprite);
    r.Field("LogLevel", s.LogLevel, LevelOf, "one of \"ERROR\", \"WARNING\", \"DEBUG\"", "\"DEBUG\"");
    r.Text("RemoteConfigUrl", s.RemoteConfigUrl);
    r.Text("AnalyticsFileName", s.AnalyticsFileName);
    // Must stay last: a field read after this call would still be reported as unknown.
    r.ReportUnknownFields();
}
} // namespace

VeskFrameworkSettings VeskFrameworkSettings::Load(const std::string& assetName) {
    if (assetName != AssetName) {
        engine::Log::Error("No settings asset named '" + assetName + "'; the framework's defaults are used");
        return {};
    }
    if (auto* provided = engine::Runtime::Current().Find<ProvidedSettings>(); provided && provided->settings)
        return *provided->settings;
    const std::string path = AssetPath();
    std::optional<std::string> text =
        DataReader::ReadFile(path, "framework settings", "the default settings");
    // ReadFile has already logged the failure when there is no text.
    return text ? FromJsonText(*text, path) : VeskFrameworkSettings{};
}

void VeskFrameworkSettings::Provide(const VeskFrameworkSettings& settings) {
    engine::Runtime::Current().Get<ProvidedSettings>().settings = settings;
}

std::string VeskFrameworkSettings::AssetPath() {
    return DataReader::AssetPath(AssetFileName);
}

VeskFrameworkSettings VeskFrameworkSettings::FromJsonText(const std::string& text,
                                                          const std::string& sourceName) {
    return DataReader::ReadObjectText<VeskFrameworkSettings>(text, sourceName, "the default settings",
                                                             ReadFields);
}
