/*
 * Turns the JSON list of upgrades into setups. LoadFromFile reads the text, and FromJsonText
 * checks the root object and hands the list entries in order to SetupListReader. That starts each
 * entry from a built-in or plain setup and lets ReadFields overwrite what the entry gives. An
 * unusable file or list yields Defaults as a whole, while a bad entry is dropped alone. Earlier
 * entries win when ids or save keys repeat, and absent game upgrades are appended at the end.
 */
#include "game/economy/UpgradeSetups.h"

#include "engine/Log.h"
#include "framework/data/DataReader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {
using Setup = UpgradeSetups::Setup;
using VeskGames::DataReader;
using Json = DataReader::Json;
using VeskGames::Economy::BlockUpgradeDetails;

// Used in both directions, by EaseName and EaseFromName. The size must equal the number of rows: a
// larger one would leave rows with a null name, which the string comparison in EaseFromName must
// not meet.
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

// Supplies the text for the current value in Ease below; a curve missing from the table reads as
// Linear.
const char* EaseName(engine::Ease ease) {
    for (const auto& [value, name] : EaseNames)
        if (value == ease) return name;
    return "Linear";
}

// The match is exact, including case: "InOutSine" is found, "inoutsine" gives nullopt.
std::optional<engine::Ease> EaseFromName(const std::string& text) {
    for (const auto& [value, name] : EaseNames)
        if (text == name) return value;
    return std::nullopt;
}

// Also false for NaN, because comparisons with NaN fail.
bool NonNegative(double v) {
    return v >= 0.0;
}

void Ease(DataReader& r, const char* name, engine::Ease& field) {
    // An empty result marks the value as unacceptable. The type is tested first, so the string is
    // read only from a JSON string.
    auto parse = [](const Json& v) {
        return v.is_string() ? EaseFromName(v.get<std::string>()) : std::nullopt;
    };
    r.Field(name, field, parse, "the name of an easing curve such as \"InOutSine\"", EaseName(field));
}

/// Whole numbers of at least 0, in ascending order.
void AscendingLevels(DataReader& r, const char* name, std::vector<int>& field) {
    auto parse = [](const Json& v) -> std::optional<std::vector<int>> {
        if (!v.is_array()) return std::nullopt;
        std::vector<int> read;
        for (const Json& item : v) {
            std::optional<int> level = DataReader::AsInt(item);
            // One bad item rejects the whole list. The order matters because
            // GetTargetPowerMultiplierIndex stops at the first threshold not yet reached. Equal
            // neighbours pass and count separately: with [5, 5], reaching 5 passes two thresholds
            // and multiplies the linear power step by 4. An empty list passes and leaves the step
            // undoubled.
            if (!level || *level < 0 || (!read.empty() && *level < read.back())) return std::nullopt;
            read.push_back(*level);
        }
        return read;
    };
    r.Field(name, field, parse, "a list of whole numbers of at least 0 in ascending order",
            fmt::format("{}", field));
}

/// A list of {"BlockObjectLevel": int, "RequiredUserLevel": int}.
void BlockList(DataReader& r, const char* name, std::vector<BlockUpgradeDetails>& field) {
    auto parse = [](const Json& v) -> std::optional<std::vector<BlockUpgradeDetails>> {
        if (!v.is_array()) return std::nullopt;
        std::vector<BlockUpgradeDetails> read;
        for (const Json& item : v) {
            // Exactly these two keys are accepted, so a misspelt or extra key rejects the whole
            // list instead of being dropped silently. It also ensures that both keys exist before
            // they are looked up below.
            if (!item.is_object() || item.size() != 2 || !item.contains("BlockObjectLevel") ||
                !item.contains("RequiredUserLevel"))
                return std::nullopt;
            std::optional<int> block = DataReader::AsInt(item["BlockObjectLevel"]);
            std::optional<int> required = DataReader::AsInt(item["RequiredUserLevel"]);
            // Only whole numbers are required here; negative ones are accepted.
            if (!block || !required) return std::nullopt;
            read.push_back({*block, *required});
        }
        return read;
    };
    r.Field(name, field, parse,
            "a list of objects {\"BlockObjectLevel\": whole number, \"RequiredUserLevel\": whole number}",
            field.empty() ? "[]" : "the built-in list");
}

// The setup arrives already filled with its starting values, so a field the entry omits keeps
// them. Id is not read here, because ReadEntry has already settled it.
void ReadFields(DataReader& r, Setup& s) {
    // -1 is the locked level, the lowest that StoredLevel returns.
    r.Int("DefaultLevel", s.DefaultLevel, -1);
    r.Text("SaveKey", s.SaveKey, false);
    r.Int("MaxLevel", s.MaxLevel, 1);
    // A negative base could push a linear price below 0, and TryBuy would then add currency
    // instead of taking it.
    r.Double("PriceBaseValue", s.PriceBaseValue, NonNegative, "a number of at least 0");
    r.Double("PriceMultiplier", s.PriceMultiplier, NonNegative, "a number of at least 0");
    r.Double("PowerBaseValue", s.PowerBaseValue, NonNegative, "a number of at least 0");
    r.Double("PowerIncreaseValue", s.PowerIncreaseValue, NonNegative, "a number of at least 0");
    r.Bool("IsPowerExponential", s.IsPowerExponential);
    r.Bool("IsPriceExponential", s.IsPriceExponential);
    AscendingLevels(r, "PowerMultiplierLevels", s.PowerMultiplierLevels);
    BlockList(r, "BlockUpgradeDetails", s.BlockUpgradeDetails);
    r.Text("TextFormat", s.TextFormat);
    r.Text("TabIcon", s.TabIcon);
    r.Text("Name", s.Name);
    r.Text("Description", s.Description);
    r.Colour("ThemeColor", s.ThemeColor);
    r.Bool("HighlightEnabled", s.HighlightEnabled);
    r.Colour("HighlightColor", s.HighlightColor);
    r.Float(
        "HighlightSpeed", s.HighlightSpeed, [](float v) { return v >= 0.0f; }, "a number of at least 0");
    Ease(r, "HighlightEaseType", s.HighlightEaseType);
    // Has to follow the reads above, since asking for a field is what makes it known to the
    // reader.
    r.ReportUnknownFields();
}

// Builds a game upgrade from the values in which the three differ; the rest of the balance is
// common to them. Fields not set here, such as PowerMultiplierLevels and TextFormat, keep the
// defaults of the setup type.
Setup BuiltIn(int id, const char* name, const char* description, const char* saveKey, double powerStep,
              engine::Color theme) {
    Setup s;
    s.Id = id;
    s.Name = name;
    s.Description = description;
    s.SaveKey = saveKey;
    // The save key doubles as the name of the icon sprite, so renaming one here renames both.
    s.TabIcon = saveKey;
    s.DefaultLevel = -1;
    s.MaxLevel = 20;
    // The price is computed for the level being bought: going from -1 to 0 costs ceil(1.1^0 × 100)
    // = 100, and going from 9 to 10 costs ceil(259.37...) = 260.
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
    // An entry for id 0 that gives only MaxLevel therefore keeps the built-in name, save key and
    // prices of disc speed.
    for (const Setup& s : UpgradeSetups::Defaults())
        if (s.Id == id) return s;
    Setup s;
    s.Id = id;
    return s;
}

// Collects the accepted setups of one file. Call ReadEntry for the entries in file order, then
// AddMissingGameUpgrades, then Take. It keeps a reference to the file's reader, which must outlive
// it.
class SetupListReader {
public:
    /// file reads the root object of the file.
    explicit SetupListReader(const DataReader& file) : file_(file) {}

    // Appends one setup or, after logging an error, nothing. The index goes into the field path,
    // so the third entry is reported as upgrades[2].
    void ReadEntry(const Json& entry, std::size_t index) {
        const std::string path = fmt::format("upgrades[{}]", index);
        if (!entry.is_object()) {
            Error(path, fmt::format("must be an object of upgrade fields, found {}; the entry is ignored",
                                    entry.dump()));
            return;
        }
        // Presence is tested before the lookup, so an entry without an Id takes the same error
        // path as one with a bad Id.
        std::optional<int> id = entry.contains("Id") ? DataReader::AsInt(entry["Id"]) : std::nullopt;
        if (!id || *id < 0) {
            Error(path + ".Id",
                  fmt::format("must be a whole number of at least 0, found {}; the entry is ignored",
                              entry.contains("Id") ? entry["Id"].dump() : "nothing"));
            return;
        }
        // Checked before the fields are read, so a repeated entry logs this one error and none
        // about its fields.
        if (HasId(*id)) {
            Error(path + ".Id",
                  fmt::format("repeats the id {} of an earlier upgrade; the entry is ignored", *id));
            return;
        }
        Setup setup = StartingSetup(*id);
        DataReader reader = file_.Nested(entry, path);
        AskedId(reader);
        ReadFields(reader, setup);
        // Can only be checked after ReadFields, because the key may come from the entry or from
        // its starting setup. Two upgrades with one key would overwrite each other's stored level.
        // Two entries with ids outside the game's three that both omit SaveKey start from the same
        // default key, so the second is ignored. A game upgrade dropped here comes back through
        // AddMissingGameUpgrades.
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
            // Relies on the entries having been read already; run earlier, this would add built-in
            // setups that then block the file's own entries as repeated ids.
            if (HasId(builtIn.Id)) continue;
            engine::Log::Error(fmt::format("{}: no upgrade with \"Id\" {} ({}); using its built-in setup",
                                           file_.Source(), builtIn.Id, builtIn.Name));
            // Unlike in ReadEntry, a shared key is only logged, because the game upgrade has to be
            // present regardless. This happens, for example, when an entry with id 7 uses
            // "UpgradeDiscSpeedLevel" and no entry has id 0.
            if (HasSaveKey(builtIn.SaveKey))
                engine::Log::Error(
                    fmt::format("{}: the built-in save key \"{}\" of upgrade {} is already used by "
                                "another upgrade; both share one stored level",
                                file_.Source(), builtIn.SaveKey, builtIn.Id));
            // The move comes last, since the messages above still read the name and save key.
            setups_.push_back(std::move(builtIn));
        }
    }

    // Moves the list out, so call it once, at the end.
    std::vector<Setup> Take() { return std::move(setups_); }

private:
    // Asks for Id again and discards the value, only so that ReportUnknownFields does not list it
    // as unknown; ReadEntry has already validated it.
    static void AskedId(DataReader& reader) {
        int ignored = 0;
        reader.Int("Id", ignored, 0);
    }
    bool HasId(int id) const {
        return std::any_of(setups_.begin(), setups_.end(), [&](const Setup& s) { return s.Id == id; });
    }
    bool HasSaveKey(const std::string& key) const {
        return std::any_of(setups_.begin(), setups_.end(), [&](const Setup& s) { return s.SaveKey == key; });
    }
    void Error(const std::string& field, const std::string& what) const { file_.Error(field, what); }

    const DataReader& file_;
    std::vector<Setup> setups_;
};
} // namespace

std::string UpgradeSetups::AssetPath() {
    return DataReader::AssetPath(AssetFileName);
}

const std::vector<UpgradeSetups::Setup>& UpgradeSetups::Asset() {
    // Returns a reference to the one loaded list, whereas the functions below build a new vector
    // on each call.
    return DataReader::LoadOncePerRuntime<UpgradeSetups>(AssetFileName, &LoadFromFile);
}

std::vector<UpgradeSetups::Setup> UpgradeSetups::LoadFromFile(const std::string& path) {
    std::optional<std::string> text = DataReader::ReadFile(path, "upgrades", "the built-in upgrades");
    // The path doubles as the source name in later messages.
    return text ? FromJsonText(*text, path) : Defaults();
}

std::vector<UpgradeSetups::Setup> UpgradeSetups::FromJsonText(const std::string& text,
                                                              const std::string& sourceName) {
    std::optional<Json> root = DataReader::ParseObject(text, sourceName, "the built-in upgrades");
    if (!root) return Defaults();
    DataReader file(*root, sourceName);
    const auto found = root->find("upgrades");
    // A missing field and one of the wrong type both end as null here and share the error below.
    // An empty list is accepted: the loop then does nothing and the three built-in setups are
    // added, with one error logged for each.
    const Json* list = found != root->end() && found->is_array() ? file.Array("upgrades") : nullptr;
    if (!list) {
        file.Error("upgrades", "must be a list of upgrade objects; using the built-in upgrades");
        return Defaults();
    }
    // Placed after the Array call, so that "upgrades" itself counts as known.
    file.ReportUnknownFields();
    SetupListReader reader(file);
    for (std::size_t i = 0; i < list->size(); ++i)
        reader.ReadEntry((*list)[i], i);
    reader.AddMissingGameUpgrades();
    return reader.Take();
}

std::vector<UpgradeSetups::Setup> UpgradeSetups::Defaults() {
    // The ids must match the Upgrades enum, because StandIn and StartingSetup search this list by
    // id. The save keys name the stored levels, so changing one makes players' existing levels
    // unreachable.
    return {
        BuiltIn(0, "Disc Speed", "Throw the disc faster", "UpgradeDiscSpeedLevel", 0.05,
                {0.98f, 0.62f, 0.18f}),
        BuiltIn(1, "Size", "Grow bigger and reach further", "UpgradeCharacterSizeLevel", 0.03,
                {0.36f, 0.74f, 0.98f}),
        BuiltIn(2, "Income", "Earn more for every level won", "UpgradeCurrencyGainLevel", 0.1,
                {0.47f, 0.86f, 0.38f}),
    };
}
