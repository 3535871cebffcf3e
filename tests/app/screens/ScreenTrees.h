// Screens built by hand with the screen layer's widget names, the way the layout reader builds
// them, and a game scene that shows them through the real UI manager and touch input.
#pragma once

#include "game/flow/FlowTestSupport.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BaseUIHandler.h"
#include "ui/UIManager.h"

#include <string>

namespace screentest {

// Builds the widget trees that the screen tests bind, and offers the helpers that find, read and
// tap their parts. Nodes are created from the small builders up to whole screens, with names that
// the binders and the tests look up by path, so renaming one here breaks both. At resolves such a
// path, and TextOf builds on it. Tap turns a node's centre into a touch and runs the frames that
// deliver it, which needs a running runtime and a screen size that has been set.
inline engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                                engine::Vector2 position = {}, engine::Vector2 size = {100, 100}) {
    engine::GameObject* node = engine::ui::CreateNode(name, parent);
    engine::ui::RectTransform& rect = engine::ui::RectOf(*node);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return node;
}

// Returns the image and not the node, so a caller that wants to add children goes through
// gameObject().
inline engine::ui::Image* ImageNode(const std::string& name, engine::GameObject* parent,
                                    engine::Vector2 position = {}, engine::Vector2 size = {100, 100}) {
    return Node(name, parent, position, size)->AddComponent<engine::ui::Image>();
}

inline engine::ui::Text* TextNode(const std::string& name, engine::GameObject* parent,
                                  engine::Vector2 position = {}) {
    auto* text = Node(name, parent, position)->AddComponent<engine::ui::Text>();
    // Labels sit at the centre of their button, which is exactly where Tap touches. If the text
    // took touches, it could catch them in place of the button's image.
    text->raycastTarget = false;
    return text;
}

/// A button with an image (what a touch hits) and a label child.
inline engine::GameObject* ButtonNode(const std::string& name, const std::string& label,
                                      engine::GameObject* parent, engine::Vector2 position) {
    engine::GameObject* button = Node(name, parent, position, {600, 170});
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>();
    TextNode(label, button);
    return button;
}

// Tests compare with these two colours exactly to decide whether a part is lit, so the templates
// below must use the same constants.
inline const engine::Color PointGreen{0.24f, 0.86f, 0.52f, 1};
inline const engine::Color KeyGold{1, 0.78f, 0.24f, 1};

/// A staged bar from x = -400 to x = 400, its templates switched off.
inline engine::GameObject* ProgressBarTree(engine::GameObject* parent, engine::Vector2 position = {0, 700}) {
    engine::GameObject* bar = Node("ProgressBar", parent, position, {900, 80});
    // The two anchors have no size, as only their positions count: they mark the ends between
    // which the points are spread.
    Node("FillMin", bar, {-400, 0}, {0, 0});
    Node("FillMax", bar, {400, 0}, {0, 0});
    // Left empty on purpose of the tree: the points appear here once the bar has been bound and a
    // frame has run.
    Node("Points", bar, {}, {900, 80});
    engine::ui::Image* level = ImageNode("LevelPointTemplate", bar, {}, {40, 40});
    level->sprite = "circle";
    level->color = PointGreen;
    level->gameObject().SetActive(false);
    engine::ui::Image* bonus = ImageNode("BonusPointTemplate", bar, {}, {90, 90});
    bonus->sprite = "chest";
    bonus->color = PointGreen;
    for (int i = 0; i < 4; ++i) {
        // The keys are children of the bonus template, so a copy of it brings its own four along.
        // They stand in a row at x = -30, -10, 10 and 30, 50 units below the centre.
        engine::ui::Image* key =
            ImageNode("Key" + std::to_string(i), &bonus->gameObject(), {-30.0f + 20 * i, -50}, {16, 16});
        key->sprite = "key";
        key->color = KeyGold;
    }
    bonus->gameObject().SetActive(false);
    return bar;
}

inline engine::GameObject* MainMenuTree(engine::GameObject* parent) {
    engine::GameObject* root = Node("MainMenu", parent, {}, {1080, 1920});
    // The caption hangs directly under the root here, while the two level-end screens keep theirs
    // inside LevelGroup, so the paths differ.
    TextNode("LevelText", root, {0, 800});
    ProgressBarTree(root);
    engine::GameObject* panel = &ImageNode("CurrencyPanel", root, {380, 880}, {260, 90})->gameObject();
    ImageNode("CurrencyIcon", panel);
    TextNode("CurrencyText", panel);
    ButtonNode("SettingsButton", "Icon", root, {-400, 880});
    ButtonNode("PlayButton", "PlayText", root, {0, -600});
    Node("UpgradePanels", root, {0, -200}, {1000, 300});
    return root;
}

inline engine::GameObject* LevelCompletedTree(engine::GameObject* parent) {
    engine::GameObject* root = Node("LevelCompleted", parent, {}, {1080, 1920});
    // Covers the whole screen and is created first, so the buttons come after it in sibling order.
    ImageNode("Dim", root, {}, {1080, 1920})->color = {0.1f, 0.14f, 0.25f, 0.6f};
    TextNode("Title", root, {0, 850});
    TextNode("LevelText", Node("LevelGroup", root, {0, 500}));
    ProgressBarTree(root);
    TextNode("RewardText", root, {0, 300});
    TextNode("ScoreText", Node("ScoreGroup", root, {-200, 100}));
    TextNode("BestText", Node("BestGroup", root, {200, 100}));
    TextNode("CollectedText", Node("CollectedGroup", root, {0, -100}));
    engine::GameObject* panel = &ImageNode("CurrencyPanel", root, {380, 880}, {260, 90})->gameObject();
    ImageNode("CurrencyIcon", panel);
    TextNode("CurrencyText", panel);
    ButtonNode("ContinueButton", "ContinueText", root, {0, -600});
    return root;
}

inline engine::GameObject* GameOverTree(engine::GameObject* parent) {
    engine::GameObject* root = Node("GameOver", parent, {}, {1080, 1920});
    ImageNode("Dim", root, {}, {1080, 1920})->color = {0.1f, 0.14f, 0.25f, 0.6f};
    TextNode("Title", root, {0, 850});
    engine::GameObject* group = Node("LevelGroup", root, {0, 500});
    TextNode("LevelText", group);
    TextNode("PercentText", group, {0, -80});
    // The two buttons are 250 units apart and 170 high, which leaves a gap of 80, so a tap at the
    // centre of one can't land on the other.
    ButtonNode("RetryButton", "RetryText", root, {0, -500});
    ButtonNode("SkipButton", "SkipText", root, {0, -750});
    return root;
}

/// The object at a '/'-separated path below root (the test fails when it is missing).
inline engine::GameObject& At(engine::GameObject& root, const std::string& path) {
    engine::Transform* at = &root.transform();
    std::size_t start = 0;
    // Takes one name per round. For "LevelGroup/LevelText" the first slash is at 10, so the next
    // search starts at 11; no further slash is found, the end becomes 20, and a start of 21 ends
    // the loop. A name that isn't found ends it early with null.
    while (at && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_NE(at, nullptr) << path;
    // The check above records a failure but doesn't stop the test, so a reference to something
    // real has to be returned; root serves for that.
    return at ? at->gameObject() : root;
}

inline std::string TextOf(engine::GameObject& root, const std::string& path) {
    auto* text = At(root, path).GetComponent<engine::ui::Text>();
    // The marker keeps a node without a text component apart from one whose text is empty.
    return text ? text->text : "<no text>";
}

/// The screen point at the centre of a node.
inline engine::Vector2 CentreOf(engine::GameObject& node) {
    const engine::Rect r = engine::ui::RectOf(node).worldRect();
    // The rect's x and y are its lower corner values, so half the size is added: x = 240 with a
    // width of 600 gives 540.
    return {r.x + r.width / 2, r.y + r.height / 2};
}

/// A touch pressed and released at the centre of a node, through the real input feed.
inline void Tap(engine::Runtime& rt, engine::GameObject& node) {
    // Worked out once, so that press and release hit the same point even if the node moves or
    // pulses during the frame between them.
    const engine::Vector2 at = CentreOf(node);
    engine::Input::Feed().FingerDown(0, at);
    // Press and release need a frame each to be seen as two events. A tap therefore moves the game
    // on by two frames, which counts for tests that follow an animation.
    rt.Step();
    engine::Input::Feed().FingerUp(0, at);
    rt.Step();
}

} // namespace screentest
