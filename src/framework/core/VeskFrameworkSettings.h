// The framework's settings asset, loaded by the name "VeskFrameworkSettings" (the data file
// assets/framework_settings.json). A missing or malformed file, or a bad field, is logged as an
// error naming the file and the field, and the defaults below are kept for what could not be read.
#pragma once

#include "engine/Math.h"
#include "framework/core/VeskLog.h"

#include <optional>
#include <string>
#include <vector>

/// One project default of the remote configuration.
struct ConfigDetails {
    std::string Key;
    std::string Value;
    bool operator==(const ConfigDetails&) const = default;
};

struct VeskFrameworkSettings {
    static constexpr const char* AssetName = "VeskFrameworkSettings";
    static constexpr const char* AssetFileName = "framework_settings.json";

    /// The scene loaded once the framework is ready.
    std::string SceneToLoadOnReady;
    /// Project defaults of the remote configuration; a later entry with the same key wins.
    std::vector<ConfigDetails> DefaultValues;
    engine::Color LoadingScreenBackground{0.254f, 0.509f, 0.894f, 1.0f};
    /// Name of the sprite shown on the splash.
    std::string LogoSprite;
    VeskGames::Framework::VeskLogLevel LogLevel = VeskGames::Framework::VeskLogLevel::DEBUG;
    /// Where the remote configuration is fetched from (an HTTP(S) URL answering a JSON object of
    /// key to value); empty for none, which keeps the defaults without delaying start-up.
    std::string RemoteConfigUrl;
    /// File name of the analytics log, placed beside the player profile; empty for none.
    std::string AnalyticsFileName;

    /// The settings asset of that name: the one provided to this runtime, else its data file.
    static VeskFrameworkSettings Load(const std::string& assetName);
    /// Makes Load(AssetName) give these settings in this runtime (tests, tools).
    static void Provide(const VeskFrameworkSettings& settings);
    static std::string AssetPath();
    /// Reads settings from JSON text; sourceName names the file in log lines.
    static VeskFrameworkSettings FromJsonText(const std::string& text, const std::string& sourceName);
};
