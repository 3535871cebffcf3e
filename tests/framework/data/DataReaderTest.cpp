// The shared reader of data files: good values are read, a bad one keeps its default and is
// reported with the file, the field's full path, the rule and what was found.
#include "framework/data/DataReader.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VeskGames::DataReader;
using Json = DataReader::Json;

namespace {

// One field for each kind of value the reader knows. Each default obeys its own rule and differs
// from the value in the test of good fields, so a field that was not read is noticed.
struct Values {
    float f = 0.5f;
    double d = 2.0;
    int i = 3;
    int ranged = 5;
    std::vector<int> list{1, 2};
    bool b = false;
    std::string text = "x";
    std::string key = "k";
    engine::Vector3 p{1, 2, 3};
    engine::Color c{0.1f, 0.2f, 0.3f, 1.0f};
    int mode = 0; // "off" 0, "on" 1

    // Compares every member exactly, which also holds for the floats, since a refused value must
    // leave the default untouched.
    bool operator==(const Values&) const = default;
};

// The value already in v is the default: the reader replaces it only when the field is present and
// good.
void ReadAll(DataReader r, Values& v) {
    // The function decides whether a number is accepted, and the text after it states the same
    // rule for the error message. The two must be kept in step.
    r.Float(
        "f", v.f, [](float x) { return x > 0.0f; }, "a number above 0");
    r.Double(
        "d", v.d, [](double x) { return x >= 1.0; }, "a number of at least 1");
    r.Int("i", v.i, 0);
    // Both bounds are allowed values: 9 is read and 10 is refused.
    r.Int("ranged", v.ranged, 1, 9);
    r.IntList("list", v.list, 0);
    r.Bool("b", v.b);
    r.Text("text", v.text);
    // With false, a text that is empty or holds only spaces is refused; the field above accepts an
    // empty one.
    r.Text("key", v.key, false);
    r.Point("p", v.p);
    r.Colour("c", v.c);
    // An empty result refuses the value. Comparing JSON of another type with a string is simply
    // false, so a number is refused without an exception.
    auto mode = [](const Json& j) -> std::optional<int> {
        if (j == "off") return 0;
        if (j == "on") return 1;
        return std::nullopt;
    };
    // The last argument is the default as it appears in the message, since the reader cannot know
    // how a converted value is written in the file.
    r.Field("mode", v.mode, mode, "\"on\" or \"off\"", v.mode ? "\"on\"" : "\"off\"");
    // Must come last: a field counts as unknown if none of the calls before asked for it.
    r.ReportUnknownFields();
}

/// Reads the object under "section" of text, as the files' sections are read.
Values ReadSection(const std::string& text) {
    Values v;
    std::optional<Json> root = DataReader::ParseObject(text, "data.json");
    EXPECT_TRUE(root.has_value()) << text;
    // The failed check above does not stop the test, so the defaults are returned instead of
    // reading an empty optional.
    if (!root) return v;
    DataReader file(*root, "data.json");
    // Object returns null when the field is missing or is no object, and v then keeps its
    // defaults. Nested puts "section." in front of each field name in later messages.
    if (const Json* section = file.Object("section")) ReadAll(file.Nested(*section, "section"), v);
    return v;
}

class DataReaderTest : public ::testing::Test {
protected:
    engine::RuntimeScope rt;
    engine::LogCapture log;
};

TEST_F(DataReaderTest, ReadsEveryKindOfFieldWithoutComplaint) {
    // Includes edge values that must pass: ranged at its upper bound 9, a list item of 0, an empty
    // text and a colour of three numbers.
    const Values v = ReadSection(R"({"section": {"f": 1.5, "d": 3, "i": 7, "ranged": 9, "list": [4, 0],
        "b": true, "text": "", "key": "id", "p": [4, 5.5, -6], "c": [1, 0, 0], "mode": "on"}})");
    EXPECT_EQ(v.f, 1.5f);
    EXPECT_EQ(v.d, 3.0);
    EXPECT_EQ(v.i, 7);
    EXPECT_EQ(v.ranged, 9);
    EXPECT_EQ(v.list, (std::vector<int>{4, 0}));
    EXPECT_TRUE(v.b);
    EXPECT_EQ(v.text, "");
    EXPECT_EQ(v.key, "id");
    EXPECT_EQ(v.p, engine::Vector3(4, 5.5f, -6));
    EXPECT_EQ(v.c, engine::Color(1, 0, 0, 1)) << "a missing alpha is 1";
    EXPECT_EQ(v.mode, 1);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(DataReaderTest, BadValueKeepsItsDefaultAndIsReportedWithPathRuleAndFinding) {
    struct Case {
        const char* field;
        const char* value;
        const char* rule;
    };
    // Each case breaks one rule. For i, 1.5 is not whole, -1 is below the minimum and 3000000000
    // exceeds the largest 32-bit int, 2147483647. A single bad item refuses the whole list, point
    // or colour.
    const Case cases[] = {
        {"f", "0", "a number above 0"},
        {"f", "1e39", "a number above 0"}, // beyond a float
        {"f", "\"1\"", "a number above 0"},
        {"d", "0.5", "a number of at least 1"},
        {"i", "1.5", "a whole number of at least 0"},
        {"i", "-1", "a whole number of at least 0"},
        {"i", "3000000000", "a whole number of at least 0"},
        {"ranged", "10", "a whole number from 1 to 9"},
        {"list", "[]", "a non-empty list of whole numbers of at least 0"},
        {"list", "[1, -1]", "a non-empty list of whole numbers of at least 0"},
        {"list", "3", "a non-empty list of whole numbers of at least 0"},
        {"b", "1", "true or false"},
        {"text", "3", "a text"},
        {"key", "\" \"", "a text that is not blank"},
        {"p", "[1, 2]", "a point [x, y, z] of three numbers"},
        {"p", "[1, 2, null]", "a point [x, y, z] of three numbers"},
        {"c", "[1, 0, 0, 2]", "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1"},
        {"c", "[1, 0]", "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1"},
        {"mode", "\"maybe\"", "\"on\" or \"off\""},
    };
    for (const Case& c : cases) {
        // The first case builds {"section": {"f": 0}}. The other ten fields are missing, which
        // only adds warnings and leaves their defaults.
        const std::string text = std::string(R"({"section": {")") + c.field + "\": " + c.value + "}}";
        SCOPED_TRACE(text);
        // Fields recur in the table, so a message from an earlier case must not satisfy the check
        // of a later one.
        log.Clear();
        EXPECT_EQ(ReadSection(text), Values{});
        // The message shows the value as the JSON library prints it, without the spaces: [1, 2]
        // becomes [1,2]. Parsing and dumping gives the same form here.
        const std::string found = Json::parse(c.value).dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("data.json: field \"section.") +
                                                             c.field + "\" must be " + c.rule + ", found " +
                                                             found + "; using the default "));
    }
}

TEST_F(DataReaderTest, MissingAndUnknownFieldsAreWarnedAboutWithTheirPath) {
    // The misspelt name leads to two warnings: "ranged" is missing and "rangd" is unknown.
    const Values v = ReadSection(R"({"section": {"i": 4, "rangd": 2}, "extra": true})");
    EXPECT_EQ(v.i, 4);
    EXPECT_EQ(v.ranged, 5);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "data.json: field \"section.ranged\" is missing; using the default 5"));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning, "data.json: unknown field \"section.rangd\" is ignored"));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, ""));

    // The two types are swapped, so each field is present but of the wrong kind. That is an error,
    // while an absent field is only a warning; all three calls return null.
    Json root = Json::parse(R"({"section": [], "list": {}})");
    DataReader file(root, "data.json");
    EXPECT_EQ(file.Object("section"), nullptr);
    EXPECT_EQ(file.Array("list"), nullptr);
    EXPECT_EQ(file.Array("absent"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "data.json: field \"section\" must be an object"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "data.json: field \"list\" must be a list"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "data.json: field \"absent\" is missing"));

    // The path is used as given and may hold list indices; the field name is added to it after a
    // dot.
    DataReader item = file.Nested(root["section"], "palettes[2].PlayerColors[1]");
    item.Error("WallColor", "is wrong");
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "data.json: field \"palettes[2].PlayerColors[1].WallColor\" is wrong"));
}

TEST_F(DataReaderTest, UnreadableOrMalformedFilesNameTheFileAndWhatIsUsedInstead) {
    EXPECT_FALSE(DataReader::ReadFile("/nonexistent/tuning.json", "tuning", "the built-in tuning"));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error,
                     "/nonexistent/tuning.json: the tuning file cannot be read; using the built-in tuning"));

    // The text breaks off after a comma. The two checks below match the parts around the parser's
    // own explanation, whose wording is left open.
    EXPECT_FALSE(DataReader::ParseObject("{\"a\": 1,", "t.json", "the built-in tuning"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "t.json: not valid JSON ("));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "); using the built-in tuning"));
    // All four are valid JSON, but none is an object. Without a third argument the message says
    // "the defaults".
    for (const char* text : {"[1]", "3", "\"text\"", "null"}) {
        log.Clear();
        EXPECT_FALSE(DataReader::ParseObject(text, "t.json")) << text;
        EXPECT_TRUE(
            log.Contains(engine::LogType::Error, "t.json: expected an object at the top; using the defaults"))
            << text;
    }
}

// Kept outside the function because the loader is passed as a plain function pointer, which cannot
// capture a local counter.
int loads = 0;
// Returns the length of the path, so the test can tell that the loader was given the full asset
// path and not the bare name.
int CountedLoad(const std::string& path) {
    ++loads;
    return static_cast<int>(path.size());
}
// Empty types used only as template arguments, to keep the assets of different owners apart.
struct FirstAsset {};
struct SecondAsset {};

TEST_F(DataReaderTest, AnAssetIsLoadedOncePerRuntime) {
    // The counter is shared by the whole program, so it is reset in case the test runs more than
    // once.
    loads = 0;
    const int& first = DataReader::LoadOncePerRuntime<FirstAsset>("a.json", &CountedLoad);
    // Comparing addresses shows that the second call returns the very same object, not an equal
    // copy.
    EXPECT_EQ(&DataReader::LoadOncePerRuntime<FirstAsset>("a.json", &CountedLoad), &first);
    EXPECT_EQ(first, static_cast<int>(DataReader::AssetPath("a.json").size()));
    EXPECT_EQ(loads, 1);
    DataReader::LoadOncePerRuntime<SecondAsset>("bb.json", &CountedLoad);
    EXPECT_EQ(loads, 2) << "each owner has its own asset";
    {
        // While this inner scope lasts, its runtime is the current one and has no assets loaded
        // yet.
        engine::RuntimeScope next;
        DataReader::LoadOncePerRuntime<FirstAsset>("a.json", &CountedLoad);
        EXPECT_EQ(loads, 3) << "a new runtime loads again";
    }
    EXPECT_EQ(DataReader::AssetPath("a.json"), std::string(DISCTURF_SOURCE_DIR) + "/assets/a.json")
        << "a program in the build tree finds the repository's assets";
}

} // namespace
