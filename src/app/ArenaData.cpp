/*
 * Turns the arena's JSON into a fully populated ArenaData and hands out the one the current
 * runtime should use. Parsing starts from a default-constructed value and each section reader
 * overwrites just the fields it accepts, so bad input costs a field, a prop or a section rather
 * than the whole load. Range checks live here, next to the field names, while DataReader does the
 * parsing and reporting. An arena chosen for the runtime takes precedence over the asset file.
 */
#include "app/ArenaData.h"

#include "app/PropModels.h"

#include "engine/Runtime.h"
#include "framework/data/DataReader.h"

#include <optional>

namespace discturf {

namespace {
using VeskGames::DataReader;
using Json = DataReader::Json;

bool Positive(float v) {
    return v > 0.0f;
}
bool NonNegative(float v) {
    return v >= 0.0f;
}
// Zero is refused and one is accepted, so a width modifier can leave the arm unchanged but can't
// shrink it to nothing.
bool Fraction(float v) {
    return v > 0.0f && v <= 1.0f;
}

void ReadArena(DataReader r, ArenaData::Arena& a) {
    r.Int("arenaWidth", a.arenaWidth, 2, 100);
    r.Int("arenaHeight", a.arenaHeight, 2, 200);
    r.Point("handlerPosition", a.handlerPosition);
    r.Float("wallHeight", a.wallHeight, Positive, "a number above 0");
    r.Float("wallThickness", a.wallThickness, Positive, "a number above 0");
    r.Float("cornerSize", a.cornerSize, Positive, "a number above 0");
    r.ReportUnknownFields();
}

// The two modes have different brush ranges: a direct brush may be 0, a regular one must be at
// least 1.
void ReadField(DataReader r, ArenaData::Field& f) {
    r.Float("sideBorderRadius", f.sideBorderRadius, NonNegative, "a number of at least 0");
    r.Float("backBorderRadius", f.backBorderRadius, NonNegative, "a number of at least 0");
    r.Int("textureSizeDirect", f.textureSizeDirect, 1, 64);
    r.Int("textureSizeRegular", f.textureSizeRegular, 1, 64);
    r.Int("brushSizeDirect", f.brushSizeDirect, 0, 256);
    r.Int("brushSizeRegular", f.brushSizeRegular, 1, 256);
    r.ReportUnknownFields();
}

void ReadCharacter(DataReader r, ArenaData::Character& c) {
    r.Point("boxSize", c.boxSize);
    // One bad axis discards the whole vector: [2, 0, 2] becomes [0.7, 1.6, 0.7], not [2, 1.6, 2].
    if (c.boxSize.x <= 0 || c.boxSize.y <= 0 || c.boxSize.z <= 0) {
        r.Error("boxSize", "must have sizes above 0; using the default [0.7, 1.6, 0.7]");
        c.boxSize = ArenaData::Character{}.boxSize;
    }
    r.Point("boxCenter", c.boxCenter);
    r.Point("armRoot", c.armRoot);
    r.Float("armBaseWidth", c.armBaseWidth, Positive, "a number above 0");
    r.Float("armStretchWidthModifier", c.armStretchWidthModifier, Fraction, "a number above 0 up to 1");
    r.Float("armStretchWidthMaxLength", c.armStretchWidthMaxLength, Positive, "a number above 0");
    r.Float("armDiscHoldRadius", c.armDiscHoldRadius, NonNegative, "a number of at least 0");
    r.Float("indicatorHeight", c.indicatorHeight, NonNegative, "a number of at least 0");
    r.Float("shadowHeight", c.shadowHeight, NonNegative, "a number of at least 0");
    r.Int("outfitCount", c.outfitCount, 1, 16);
    r.ReportUnknownFields();
}

void ReadDisc(DataReader r, ArenaData::Disc& d) {
    r.Point("startPosition", d.startPosition);
    r.Float("scale", d.scale, Positive, "a number above 0");
    r.ReportUnknownFields();
}

void ReadCameras(DataReader r, ArenaData::Cameras& c) {
    r.Point("game", c.game);
    r.Point("mainMenu", c.mainMenu);
    r.Point("endGame", c.endGame);
    r.ReportUnknownFields();
}

// Returns false when the prop must be dropped, which happens just for an unknown model. Other bad
// values are replaced or keep their defaults, and the prop stays. The model is checked first, so a
// dropped prop's remaining fields are not read.
bool ReadProp(DataReader r, ArenaData::Prop& prop) {
    r.Text("model", prop.model, false);
    if (!PropModels::Has(prop.model)) {
        r.Error("model", "names no prop model (" + PropModels::NameList() + "); the prop is left out");
        return false;
    }
    r.Point("position", prop.position);
    r.Float(
        "turn", prop.turn, [](float v) { return v >= -360.0f && v <= 360.0f; }, "degrees from -360 to 360");
    r.Point("scale", prop.scale);
    // Written as a negated "all above 0" so that a NaN axis is rejected too, since every
    // comparison with NaN is false.
    if (!(prop.scale.x > 0 && prop.scale.y > 0 && prop.scale.z > 0)) {
        r.Error("scale", "must have sizes above 0; using [1, 1, 1]");
        prop.scale = engine::Vector3::One();
    }
    r.Int("appearLevel", prop.appearLevel, -1, 1000); // -1: before the first upgrade is bought
    r.ReportUnknownFields();
    return true;
}

void ReadProps(DataReader& root, std::vector<ArenaData::Prop>& props) {
    const Json* list = root.Array("props");
    if (!list) return;
    // Skipped entries leave no gap, so a prop's index in the result can be lower than in the file.
    // The path keeps the file's index: the second entry is reported as "props[1]" even if the
    // first was left out.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "props[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            root.Error(path, "must be an object; it is left out");
            continue;
        }
        ArenaData::Prop prop;
        if (ReadProp(root.Nested((*list)[i], path), prop)) props.push_back(std::move(prop));
    }
}

// Section is deduced from both the target and the reader function, so pairing a section with the
// wrong reader does not compile. Without an object under that name the section keeps its defaults.
template <class Section>
void ReadSection(DataReader& root, const char* name, Section& section, void (*read)(DataReader, Section&)) {
    if (const Json* object = root.Object(name)) read(root.Nested(*object, name), section);
}
} // namespace

std::string ArenaData::AssetPath() {
    return DataReader::AssetPath(AssetFileName);
}

namespace {
// A type of its own, so the runtime can store the override apart from the arena loaded from the
// asset. The empty optional means that nothing has been chosen.
struct ArenaInUse {
    std::optional<ArenaData> data;
};
} // namespace

const ArenaData& ArenaData::Asset() {
    // Looked up on every call, so an override given after the asset was loaded still wins. Find is
    // used here rather than Get, and both a missing holder and an empty one fall through to the
    // asset.
    if (const ArenaInUse* chosen = engine::Runtime::Current().Find<ArenaInUse>(); chosen && chosen->data)
        return *chosen->data;
    return DataReader::LoadOncePerRuntime<ArenaData>(AssetFileName, &LoadFromFile);
}

void ArenaData::UseInCurrentRuntime(const ArenaData& data) {
    // Copies the data, so the caller's object need not live on. A second call assigns over the
    // stored arena, so references obtained from the first override then show the new values.
    engine::Runtime::Current().Get<ArenaInUse>().data = data;
}

ArenaData ArenaData::LoadFromFile(const std::string& path) {
    std::optional<std::string> text = DataReader::ReadFile(path, "arena", "the default arena");
    // An unreadable file yields the defaults, which include an empty prop list.
    return text ? FromJsonText(*text, path) : ArenaData{};
}

ArenaData ArenaData::FromJsonText(const std::string& text, const std::string& sourceName) {
    ArenaData data;
    std::optional<Json> root = DataReader::ParseObject(text, sourceName);
    // Text that does not parse to an object gives the complete default arena; callers get no
    // separate failure signal.
    if (!root) return data;
    DataReader r(*root, sourceName);
    ReadSection(r, "arena", data.arena, &ReadArena);
    ReadSection(r, "field", data.field, &ReadField);
    ReadSection(r, "character", data.character, &ReadCharacter);
    ReadSection(r, "disc", data.disc, &ReadDisc);
    ReadSection(r, "cameras", data.cameras, &ReadCameras);
    ReadProps(r, data.props);
    // Comes after the sections and props have been read, as in the section readers, so every known
    // name has been asked for by then.
    r.ReportUnknownFields();
    return data;
}

} // namespace discturf
