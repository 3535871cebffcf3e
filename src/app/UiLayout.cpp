/*
 * Turns a JSON layout into a tree of UI nodes in two stages. LayoutParser reads the JSON into
 * UiLayoutElement values and throws a LayoutError at the first field that breaks its rule; Build
 * then creates the nodes and, in a second pass, joins those that refer to each other by name.
 * LoadFile tries the file, then the built-in copy, then an empty screen, so a broken layout still
 * gives something to build. A bad field rejects the whole layout, while an unknown field, sprite
 * or reference is logged and the rest is used.
 */
#include "app/UiLayout.h"

#include "app/UiEmbeddedLayouts.h"
#include "app/UiPath.h"
#include "engine/AssetFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/data/DataReader.h"
#include "ui/IPhoneXUIHandler.h"
#include "ui/fade/UIFadeBackground.h"
#include "ui/fade/UIFadeCanvasGroupFade.h"
#include "ui/fade/UIFadeElementPop.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

namespace discturf {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Json = nlohmann::json;
namespace fade = VeskGames::UIFadeComponents;

namespace {

// Sprite names that mean a drawn shape. They are tested before the pictures, so a picture file
// with one of these names is not used.
constexpr const char* RoundedShape = "rounded";
constexpr const char* RoundShape = "round";
// The radius a "rounded" shape gets when its layout gives none, or gives 0.
constexpr float DefaultCornerRadius = 32;
// Meant to exceed half the side of an ordinary widget, so that the renderer's clamp sets the
// radius actually drawn.
constexpr float RoundRadius = 1e4f;

/// A field that breaks its rule: the layout cannot be used as written.
struct LayoutError {
    // The element's path, or its place, such as "MainMenu/children[2]", while its name has not
    // been read yet.
    std::string element;
    // Follows the element in the log line, so it is worded to continue a sentence, as in "must be
    // an object, found 3".
    std::string what;
};

/// Reads the fields of one JSON object of an element; remembers which were asked for, so the
/// others can be reported as unknown.
class Fields {
public:
    // The prefix is put straight before a field's name in messages, so it brings its own dot, as
    // in "image.".
    Fields(const Json& object, std::string element, std::string prefix = "")
        : object_(object), element_(std::move(element)), prefix_(std::move(prefix)) {}

    // Marks the name as known even when the field is missing. A field written as null is found,
    // not missing, so Bool and Text reject it instead of using their fallback.
    const Json* Get(const char* name) {
        asked_.insert(name);
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }

    // Being noreturn lets callers go on as if the value were good, and lets Choice end without a
    // return. An amount of 2 in an image's fill gives: field "image.fill.amount" must be a number
    // from 0 to 1, found 2.
    [[noreturn]] void Fail(const char* name, const std::string& rule, const Json& found) const {
        throw LayoutError{
            element_, fmt::format("field \"{}{}\" must be {}, found {}", prefix_, name, rule, found.dump())};
    }

    // Strict about the type: 1 or "true" is an error, not a true.
    bool Bool(const char* name, bool fallback) {
        const Json* v = Get(name);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(name, "true or false", *v);
        return v->get<bool>();
    }

    // Both limits are allowed values. The fallback is returned without being checked against them.
    float Number(const char* name, float fallback, float minimum = -1e6f, float maximum = 1e6f) {
        const Json* v = Get(name);
        if (!v) return fallback;
        const std::optional<float> f = VeskGames::DataReader::AsFloat(*v);
        if (!f || *f < minimum || *f > maximum)
            Fail(name, fmt::format("a number from {} to {}", minimum, maximum), *v);
        return *f;
    }

    std::string Text(const char* name, const std::string& fallback) {
        const Json* v = Get(name);
        if (!v) return fallback;
        if (!v->is_string()) Fail(name, "a text", *v);
        return v->get<std::string>();
    }

    // Missing and malformed are kept apart: a missing field gives an empty optional, so the caller
    // can keep its earlier value, while a wrong count or a non-number throws.
    std::optional<Vector2> Pair(const char* name) {
        const Json* v = Get(name);
        if (!v) return std::nullopt;
        const std::optional<std::vector<float>> n = Numbers(*v, 2);
        if (!n) Fail(name, "[x, y] of two numbers", *v);
        return Vector2{(*n)[0], (*n)[1]};
    }

    std::optional<std::vector<float>> Quad(const char* name) {
        const Json* v = Get(name);
        if (!v) return std::nullopt;
        std::optional<std::vector<float>> n = Numbers(*v, 4);
        if (!n) Fail(name, "[minX, minY, maxX, maxY] of four numbers", *v);
        return n;
    }

    Color Colour(const char* name, Color fallback) {
        const Json* v = Get(name);
        if (!v) return fallback;
        // A value that is not a string takes the same path as a badly written colour, so both get
        // one message.
        const std::optional<Color> c = v->is_string() ? ParseHexColour(v->get<std::string>()) : std::nullopt;
        if (!c) Fail(name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", *v);
        return *c;
    }

    // The words must match exactly, including case. The rule for the message is put together from
    // the same list, so a new choice shows up in it without further work: "left" or "right".
    template <class T>
    T Choice(const char* name, T fallback, std::initializer_list<std::pair<const char*, T>> choices) {
        const Json* v = Get(name);
        if (!v) return fallback;
        if (v->is_string())
            for (const auto& [word, value] : choices)
                if (v->get<std::string>() == word) return value;
        std::string rule;
        for (const auto& [word, value] : choices)
            rule += (rule.empty() ? "\"" : " or \"") + std::string(word) + "\"";
        Fail(name, rule, *v);
    }

    /// The nested object of that name, or null when missing.
    const Json* Object(const char* name) {
        const Json* v = Get(name);
        if (v && !v->is_object()) Fail(name, "an object", *v);
        return v;
    }

    // Only the list itself is checked; callers check the items.
    const Json* List(const char* name) {
        const Json* v = Get(name);
        if (v && !v->is_array()) Fail(name, "a list", *v);
        return v;
    }

    // The nested object gets its own record of asked fields, so it must be handed to Later
    // separately. Prefixes add up: the fill of an image reports its fields as "image.fill.".
    Fields Nested(const Json& object, const char* name) const {
        return Fields(object, element_, prefix_ + name + ".");
    }

    // Looks at the keys of this object only; nested objects are covered by their own Fields.
    void WarnUnknown(const std::string& source) const {
        for (const auto& [key, value] : object_.items())
            if (!asked_.contains(key))
                engine::Log::Warning(fmt::format("{}: element \"{}\": unknown field \"{}{}\" is ignored",
                                                 source, element_, prefix_, key));
    }

    // "#FF8000" gives red 1, green 128 / 255 or about 0.5, blue 0 and alpha 1. The length test
    // comes first and guarantees that each digit read has its partner.
    static std::optional<Color> ParseHexColour(const std::string& text) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        // Alpha starts at 1, so a colour of six digits is opaque; eight digits overwrite it.
        float channels[4] = {0, 0, 0, 1};
        // i steps over pairs of digits at 1, 3, 5 and, with alpha, 7, while c counts the channels
        // from 0.
        for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
            const auto hex = [](char ch) -> int {
                if (ch >= '0' && ch <= '9') return ch - '0';
                // The cast is needed because tolower is undefined for negative values, which a
                // char outside ASCII can have.
                const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
            };
            const int hi = hex(text[i]), lo = hex(text[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }

private:
    static std::optional<std::vector<float>> Numbers(const Json& v, std::size_t count) {
        // The count must be exact, so a third number in a pair is an error and not ignored.
        if (!v.is_array() || v.size() != count) return std::nullopt;
        std::vector<float> out;
        for (const Json& item : v) {
            const std::optional<float> f = VeskGames::DataReader::AsFloat(item);
            if (!f) return std::nullopt;
            out.push_back(*f);
        }
        return out;
    }

    // A reference, not a copy: the parsed JSON must outlive this object and the copies that
    // LayoutParser keeps for its warnings.
    const Json& object_;
    std::string element_;
    std::string prefix_;
    // Names asked for so far. Copies take it as it stands, which is why Later comes after the last
    // read.
    std::set<std::string> asked_;
};

/// Reads a layout's elements; unknown fields are collected as warnings and written only when the
/// whole layout is usable.
class LayoutParser {
public:
    explicit LayoutParser(std::string source) : source_(std::move(source)) {}

    // Reads one element and, by recursion, its children. The name is checked by hand before Fields
    // is made, because the path used in later messages is built from it.
    UiLayoutElement Element(const Json& object, const std::string& parentPath, std::size_t index) {
        const std::string where =
            parentPath.empty() ? "the root" : fmt::format("{}/children[{}]", parentPath, index);
        if (!object.is_object())
            throw LayoutError{where, fmt::format("must be an object, found {}", object.dump())};
        UiLayoutElement e;
        const auto name = object.find("name");
        // A slash is refused because paths use it to separate names.
        if (name == object.end() || !name->is_string() || name->get<std::string>().empty() ||
            name->get<std::string>().find('/') != std::string::npos)
            throw LayoutError{where, "needs a \"name\": a text without '/'"};
        e.name = name->get<std::string>();
        e.path = parentPath.empty() ? e.name : parentPath + "/" + e.name;
        Fields named(object, e.path);
        // Asked for only to mark it as known; otherwise each element would get a warning about its
        // own name.
        named.Get("name");
        ReadPlacement(named, e);
        if (const Json* image = named.Object("image")) e.image = Image(named.Nested(*image, "image"));
        if (const Json* text = named.Object("text")) e.text = Text(named.Nested(*text, "text"));
        if (const Json* button = named.Object("button"))
            e.button = Selectable(named.Nested(*button, "button"), false);
        if (const Json* toggle = named.Object("toggle"))
            e.toggle = Selectable(named.Nested(*toggle, "toggle"), true);
        if (const Json* group = named.Object("canvasGroup"))
            e.canvasGroup = CanvasGroup(named.Nested(*group, "canvasGroup"));
        if (const Json* safe = named.Object("safeArea")) {
            Fields s = named.Nested(*safe, "safeArea");
            // The defaults apply to an empty "safeArea" object. Without the object the optional
            // stays empty and BuildElement adds no handler.
            e.safeArea = UiLayoutSafeArea{s.Number("top", 70, 0, 1000), s.Number("bottom", 50, 0, 1000)};
            Later(s);
        }
        if (const Json* fades = named.List("fades"))
            for (std::size_t i = 0; i < fades->size(); ++i)
                e.fades.push_back(Fade((*fades)[i], e.path, i));
        if (const Json* children = named.List("children"))
            for (std::size_t i = 0; i < children->size(); ++i)
                e.children.push_back(Element((*children)[i], e.path, i));
        // Comes after the children, so their warnings are listed before those of their parent.
        Later(named);
        return e;
    }

    // Parse calls this only once the root element has been read in full, so a rejected layout logs
    // its error without a list of warnings.
    void WarnUnknownFields() const {
        for (const Fields& f : checked_)
            f.WarnUnknown(source_);
    }

private:
    // Later fields override earlier ones: "anchor" sets both corners, "anchors" replaces them, and
    // "anchorMin" and "anchorMax" replace one corner each. An anchor of [0.5, 0.5] with an
    // anchorMax of [1, 0.5] stretches from the middle to the right edge.
    static void ReadPlacement(Fields& f, UiLayoutElement& e) {
        e.active = f.Bool("active", true);
        if (std::optional<Vector2> anchor = f.Pair("anchor")) e.anchorMin = e.anchorMax = *anchor;
        if (std::optional<std::vector<float>> anchors = f.Quad("anchors")) {
            e.anchorMin = {(*anchors)[0], (*anchors)[1]};
            e.anchorMax = {(*anchors)[2], (*anchors)[3]};
        }
        e.anchorMin = f.Pair("anchorMin").value_or(e.anchorMin);
        e.anchorMax = f.Pair("anchorMax").value_or(e.anchorMax);
        e.pivot = f.Pair("pivot").value_or(e.pivot);
        e.size = f.Pair("size").value_or(e.size);
        e.position = f.Pair("position").value_or(e.position);
        e.scale = f.Number("scale", 1, 0, 100);
    }

    UiLayoutImage Image(Fields f) {
        UiLayoutImage image;
        image.color = f.Colour("color", image.color);
        image.sprite = f.Text("sprite", "");
        if (const Json* fill = f.Object("fill")) {
            Fields fl = f.Nested(*fill, "fill");
            // The presence of "fill" is what makes the image filled; an empty object means an
            // amount of 1 from the left.
            image.filled = true;
            image.fillAmount = fl.Number("amount", 1, 0, 1);
            image.fillOrigin =
                fl.Choice("origin", engine::ui::FillOrigin::Left,
                          {{"left", engine::ui::FillOrigin::Left}, {"right", engine::ui::FillOrigin::Right}});
            Later(fl);
        }
        // 0 also stands for "not given": AddImage then picks the radius of a "rounded" shape
        // itself.
        image.cornerRadius = f.Number("cornerRadius", 0, 0, 10000);
        image.softness = f.Number("softness", 0, 0, 10000);
        // Left unset unless written, so that AddImage can tell "not given" from false and choose
        // by whether the element is a control. The fallback in this call is not reached.
        if (f.Get("raycastTarget")) image.raycastTarget = f.Bool("raycastTarget", false);
        Later(f);
        return image;
    }

    UiLayoutText Text(Fields f) {
        using engine::ui::HorizontalAlignment;
        using engine::ui::VerticalAlignment;
        UiLayoutText t;
        t.text = f.Text("text", "");
        // The current value of the struct is passed as the fallback, so the defaults of
        // UiLayoutText hold for what the layout leaves out.
        t.fontSize = f.Number("fontSize", t.fontSize, 1, 1000);
        t.align = f.Choice("align", t.align,
                           {{"left", HorizontalAlignment::Left},
                            {"center", HorizontalAlignment::Center},
                            {"right", HorizontalAlignment::Right}});
        t.valign = f.Choice("valign", t.valign,
                            {{"top", VerticalAlignment::Top},
                             {"middle", VerticalAlignment::Middle},
                             {"bottom", VerticalAlignment::Bottom}});
        t.color = f.Colour("color", t.color);
        t.outlineWidth = f.Number("outlineWidth", 0, 0, 100);
        t.outlineColor = f.Colour("outlineColor", t.outlineColor);
        t.wrap = f.Bool("wrap", t.wrap);
        t.lineSpacing = f.Number("lineSpacing", 1, 0.1f, 10);
        // Unset has the same meaning as for an image; AddText decides.
        if (f.Get("raycastTarget")) t.raycastTarget = f.Bool("raycastTarget", false);
        Later(f);
        return t;
    }

    // Shared by buttons and toggles. "isOn" and "graphic" are asked for only on a toggle, so on a
    // button they are reported as unknown.
    UiLayoutSelectable Selectable(Fields f, bool toggle) {
        UiLayoutSelectable s;
        s.interactable = f.Bool("interactable", true);
        // Left unset when missing, so that the component keeps its own pressed scale instead of
        // being forced to 1.
        if (f.Get("pressedScale")) s.pressedScale = f.Number("pressedScale", 1, 0.1f, 2);
        if (toggle) {
            s.isOn = f.Bool("isOn", false);
            s.graphic = f.Text("graphic", "");
        }
        Later(f);
        return s;
    }

    // An empty object still creates a group, with full alpha, taking input and subject to the
    // groups above it.
    UiLayoutCanvasGroup CanvasGroup(Fields f) {
        UiLayoutCanvasGroup g;
        g.alpha = f.Number("alpha", 1, 0, 1);
        g.interactable = f.Bool("interactable", true);
        g.blocksRaycasts = f.Bool("blocksRaycasts", true);
        g.ignoreParentGroups = f.Bool("ignoreParentGroups", false);
        Later(f);
        return g;
    }

    UiLayoutFade Fade(const Json& object, const std::string& path, std::size_t index) {
        // Names the place for errors about the fade as a whole; errors about a single field go
        // through Fields, which builds its own prefix.
        const std::string where = fmt::format("{}: fades[{}]", path, index);
        if (!object.is_object())
            throw LayoutError{where, fmt::format("must be an object, found {}", object.dump())};
        Fields f(object, path, fmt::format("fades[{}].", index));
        UiLayoutFade fadeItem;
        // Choice would quietly use its fallback for a missing field, so the required kind is
        // tested here first.
        if (!f.Get("kind"))
            throw LayoutError{where, "needs a \"kind\": \"background\", \"canvasGroup\" or \"pop\""};
        fadeItem.kind = f.Choice("kind", UiLayoutFade::Kind::CanvasGroup,
                                 {{"background", UiLayoutFade::Kind::Background},
                                  {"canvasGroup", UiLayoutFade::Kind::CanvasGroup},
                                  {"pop", UiLayoutFade::Kind::Pop}});
        // Each kind asks only for its own fields, so a "popTime" on a background fade is reported
        // as unknown.
        switch (fadeItem.kind) {
        case UiLayoutFade::Kind::Background:
            fadeItem.time = f.Number("fadeTime", 0.5f, 0, 60);
            fadeItem.image = f.Text("image", "");
            // A missing or empty image name rejects the layout, while a name that matches no
            // element is found out only in AddFades, where it is logged and that fade is dropped.
            if (fadeItem.image.empty())
                throw LayoutError{where, "a background fade needs the \"image\" it fades"};
            break;
        case UiLayoutFade::Kind::CanvasGroup:
            fadeItem.time = f.Number("fadeTime", 0.1f, 0, 60);
            break;
        case UiLayoutFade::Kind::Pop:
            fadeItem.time = f.Number("popTime", 0.1f, 0, 60);
            fadeItem.delayStep = f.Number("delayStep", 0.05f, 0, 60);
            if (const Json* elements = f.List("elements"))
                for (const Json& name : *elements) {
                    // One item that is not a text rejects the whole layout; the message shows the
                    // full list.
                    if (!name.is_string()) f.Fail("elements", "a list of element names", *elements);
                    fadeItem.elements.push_back(name.get<std::string>());
                }
            break;
        }
        Later(f);
        return fadeItem;
    }

    // Stores a copy, so it must come after the last field has been read: a field asked for
    // afterwards would be missing from the copy and be reported as unknown.
    void Later(const Fields& f) { checked_.push_back(f); }

    std::string source_;
    std::vector<Fields> checked_;
};

// ---- Building the nodes ----

struct BuildContext {
    // A reference to the caller's string, which has to live until the build is done. It is used in
    // log messages only.
    const std::string& source;
    GameObject* root = nullptr;
};

void ReportMissing(const BuildContext& ctx, const std::string& holder, const std::string& what,
                   const std::string& name) {
    // Logs and nothing more; the callers carry on without the missing element.
    engine::Log::Error(fmt::format("{}: element \"{}\": {} \"{}\" is not an element below it; it is left out",
                                   ctx.source, holder, what, name));
}

// The path may have several names separated by slashes. When several elements match, the first one
// is taken, so duplicate names in a layout make the order matter.
GameObject* FindBelow(GameObject& holder, const std::string& path) {
    const std::vector<GameObject*> found = UiPath::FindBelow(holder, UiPath::Split(path));
    return found.empty() ? nullptr : found.front();
}

/// The sprite the image draws: a picture, or the shape standing in for it.
std::string CheckedSprite(const UiLayoutImage& image, const UiLayoutElement& e, const BuildContext& ctx) {
    // An empty name is valid and means no picture. The disk is asked last, only for names that are
    // not shapes.
    if (image.sprite.empty() || UiLayout::IsShape(image.sprite) || UiLayout::IsPicture(image.sprite))
        return image.sprite;
    engine::Log::Error(fmt::format("{}: element \"{}\": sprite \"{}\" is neither a picture in {} nor a shape "
                                   "(\"{}\", \"{}\"); drawing the plain shape",
                                   ctx.source, e.path, image.sprite, engine::AssetFolder::Path("sprites"),
                                   RoundedShape, RoundShape));
    return RoundedShape;
}

// Copies the layout's values, then settles the shape. "rounded" with a radius of 12 keeps 12 and
// with 0 gets 32, while "round" overrides whatever was written.
void AddImage(GameObject& go, const UiLayoutElement& e, const BuildContext& ctx, bool control) {
    const UiLayoutImage& layout = *e.image;
    auto* image = go.AddComponent<engine::ui::Image>();
    image->color = layout.color;
    image->sprite = CheckedSprite(layout, e, ctx);
    image->type = layout.filled ? engine::ui::ImageType::Filled : engine::ui::ImageType::Simple;
    image->fillAmount = layout.fillAmount;
    image->fillOrigin = layout.fillOrigin;
    image->cornerRadius = layout.cornerRadius;
    // Shapes are drawn, not pictures: a rounded rectangle, or one rounded as far as its size allows
    // (the renderer clamps a radius to half the shorter side), so a disc or a pill.
    if (image->sprite == RoundShape)
        image->cornerRadius = RoundRadius;
    else if (image->sprite == RoundedShape && image->cornerRadius <= 0)
        image->cornerRadius = DefaultCornerRadius;
    // Cleared only after the radius has been chosen from it, so that the shape's name does not
    // stay behind as the name of a picture.
    if (UiLayout::IsShape(image->sprite)) image->sprite.clear();
    image->softness = layout.softness;
    // Without a word from the layout, a graphic takes touches only when its own element is a
    // button or toggle, so plain decoration does not block what lies under it.
    image->raycastTarget = layout.raycastTarget.value_or(control);
}

void AddText(GameObject& go, const UiLayoutText& layout, bool control) {
    auto* text = go.AddComponent<engine::ui::Text>();
    text->text = layout.text;
    text->fontSize = layout.fontSize;
    text->horizontal = layout.align;
    text->vertical = layout.valign;
    text->color = layout.color;
    text->outlineWidth = layout.outlineWidth;
    text->outlineColor = layout.outlineColor;
    text->wordWrap = layout.wrap;
    text->lineSpacing = layout.lineSpacing;
    // The flag concerns this element alone: a label that is a child of a button gets false by
    // default and leaves the touch to the button's own graphic.
    text->raycastTarget = layout.raycastTarget.value_or(control);
}

void ApplySelectable(engine::ui::Selectable& s, const UiLayoutSelectable& layout) {
    s.interactable = layout.interactable;
    if (layout.pressedScale) s.pressedScale = *layout.pressedScale;
}

// First pass: creates the node, its components and then its children, in the layout's order.
// Connect relies on that order. Names that refer to other elements are not looked up here, since
// those elements may not exist yet.
GameObject* BuildElement(const UiLayoutElement& e, GameObject* parent, BuildContext& ctx) {
    GameObject* go = engine::ui::CreateNode(e.name, parent);
    if (!ctx.root) ctx.root = go;
    engine::ui::RectTransform& rt = engine::ui::RectOf(*go);
    rt.SetAnchors(e.anchorMin, e.anchorMax);
    rt.SetPivot(e.pivot);
    rt.SetSizeDelta(e.size);
    rt.SetAnchoredPosition(e.position);
    // Depth keeps a scale of 1, as the layout's scale is meant for the plane of the screen.
    if (e.scale != 1) go->transform().SetLocalScale({e.scale, e.scale, 1});
    const bool control = e.button || e.toggle;
    if (e.canvasGroup) {
        auto* group = go->AddComponent<engine::ui::CanvasGroup>();
        group->alpha = e.canvasGroup->alpha;
        group->interactable = e.canvasGroup->interactable;
        group->blocksRaycasts = e.canvasGroup->blocksRaycasts;
        group->ignoreParentGroups = e.canvasGroup->ignoreParentGroups;
    }
    if (e.image) AddImage(*go, e, ctx, control);
    if (e.text) AddText(*go, *e.text, control);
    if (e.button) ApplySelectable(*go->AddComponent<engine::ui::Button>(), *e.button);
    if (e.toggle) {
        auto* toggle = go->AddComponent<engine::ui::Toggle>();
        ApplySelectable(*toggle, *e.toggle);
        // Sets the starting state without notifying listeners, since nobody has switched the
        // toggle.
        toggle->SetIsOnWithoutNotify(e.toggle->isOn);
    }
    if (e.safeArea) {
        auto* safe = go->AddComponent<IPhoneXUIHandler>();
        safe->topOffset = e.safeArea->top;
        safe->bottomOffset = e.safeArea->bottom;
    }
    // An inactive element is built in full as well; Connect switches it off afterwards.
    for (const UiLayoutElement& child : e.children)
        BuildElement(child, go, ctx);
    return go;
}

// Looks names up below the node that holds the fades, not in the whole layout, so a fade cannot
// refer to a sibling or a parent.
void AddFades(GameObject& go, const UiLayoutElement& e, const BuildContext& ctx) {
    for (const UiLayoutFade& f : e.fades) {
        switch (f.kind) {
        case UiLayoutFade::Kind::Background: {
            GameObject* target = FindBelow(go, f.image);
            // The element must exist and also carry an Image. Either lack gives the same message,
            // and no fade component is added.
            engine::ui::Image* image = target ? target->GetComponent<engine::ui::Image>() : nullptr;
            if (!image) {
                ReportMissing(ctx, e.path, "the background fade's image", f.image);
                // Leaves the switch, not the loop, so the remaining fades of this element are
                // still added.
                break;
            }
            auto* background = go.AddComponent<fade::UIFadeBackground>();
            background->fadeTime = f.time;
            background->SetBackground(image);
            break;
        }
        case UiLayoutFade::Kind::CanvasGroup: {
            // Uses the group the layout gave this element, if there is one, so that its settings
            // hold and the node does not get a second group.
            auto* group = go.GetComponent<engine::ui::CanvasGroup>();
            if (!group) group = go.AddComponent<engine::ui::CanvasGroup>();
            auto* groupFade = go.AddComponent<fade::UIFadeCanvasGroupFade>();
            groupFade->fadeTime = f.time;
            groupFade->cg = group;
            break;
        }
        case UiLayoutFade::Kind::Pop: {
            auto* pop = go.AddComponent<fade::UIFadeElementPop>();
            pop->popTime = f.time;
            pop->delayStep = f.delayStep;
            // The found elements keep the order of the layout. A name that is not found is
            // skipped, and the pop works on the others.
            for (const std::string& name : f.elements) {
                if (GameObject* element = FindBelow(go, name))
                    pop->uiElements.emplace_back(element);
                else
                    ReportMissing(ctx, e.path, "the pop fade's element", name);
            }
            break;
        }
        }
    }
}

/// Fades and toggle graphics name other elements: they are joined once the whole tree exists.
void Connect(GameObject& go, const UiLayoutElement& e, const BuildContext& ctx) {
    AddFades(go, e, ctx);
    // A toggle whose graphic is not found stays usable as a control; only the link to the graphic
    // is left out.
    if (e.toggle && !e.toggle->graphic.empty()) {
        GameObject* target = FindBelow(go, e.toggle->graphic);
        auto* graphic = target ? target->GetComponent<engine::ui::Graphic>() : nullptr;
        if (graphic)
            go.GetComponent<engine::ui::Toggle>()->graphic = graphic;
        else
            ReportMissing(ctx, e.path, "the toggle's graphic", e.toggle->graphic);
    }
    // Pairs nodes and layout elements by index, which works because BuildElement made one child
    // per layout child in the same order. A node put in front of them would shift the pairs.
    const auto& children = go.transform().children();
    for (std::size_t i = 0; i < e.children.size() && i < children.size(); ++i)
        Connect(children[i]->gameObject(), e.children[i], ctx);
    // Switched off last, so that looking elements up above saw the whole tree the same way.
    if (!e.active) go.SetActive(false);
}

// The last resort of LoadFile. The anchors span the whole parent and the size is added to that
// span, so 0 means an exact fit: under a parent 1080 wide the screen is 1080 + 0 wide.
UiLayoutElement EmptyScreen(const std::string& name) {
    UiLayoutElement e;
    e.name = e.path = name;
    e.anchorMin = {0, 0};
    e.anchorMax = {1, 1};
    e.size = {0, 0};
    return e;
}

} // namespace

const std::vector<std::string>& UiLayout::ShippedNames() {
    // Built on the first call from the embedded table, in its order; later calls return the same
    // list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const EmbeddedLayout& layout : EmbeddedLayouts())
            out.emplace_back(layout.name);
        return out;
    }();
    return names;
}

std::string UiLayout::AssetPath(const std::string& name) {
    return engine::AssetFolder::Path(std::string(Folder) + "/" + name + ".json");
}

std::string_view UiLayout::EmbeddedText(const std::string& name) {
    // The name must match exactly. An empty view means there is no built-in copy, and LoadFile
    // tests for just that.
    for (const EmbeddedLayout& layout : EmbeddedLayouts())
        if (layout.name == name) return layout.text;
    return {};
}

// Logs the problem and returns nothing when the text cannot be used. The fallback is only a phrase
// for the log; choosing the replacement is left to the caller.
std::optional<UiLayoutElement> UiLayout::Parse(const std::string& text, const std::string& source,
                                               const std::string& fallback) {
    // Declared before the parser because the parser keeps references into it until the warnings
    // have been written.
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        engine::Log::Error(
            fmt::format("{}: the whole layout: not valid JSON ({}); using {}", source, e.what(), fallback));
        return std::nullopt;
    }
    LayoutParser parser(source);
    try {
        // Covers the whole tree: an error thrown by a deeply nested child ends the reading at
        // once, so only the first problem is logged.
        UiLayoutElement layout = parser.Element(root, "", 0);
        parser.WarnUnknownFields();
        return layout;
    } catch (const LayoutError& e) {
        engine::Log::Error(
            fmt::format("{}: element \"{}\": {}; using {}", source, e.element, e.what, fallback));
        return std::nullopt;
    }
}

UiLayoutElement UiLayout::Load(const std::string& name) {
    return LoadFile(AssetPath(name), name);
}

UiLayoutElement UiLayout::LoadFile(const std::string& path, const std::string& name) {
    const std::string_view embedded = EmbeddedText(name);
    // Worked out before reading, so that the log can say what will be used instead. The built-in
    // copy, when it is parsed itself, names the empty screen as its fallback.
    const std::string fallback = embedded.empty() ? "an empty screen" : "the built-in copy";
    // A file that cannot be read and one that does not parse both fall through to the built-in
    // copy.
    if (std::optional<std::string> text = VeskGames::DataReader::ReadFile(path, "layout", fallback))
        if (std::optional<UiLayoutElement> layout = Parse(*text, path, fallback)) return *layout;
    if (!embedded.empty())
        if (std::optional<UiLayoutElement> layout =
                Parse(std::string(embedded), "the built-in layout " + name, "an empty screen"))
            return *layout;
    return EmptyScreen(name);
}

// Two passes: all the nodes are created first, then the names are joined, so a reference can point
// at an element that comes later in the layout. The source only labels the log messages.
GameObject* UiLayout::Build(const UiLayoutElement& layout, GameObject* parent, const std::string& source) {
    BuildContext ctx{source};
    GameObject* root = BuildElement(layout, parent, ctx);
    Connect(*root, layout, ctx);
    return root;
}

// Goes through Load on each call, with no layout kept here between calls.
GameObject* UiLayout::BuildShipped(const std::string& name, GameObject* parent) {
    return Build(Load(name), parent, AssetPath(name));
}

bool UiLayout::IsShape(const std::string& sprite) {
    return sprite == RoundedShape || sprite == RoundShape;
}

bool UiLayout::IsPicture(const std::string& sprite) {
    // Plain names only: a sprite name never reaches outside the sprites folder.
    if (sprite.empty() || sprite.find_first_of("/\\") != std::string::npos || sprite.front() == '.')
        return false;
    // With an error code, the check answers false when the file system reports a problem instead
    // of throwing in the middle of a build. A sprite named "coin" is looked for as
    // sprites/coin.png.
    std::error_code ignored;
    return std::filesystem::is_regular_file(engine::AssetFolder::Path("sprites/" + sprite + ".png"), ignored);
}

} // namespace discturf
