/*
 * Turns a match recording into one line of JSON and back, and hands its finger events out again
 * frame by frame. A frame's place in the list is its number, and each holds its hash and, if there
 * were any, its touches. The reading helpers throw FormatError on bad input; FromJsonText catches
 * it and returns the message through its error argument. It catches no other type, so helpers must
 * test a value's shape before converting it or translate the library's exceptions.
 */
#include "app/MatchRecorder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <sstream>

namespace discturf {

using nlohmann::json;

namespace {
// A malformed recording; Load turns it into its error text.
struct FormatError {
    std::string message;
};

const char* KindName(FingerEvent::Kind kind) {
    switch (kind) {
    case FingerEvent::Kind::Down:
        return "down";
    case FingerEvent::Kind::Move:
        return "move";
    case FingerEvent::Kind::Up:
        return "up";
    }
    // Reached only by a value outside the enum; KindOf would refuse this name on loading.
    return "?";
}

FingerEvent::Kind KindOf(const std::string& name) {
    if (name == "down") return FingerEvent::Kind::Down;
    if (name == "move") return FingerEvent::Kind::Move;
    if (name == "up") return FingerEvent::Kind::Up;
    throw FormatError{"unknown touch kind '" + name + "'"};
}

std::uint64_t HashOf(const json& j) {
    if (!j.is_string()) throw FormatError{"a frame's hash is not a text"};
    const std::string& text = j.get_ref<const std::string&>();
    std::uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Exactly 16 hex digits, as ToJsonText writes them: 255 is "00000000000000ff", and a bare "ff"
    // is refused. Comparing ptr with the end catches a text whose parsing stopped early, such as
    // one ending in "fg".
    if (ec != std::errc() || ptr != text.data() + text.size() || text.size() != 16)
        throw FormatError{"'" + text + "' is no frame hash"};
    return value;
}

json EventsToJson(const std::vector<FingerEvent>& events) {
    json out = json::array();
    for (const FingerEvent& e : events)
        out.push_back(json::array({KindName(e.kind), e.finger, e.x, e.y}));
    return out;
}

std::vector<FingerEvent> EventsFromJson(const json& j) {
    if (!j.is_array()) throw FormatError{"a frame's touches are not a list"};
    std::vector<FingerEvent> events;
    for (const json& e : j) {
        // The size is tested before the elements are indexed, and the types before get, whose
        // exceptions would pass FromJsonText by.
        if (!e.is_array() || e.size() != 4 || !e[0].is_string() || !e[1].is_number_integer() ||
            !e[2].is_number() || !e[3].is_number())
            throw FormatError{"a touch is not [kind, finger, x, y]"};
        events.push_back(
            {KindOf(e[0].get<std::string>()), e[1].get<int>(), e[2].get<float>(), e[3].get<float>()});
    }
    return events;
}

// Reports a missing field and a wrong type as FormatError, naming the field either way.
template <class T> T Field(const json& j, const char* name) {
    if (!j.contains(name)) throw FormatError{std::string("the field \"") + name + "\" is missing"};
    try {
        return j.at(name).get<T>();
    } catch (const json::exception&) {
        throw FormatError{std::string("the field \"") + name + "\" has the wrong type"};
    }
}

MatchOptions OptionsFromJson(const json& j) {
    MatchOptions o;
    o.seed = Field<std::uint64_t>(j, "seed");
    const auto mode = Field<std::string>(j, "mode");
    if (mode != "regular" && mode != "direct") throw FormatError{"unknown mode '" + mode + "'"};
    o.directMode = mode == "direct";
    o.level = Field<int>(j, "level");
    if (o.level < 1) throw FormatError{"the level is below 1"};
    // A missing or null difficulty stays empty, which is not the same as a stored 0.
    if (j.contains("difficulty") && !j["difficulty"].is_null()) o.difficulty = Field<float>(j, "difficulty");
    const auto human = Field<std::string>(j, "human");
    if (human != "bot" && human != "idle") throw FormatError{"unknown human driver '" + human + "'"};
    o.human = human == "bot" ? HumanDriver::Bot : HumanDriver::Idle;
    o.maxSeconds = Field<double>(j, "maxSeconds");
    if (!(o.maxSeconds > 0)) throw FormatError{"maxSeconds is not above 0"};
    o.tutorial = Field<bool>(j, "tutorial");
    // timing, configUrl and recordPath are not in the recording and keep their defaults.
    return o;
}
} // namespace

std::string MatchRecorder::ToJsonText(const MatchRecording& r) {
    const MatchOptions& o = r.options;
    json frames = json::array();
    for (const RecordedFrame& f : r.frames) {
        json frame = json::array({fmt::format("{:016x}", f.hash)});
        // A frame without touches is written as [hash] alone, which keeps quiet frames short.
        if (!f.events.empty()) frame.push_back(EventsToJson(f.events));
        frames.push_back(std::move(frame));
    }
    // The library makes an object of this list because every element is a pair that starts with a
    // text.
    json j = {{"format", Format},
              {"version", Version},
              {"seed", o.seed},
              {"mode", MatchOptions::ModeName(o.directMode)},
              {"level", o.level},
              {"difficulty", o.difficulty ? json(*o.difficulty) : json(nullptr)},
              {"human", o.human == HumanDriver::Bot ? "bot" : "idle"},
              {"maxSeconds", o.maxSeconds},
              {"tutorial", o.tutorial},
              {"result", r.result},
              {"frames", std::move(frames)}};
    return j.dump() + "\n";
}

std::optional<MatchRecording> MatchRecorder::FromJsonText(const std::string& text, std::string& error) {
    // With exceptions turned off, a syntax error gives a discarded value, tested next.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        // Format and version come first, so a foreign file is refused as such and not for some
        // missing field.
        if (Field<std::string>(j, "format") != Format) throw FormatError{"not a match recording"};
        if (Field<int>(j, "version") != Version) throw FormatError{"unknown recording version"};
        MatchRecording r;
        r.options = OptionsFromJson(j);
        r.result = Field<std::string>(j, "result");
        // A missing list becomes a null value, which the next line refuses. The reference keeps
        // the temporary alive to the end of the block.
        const json& frames = j.contains("frames") ? j["frames"] : json();
        if (!frames.is_array()) throw FormatError{"the field \"frames\" is not a list"};
        for (const json& f : frames) {
            if (!f.is_array() || f.empty() || f.size() > 2)
                throw FormatError{"a frame is not [hash] or [hash, touches]"};
            // The members are filled with events first and hash second, the reverse of their order
            // in the text.
            r.frames.push_back(
                {f.size() == 2 ? EventsFromJson(f[1]) : std::vector<FingerEvent>{}, HashOf(f[0])});
        }
        return r;
    } catch (const FormatError& e) {
        error = e.message;
        return std::nullopt;
    }
}

bool MatchRecorder::Save(const MatchRecording& recording, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToJsonText(recording);
    // Closing writes out what is still buffered, so a failure such as a full disk shows in the
    // test below. The old file's content is gone by then.
    out.close();
    if (!out) {
        error = "cannot write the recording '" + path + "'";
        return false;
    }
    return true;
}

std::optional<MatchRecording> MatchRecorder::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the recording '" + path + "'";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file leaves the text empty, and FromJsonText then reports that it is not a JSON
    // object.
    text << in.rdbuf();
    auto recording = FromJsonText(text.str(), error);
    if (!recording) error = "the recording '" + path + "' is malformed: " + error;
    return recording;
}

std::vector<FingerEvent> ReplayInput::Next(long frame) {
    // Past the last recorded frame there are no touches. The sign is tested first, as a negative
    // frame would turn into a huge index.
    if (frame < 0 || static_cast<std::size_t>(frame) >= recording.frames.size()) return {};
    return recording.frames[static_cast<std::size_t>(frame)].events;
}

} // namespace discturf
