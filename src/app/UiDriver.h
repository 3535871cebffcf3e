// Drives the UI by widget paths, as a player would: finds a widget by its path (see UiPath; the
// first name is a screen root, a child of a root canvas, or a popup, a child of a canvas under
// one), reads its text and taps it with a finger that goes down and up at its centre through the
// engine's input feed, one frame each. A widget is visible while it is active in the hierarchy,
// has a non-zero size on screen and its canvas groups leave it some alpha. When a path matches
// several widgets, the first visible one counts (depth first, in child order), else the first.
//
//   UiDriver ui([&] { runtime.Step(); });
//   if (auto error = ui.Tap("MainMenu/PlayButton")) ...;   // "hidden: MainMenu/PlayButton", ...
//   std::string error;
//   UiDriver::Text("InGame/AreaPercentText", error);         // the text shown, or nothing
#pragma once

#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace discturf {

class UiDriver {
public:
    /// The finger the driver taps with, apart from the ones a player or the bot use.
    static constexpr int TapFinger = 9;

    struct Widget {
        std::string path;    // from its screen root
        std::string kind;    // button, toggle, text, image or node
        engine::Rect screen; // pixels, origin bottom left
        bool interactable;   // a control that takes a tap
        std::optional<std::string> text;
    };

    /// runFrame runs one engine frame.
    explicit UiDriver(std::function<void()> runFrame);

    /// The widget of a path; null with the error ("not found: PATH") when there is none.
    static engine::GameObject* Find(const std::string& path, std::string& error);
    /// The centre of a widget a tap would reach; nothing with the reason (as Tap gives it) when
    /// it is not found, hidden, not interactable or covered.
    static std::optional<engine::Vector2> TapPoint(const std::string& path, std::string& error);
    /// Taps the widget's centre; nothing when it was tapped, else why not: not found, hidden,
    /// not interactable, covered (the touch at its centre reaches something else).
    std::optional<std::string> Tap(const std::string& path);
    /// The text the widget shows (its own text, else the first visible one below it); nothing
    /// with the error when it is not found, hidden or shows no text.
    static std::optional<std::string> Text(const std::string& path, std::string& error);
    /// Every visible widget under the screen and popup roots, depth first.
    static std::vector<Widget> Dump();
    /// One line per widget: PATH KIND X Y W H interactable|- "TEXT" (text only for texts).
    static std::string Line(const Widget& widget);
    /// A text in double quotes with JSON escapes (\", \\, \n, ...).
    static std::string Quoted(const std::string& text);

    static bool IsVisible(const engine::GameObject& node);
    /// The screen and popup roots, in drawing order.
    static std::vector<engine::GameObject*> Roots();

private:
    std::function<void()> runFrame_;
};

} // namespace discturf
