/*
 * Resolves widget paths against the live canvases and acts on the nodes they name. Roots is
 * gathered afresh on each call; Find matches a path against it, and TapPoint and Text build on
 * Find. Tap asks TapPoint for a centre, then feeds a finger down and a finger up with one frame
 * after each, so the engine sees a press and a release. Mind the two meanings of an empty
 * optional: from TapPoint and Text it is a failure, from Tap it is success.
 */
#include "app/UiDriver.h"

#include "app/UiPath.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace discturf {

using engine::GameObject;
using engine::ui::Selectable;

namespace {

/// The control a tap on the node works: on the node or its nearest ancestor, as UI input finds it.
Selectable* ControlOf(const GameObject& node) {
    // A disabled control is passed over, so an enabled one further up can still be found. An
    // enabled control that is not interactable is returned, and TapPoint turns it into its own
    // error.
    for (const engine::Transform* t = &node.transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

// Climbs from the node itself, so a root is its own root. Gives null for a node outside all the
// roots.
const GameObject* RootOf(const GameObject& node) {
    const std::vector<GameObject*> roots = UiDriver::Roots();
    for (const engine::Transform* t = &node.transform(); t; t = t->parent())
        for (const GameObject* root : roots)
            if (root == &t->gameObject()) return root;
    return nullptr;
}

std::string PathOf(const GameObject& node) {
    return UiPath::Of(node, RootOf(node));
}

engine::Vector2 Centre(const GameObject& node) {
    // The cast is there because RectOf takes a mutable node; the rectangle is only read. A widget
    // with x 100 and width 50 has its centre at x 125.
    const engine::Rect r = engine::ui::RectOf(const_cast<GameObject&>(node)).worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool HasRect(const GameObject& node) {
    return node.GetComponent<engine::ui::RectTransform>() != nullptr;
}

// The order of the tests decides: a node with both a Button and an Image is a "button", and the
// Image is not mentioned.
std::string KindOf(const GameObject& node) {
    if (node.GetComponent<engine::ui::Button>()) return "button";
    if (node.GetComponent<engine::ui::Toggle>()) return "toggle";
    if (node.GetComponent<engine::ui::Text>()) return "text";
    if (node.GetComponent<engine::ui::Image>()) return "image";
    return "node";
}

void Visit(GameObject& node, std::vector<UiDriver::Widget>& out) {
    // An inactive node, or one without a rectangle, ends the walk of its branch. One that merely
    // fails IsVisible, say with zero width, is left out of the list but its children are still
    // visited, as they can have a size of their own.
    if (!node.activeInHierarchy() || !HasRect(node)) return;
    if (UiDriver::IsVisible(node)) {
        UiDriver::Widget w;
        w.path = PathOf(node);
        w.kind = KindOf(node);
        w.screen = engine::ui::RectOf(node).worldRect();
        // Only a control on the node itself counts here, unlike in ControlOf. A label inside a
        // button is therefore listed as not interactable, although a tap on it can work the
        // button.
        const Selectable* own = node.GetComponent<Selectable>();
        w.interactable = own && own->IsInteractable();
        if (const auto* text = node.GetComponent<engine::ui::Text>()) w.text = text->text;
        out.push_back(std::move(w));
    }
    for (engine::Transform* child : node.transform().children())
        Visit(child->gameObject(), out);
}

// The node's own enabled text wins over its children's. An invisible child is skipped with
// everything below it, but the starting node is not checked, so the caller does that first, as
// Text does.
const engine::ui::Text* ShownText(const GameObject& node) {
    if (const auto* own = node.GetComponent<engine::ui::Text>(); own && own->enabled()) return own;
    for (engine::Transform* child : node.transform().children()) {
        const GameObject& c = child->gameObject();
        if (!UiDriver::IsVisible(c)) continue;
        if (const engine::ui::Text* text = ShownText(c)) return text;
    }
    return nullptr;
}

} // namespace

UiDriver::UiDriver(std::function<void()> runFrame) : runFrame_(std::move(runFrame)) {}

std::vector<GameObject*> UiDriver::Roots() {
    std::vector<GameObject*> roots;
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::RootCanvases())
        for (engine::Transform* child : canvas->transform().children()) {
            GameObject& node = child->gameObject();
            // A canvas directly under a root canvas is not a root itself: its children take its
            // place. This goes one level deep, so a canvas further down is treated as an ordinary
            // node.
            if (!node.GetComponent<engine::ui::Canvas>()) {
                roots.push_back(&node);
                continue;
            }
            for (engine::Transform* popup : child->children())
                roots.push_back(&popup->gameObject());
        }
    return roots;
}

bool UiDriver::IsVisible(const GameObject& node) {
    if (!node.activeInHierarchy() || !HasRect(node)) return false;
    const engine::Rect r = engine::ui::RectOf(const_cast<GameObject&>(node)).worldRect();
    // Written as a negated test so that a size that is not a number also counts as hidden.
    // Position is not looked at, so a widget outside the screen can still pass.
    if (!(r.width > 0 && r.height > 0)) return false;
    return engine::ui::GroupState::At(node).alpha > 0;
}

// Gathers the matches of all roots before choosing, so a visible match under a later root beats a
// hidden one under an earlier root. The error is written only on failure and is not cleared on
// success.
GameObject* UiDriver::Find(const std::string& path, std::string& error) {
    const std::vector<std::string> names = UiPath::Split(path);
    std::vector<GameObject*> found;
    if (!names.empty())
        for (GameObject* root : Roots()) {
            if (root->name() != names.front()) continue;
            if (names.size() == 1) {
                found.push_back(root);
                continue;
            }
            // For "MainMenu/PlayButton" the root must be named MainMenu, and the search below it
            // is for PlayButton alone.
            const std::vector<std::string> below(names.begin() + 1, names.end());
            for (GameObject* node : UiPath::FindBelow(*root, below))
                found.push_back(node);
        }
    for (GameObject* node : found)
        if (IsVisible(*node)) return node;
    if (!found.empty()) return found.front();
    error = "not found: " + path;
    return nullptr;
}

std::optional<engine::Vector2> UiDriver::TapPoint(const std::string& path, std::string& error) {
    GameObject* node = Find(path, error);
    if (!node) return std::nullopt;
    // From here the error text doubles as the state of the checks: the first one that fails fills
    // it and the later ones are skipped. That also keeps a null control from being dereferenced.
    error.clear();
    if (!IsVisible(*node)) error = "hidden: " + path;
    Selectable* control = error.empty() ? ControlOf(*node) : nullptr;
    if (error.empty() && !control) error = "not interactable: " + path + " (no button or toggle)";
    if (error.empty() && !control->IsInteractable()) error = "not interactable: " + path;
    if (!error.empty()) return std::nullopt;
    const engine::Vector2 centre = Centre(*node);
    // Compares controls rather than graphics, so a touch that lands on a label or icon belonging
    // to the same button still counts as reaching it.
    if (engine::ui::UiInput::PressTarget(centre) == control) return centre;
    const engine::ui::Graphic* hit = engine::ui::UiInput::Raycast(centre);
    error =
        hit ? fmt::format("covered: {} (a touch at its centre reaches {})", path, PathOf(hit->gameObject()))
            : "not interactable: " + path + " (nothing at its centre takes a touch)";
    return std::nullopt;
}

std::optional<std::string> UiDriver::Tap(const std::string& path) {
    std::string error;
    const std::optional<engine::Vector2> centre = TapPoint(path, error);
    if (!centre) return error;
    // Looked up before the frame runs and tested again after it, because the frame runs engine
    // code that may change the UI.
    engine::Ref<Selectable> control = engine::ui::UiInput::PressTarget(*centre);
    engine::InputFeed& feed = engine::Input::Feed();
    feed.FingerDown(TapFinger, *centre);
    runFrame_();
    // The press is read between the two frames, while the finger is still down. The finger is
    // lifted even when nothing was pressed, so TapFinger is not left down for the next tap.
    const bool pressed = control && control->isPressed();
    feed.FingerUp(TapFinger, *centre);
    runFrame_();
    if (!pressed) return "not interactable: " + path + " (the touch did not press it)";
    return std::nullopt;
}

std::optional<std::string> UiDriver::Text(const std::string& path, std::string& error) {
    GameObject* node = Find(path, error);
    if (!node) return std::nullopt;
    if (!IsVisible(*node)) {
        error = "hidden: " + path;
        return std::nullopt;
    }
    const engine::ui::Text* text = ShownText(*node);
    if (!text) {
        error = "no text: " + path;
        return std::nullopt;
    }
    // An empty text is returned as a value, which differs from the empty optional given for a
    // widget with no text.
    return text->text;
}

std::string UiDriver::Quoted(const std::string& text) {
    // Bytes that are not UTF-8 show as U+FFFD rather than stopping the answer.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<UiDriver::Widget> UiDriver::Dump() {
    std::vector<Widget> widgets;
    for (GameObject* root : Roots())
        Visit(*root, widgets);
    return widgets;
}

std::string UiDriver::Line(const Widget& w) {
    // Each number is rounded on its own, halves away from zero, so the edges may be off by one: x
    // 10.4 with width 5.4 prints 10 and 5, while the right edge at 15.8 would round to 16.
    std::string line = fmt::format("{} {} {} {} {} {} {}", w.path, w.kind, std::lround(w.screen.x),
                                   std::lround(w.screen.y), std::lround(w.screen.width),
                                   std::lround(w.screen.height), w.interactable ? "interactable" : "-");
    if (w.text) {
        line += ' ';
        line += Quoted(*w.text);
    }
    return line;
}

} // namespace discturf
