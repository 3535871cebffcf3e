// Screen and popup layouts: the UI node trees of assets/layouts/<name>.json. A layout is one
// element object, the root, whose children nest:
//
//   { "name": "MainMenu", "anchors": [0, 0, 1, 1], "safeArea": { "top": 70, "bottom": 50 },
//     "fades": [ { "kind": "canvasGroup", "fadeTime": 0.2 },
//                { "kind": "pop", "elements": ["PlayButton"], "popTime": 0.25, "delayStep": 0.05 } ],
//     "children": [
//       { "name": "PlayButton", "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 120],
//         "size": [640, 180], "button": {}, "image": { "color": "#3DDC84", "sprite": "rounded",
//         "cornerRadius": 44 }, "children": [ { "name": "PlayText", "anchors": [0, 0, 1, 1],
//         "size": [0, 0], "text": { "text": "PLAY", "fontSize": 80, "color": "#FFFFFF" } } ] } ] }
//
// Element fields, all optional but "name": "active"; placement "anchor" [x, y] (both anchors) or
// "anchors" [minX, minY, maxX, maxY] or "anchorMin"/"anchorMax", "pivot", "size" (beyond the
// anchors' span), "position" (of the pivot from the anchors), "scale"; "image" { "color", "sprite",
// "fill" { "amount", "origin": "left"|"right" }, "cornerRadius", "softness", "raycastTarget" };
// "text" { "text" (inline icons as <sprite=N>), "fontSize", "align": "left"|"center"|"right",
// "valign": "top"|"middle"|"bottom", "color", "outlineWidth", "outlineColor", "wrap",
// "lineSpacing", "raycastTarget" }; "button" { "interactable", "pressedScale" }; "toggle"
// { "interactable", "isOn", "graphic": element name }; "canvasGroup" { "alpha", "interactable",
// "blocksRaycasts", "ignoreParentGroups" }; "safeArea" { "top", "bottom" } (kept clear on very
// tall screens); "fades", a list of { "kind": "background", "image": element name, "fadeTime" },
// { "kind": "canvasGroup", "fadeTime" } (the element's own canvas group) and { "kind": "pop",
// "elements": [element names], "popTime", "delayStep" }; "children". Colours are "#RRGGBB" or
// "#RRGGBBAA". A sprite is a picture of assets/sprites or a drawn shape: "rounded" (corners of
// "cornerRadius") or "round" (a disc, or a pill along the longer side); without one the image is a
// plain rectangle. Images and texts catch touches only on buttons and toggles unless
// "raycastTarget" says otherwise. Element names in fades and toggles are widget paths below the
// element that holds them (see UiPath).
//
// Bad input never stops the game: a missing or malformed file gives one error line naming the
// file and the element and the compiled-in copy of the shipped layout is used instead; a sprite
// that is neither a picture nor a shape gives one error line and draws the plain shape; an
// element named in a fade or a toggle that is not there gives one error line and is left out;
// unknown fields are reported as warnings and ignored.
#pragma once

#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace discturf {

struct UiLayoutImage {
    engine::Color color = engine::Color::White();
    std::string sprite;
    bool filled = false;
    float fillAmount = 1;
    engine::ui::FillOrigin fillOrigin = engine::ui::FillOrigin::Left;
    float cornerRadius = 0;
    float softness = 0;
    std::optional<bool> raycastTarget;
};

struct UiLayoutText {
    std::string text;
    float fontSize = 56;
    engine::ui::HorizontalAlignment align = engine::ui::HorizontalAlignment::Center;
    engine::ui::VerticalAlignment valign = engine::ui::VerticalAlignment::Middle;
    engine::Color color = engine::Color::White();
    float outlineWidth = 0;
    engine::Color outlineColor{0.106f, 0.141f, 0.251f, 0.85f};
    bool wrap = false;
    float lineSpacing = 1;
    std::optional<bool> raycastTarget;
};

struct UiLayoutSelectable {
    bool interactable = true;
    std::optional<float> pressedScale;
    bool isOn = false;   // toggles
    std::string graphic; // toggles: the element shown while on
};

struct UiLayoutCanvasGroup {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

struct UiLayoutSafeArea {
    float top = 70;
    float bottom = 50;
};

struct UiLayoutFade {
    enum class Kind { Background, CanvasGroup, Pop };
    Kind kind = Kind::CanvasGroup;
    float time = 0; // fadeTime or popTime
    float delayStep = 0.05f;
    std::string image;                 // background
    std::vector<std::string> elements; // pop
};

struct UiLayoutElement {
    std::string name;
    std::string path; // from the root, for messages
    bool active = true;
    engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    engine::Vector2 size{100, 100}, position;
    float scale = 1;
    std::optional<UiLayoutImage> image;
    std::optional<UiLayoutText> text;
    std::optional<UiLayoutSelectable> button;
    std::optional<UiLayoutSelectable> toggle;
    std::optional<UiLayoutCanvasGroup> canvasGroup;
    std::optional<UiLayoutSafeArea> safeArea;
    std::vector<UiLayoutFade> fades;
    std::vector<UiLayoutElement> children;
};

class UiLayout {
public:
    static constexpr const char* Folder = "layouts";

    /// The layouts the game ships, each in assets/layouts/<name>.json and compiled in.
    static const std::vector<std::string>& ShippedNames();
    static std::string AssetPath(const std::string& name);
    /// The compiled-in copy of a shipped layout; empty for other names.
    static std::string_view EmbeddedText(const std::string& name);

    /// The layout of a text; nothing, after one error line naming source and the element and
    /// saying that fallback is used, when it is not a usable layout.
    static std::optional<UiLayoutElement> Parse(const std::string& text, const std::string& source,
                                                const std::string& fallback);
    /// The layout of that name from its file, else from the compiled-in copy; an empty full-screen
    /// element of that name when neither is usable.
    static UiLayoutElement Load(const std::string& name);
    /// The same from the file at path.
    static UiLayoutElement LoadFile(const std::string& path, const std::string& name);

    /// Builds the element tree under parent (null: a root object) in the current scene and
    /// returns its root; source names the layout in log lines.
    static engine::GameObject* Build(const UiLayoutElement& layout, engine::GameObject* parent,
                                     const std::string& source);
    /// Load and Build.
    static engine::GameObject* BuildShipped(const std::string& name, engine::GameObject* parent);

    /// The sprite names drawn as shapes.
    static bool IsShape(const std::string& sprite);
    /// Whether assets/sprites holds a picture of that name.
    static bool IsPicture(const std::string& sprite);
};

} // namespace discturf
