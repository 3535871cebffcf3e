/*
 * Equips the main menu, level completed and game over trees with their handlers, addressing
 * widgets by paths below the screen root. Each screen binder opens a WakeBatch, adds the screen
 * handler with its game state, supplies an entrance when the layout brought none, then binds the
 * parts and links the taps. Progress points and bonus keys are made later by prefabs that copy
 * templates and derive lit and unlit looks from the copied pictures. Screen and part handlers are
 * added without looking for earlier ones, so bind each root once.
 */
#include "app/screens/MenuScreensBinding.h"

#include "app/screens/EventLinks.h"
#include "app/screens/UiNodeCopy.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/components/FinalScoreGroupHandler.h"
#include "ui/components/HighScoreGroupHandler.h"
#include "ui/components/LevelCompletedGroup.h"
#include "ui/components/LevelFailedGroup.h"
#include "ui/components/LevelIndicatorHandler.h"
#include "ui/components/ProgressBarBonusLevelPointHandler.h"
#include "ui/components/ProgressBarLevelPointHandler.h"
#include "ui/components/ProgressBarStagedHandler.h"
#include "ui/components/RewardAmountHandler.h"
#include "ui/components/SkipButtonHandler.h"
#include "ui/components/SpriteLook.h"
#include "ui/fade/UIFadeBackground.h"
#include "ui/fade/UIFadeCanvasGroupFade.h"
#include "ui/fade/UIFadeElementPop.h"
#include "ui/screens/GameOverUIHandler.h"
#include "ui/screens/LevelCompletedUIHandler.h"
#include "ui/screens/MainMenuUIHandler.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace discturf {

using namespace VeskGames::StandardScreens;
using namespace VeskGames::StandardUiComponents;
using namespace VeskGames::StandardUiComponents::ProgressBarStaged;
using namespace VeskGames::UIFadeComponents;

namespace {

// The look of everything that is not reached yet: a point, the bonus point, a key.
constexpr engine::Color UnlitTint{154 / 255.0f, 163 / 255.0f, 181 / 255.0f, 1};
constexpr float PopTime = 0.25f;
constexpr float MenuFadeTime = 0.25f;

std::string PathOf(const engine::GameObject& root, std::string_view path) {
    return root.name() + "/" + std::string(path);
}

/// The object at a '/'-separated path of child names below root, or null (reported).
engine::GameObject* Named(engine::GameObject& root, std::string_view path) {
    // Takes one name per round. For "LevelGroup/LevelText", 20 characters long, the first round
    // ends at the slash at 10; the second runs from 11 to 20, start becomes 21 and the loop stops.
    // min turns the npos of the last name into the path's length. The first missing name makes at
    // null and ends the walk, and the warning then shows the whole path, not the name that failed.
    engine::Transform* at = &root.transform();
    for (std::size_t start = 0; at && start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        at = at->Find(std::string(path.substr(start, end - start)));
        start = end + 1;
    }
    if (!at) engine::Log::Warning("Screen binding: no '" + PathOf(root, path) + "'; that part is not bound");
    return at ? &at->gameObject() : nullptr;
}

/// The component T on the object at path, or null (reported).
template <class T> T* Part(engine::GameObject& root, std::string_view path, const char* what) {
    // A missing object is reported by Named and a missing component here, so each failure gives
    // one log line. what is the word for T in that line.
    engine::GameObject* object = Named(root, path);
    if (!object) return nullptr;
    T* found = object->GetComponent<T>();
    if (!found) engine::Log::Warning("Screen binding: '" + PathOf(root, path) + "' has no " + what);
    return found;
}

/// Links a tap on the button at path to an operation.
void OnTap(engine::GameObject& root, std::string_view path, std::function<void()> operation) {
    // The Button must already be on the object, since none is added here. Without one, Part logs
    // the reason and the operation is dropped.
    auto* button = Part<engine::ui::Button>(root, path, "button");
    if (!button) return;
    EventLinks::Keep(button->gameObject(), button->onClick.Subscribe(std::move(operation)));
}

/// The screen handler on root, with its state.
template <class Screen> Screen* AddScreen(engine::GameObject& root, GameStates state) {
    auto* screen = root.AddComponent<Screen>();
    screen->ScreenOfState = state;
    return screen;
}

/// Fades given by the layout are the screen's own; the binders' defaults are for trees without.
bool HasFades(const engine::GameObject& root) {
    // Asks for the shared base type, so the kind of fade does not matter. Just the root is
    // searched, not its children.
    return root.GetComponent<VeskGames::UIFadeComponents::UIFadeBase>() != nullptr;
}

/// A dimmed background and the named elements popping in one after the other.
void AddEntrance(engine::GameObject& root, std::initializer_list<std::string_view> popped) {
    // Tested before either fade is added, so a layout with its own fades gets neither the
    // background nor the pop. Elements are stored in the order listed; a missing one is logged and
    // skipped, and a missing Dim does not stop the pop from being added.
    if (HasFades(root)) return;
    if (auto* dim = Part<engine::ui::Image>(root, "Dim", "image"))
        root.AddComponent<UIFadeBackground>()->SetBackground(dim);
    auto* pop = root.AddComponent<UIFadeElementPop>();
    pop->popTime = PopTime;
    for (std::string_view name : popped)
        if (engine::GameObject* element = Named(root, name)) pop->uiElements.emplace_back(element);
}

// The template's picture is taken as the lit look, with its own sprite and colour.
SpriteLook LitLook(const engine::ui::Image* image) {
    return image ? SpriteLook{image->sprite, image->color} : SpriteLook{};
}

// Keeps the sprite but replaces the colour outright: a white picture turns to about (0.60, 0.64,
// 0.71), and so does a red one, as the template's colour is not mixed in.
SpriteLook UnlitLook(const engine::ui::Image* image) {
    return SpriteLook{image ? image->sprite : std::string(), UnlitTint};
}

// Shared by both kinds of point, with Point as the handler to add. The looks come from the image
// on the copy's root object, so that is where the template needs its picture. When the template is
// gone, an error is logged and null returned, which both prefabs pass on.
template <class Point>
Point* CopyPoint(const engine::Ref<engine::GameObject>& source, engine::Transform* parent) {
    if (!source) {
        engine::Log::Error("Screen binding: a progress point template is gone; no point is made");
        return nullptr;
    }
    engine::GameObject* copy = UiNodeCopy::Copy(*source, parent);
    auto* point = copy->AddComponent<Point>();
    const auto* image = copy->GetComponent<engine::ui::Image>();
    point->activeSprite = LitLook(image);
    point->inactiveSprite = UnlitLook(image);
    return point;
}

engine::Prefab LevelPointPrefab(engine::GameObject* templateObject) {
    return [source = engine::Ref<engine::GameObject>(templateObject)](
               engine::Transform* parent) -> engine::GameObject* {
        auto* point = CopyPoint<ProgressBarLevelPointHandler>(source, parent);
        return point ? &point->gameObject() : nullptr;
    };
}

engine::Prefab BonusPointPrefab(engine::GameObject* templateObject) {
    return [source = engine::Ref<engine::GameObject>(templateObject)](
               engine::Transform* parent) -> engine::GameObject* {
        auto* point = CopyPoint<ProgressBarBonusLevelPointHandler>(source, parent);
        if (!point) return nullptr;
        // Collects Key0, Key1 and so on until a number is missing or has no image, so Key0, Key1
        // and Key3 give two keys. Running out of keys is the normal end and is not logged.
        for (int i = 0;; ++i) {
            engine::Transform* key = point->transform().Find("Key" + std::to_string(i));
            auto* image = key ? key->gameObject().GetComponent<engine::ui::Image>() : nullptr;
            if (!image) break;
            // One lit and one unlit look serve all the keys of a point. Both come from Key0; the
            // pictures of later keys are not read for this.
            if (i == 0) {
                point->activeKey = LitLook(image);
                point->inactiveKey = UnlitLook(image);
            }
            point->keys.emplace_back(image);
        }
        return &point->gameObject();
    };
}

engine::ui::Text* TextAt(engine::GameObject& root, std::string_view path) {
    return Part<engine::ui::Text>(root, path, "text");
}

} // namespace

// Expects the Text on the same object as the caption handler. Without it a warning is logged and
// the handler is still returned.
LevelIndicatorHandler* BindLevelText(engine::GameObject& textObject) {
    engine::WakeBatch batch;
    auto* caption = textObject.AddComponent<LevelIndicatorHandler>();
    caption->levelText = textObject.GetComponent<engine::ui::Text>();
    if (!caption->levelText)
        engine::Log::Warning("Screen binding: level caption '" + textObject.name() + "' has no text");
    return caption;
}

// Serves the menu with isSuccessBar false and the level completed screen with true. No point is
// made here: the handler receives prefabs that copy LevelPointTemplate and BonusPointTemplate on
// demand, so both objects must stay alive. A missing template leaves its prefab unset.
ProgressBarStagedHandler* BindProgressBar(engine::GameObject& bar, bool isSuccessBar) {
    engine::WakeBatch batch;
    auto* handler = bar.AddComponent<ProgressBarStagedHandler>();
    handler->isSuccessBar = isSuccessBar;
    handler->fillMinPoint = Part<engine::ui::RectTransform>(bar, "FillMin", "rectangle");
    handler->fillMaxPoint = Part<engine::ui::RectTransform>(bar, "FillMax", "rectangle");
    if (engine::GameObject* points = Named(bar, "Points")) handler->levelPointsRoot = &points->transform();
    if (engine::GameObject* level = Named(bar, "LevelPointTemplate"))
        handler->levelPointTemplate = LevelPointPrefab(level);
    if (engine::GameObject* bonus = Named(bar, "BonusPointTemplate"))
        handler->bonusPointTemplate = BonusPointPrefab(bonus);
    return handler;
}

MainMenuUIHandler* BindMainMenu(engine::GameObject& root) {
    engine::WakeBatch batch;
    // The group is ensured before the default fade below, which takes it as cg. A layout with its
    // own fades keeps them but still gets the group.
    if (!root.GetComponent<engine::ui::CanvasGroup>()) root.AddComponent<engine::ui::CanvasGroup>();
    auto* screen = AddScreen<MainMenuUIHandler>(root, GameStates::MainMenu);
    if (!HasFades(root)) {
        auto* fade = root.AddComponent<UIFadeCanvasGroupFade>();
        fade->fadeTime = MenuFadeTime;
        fade->cg = root.GetComponent<engine::ui::CanvasGroup>();
    }
    if (engine::GameObject* caption = Named(root, "LevelText")) BindLevelText(*caption);
    if (engine::GameObject* bar = Named(root, "ProgressBar")) BindProgressBar(*bar, false);
    OnTap(root, "PlayButton", [menu = engine::Ref<MainMenuUIHandler>(screen)] {
        if (menu) menu->OnPlayButtonClick();
    });
    return screen;
}

LevelCompletedUIHandler* BindLevelCompleted(engine::GameObject& root) {
    engine::WakeBatch batch;
    auto* screen = AddScreen<LevelCompletedUIHandler>(root, GameStates::LevelCompleted);
    // The list sets the order of the entrance, from the title to the continue button.
    // CollectedGroup gets just its entrance here; this binder adds no handler to it.
    AddEntrance(root, {"Title", "LevelGroup", "ProgressBar", "RewardText", "ScoreGroup", "BestGroup",
                       "CollectedGroup", "ContinueButton"});
    if (engine::GameObject* group = Named(root, "LevelGroup"))
        group->AddComponent<LevelCompletedGroup>()->levelText = TextAt(root, "LevelGroup/LevelText");
    if (engine::GameObject* bar = Named(root, "ProgressBar")) BindProgressBar(*bar, true);
    if (engine::GameObject* reward = Named(root, "RewardText")) {
        auto* amount = reward->AddComponent<RewardAmountHandler>();
        // RewardText carries both the handler and the Text, unlike the groups here, whose text is
        // a child.
        amount->rewardText = TextAt(root, "RewardText");
        screen->rewardHandler = amount;
    }
    if (engine::GameObject* score = Named(root, "ScoreGroup"))
        score->AddComponent<FinalScoreGroupHandler>()->scoreValueText = TextAt(root, "ScoreGroup/ScoreText");
    if (engine::GameObject* best = Named(root, "BestGroup"))
        best->AddComponent<HighScoreGroupHandler>()->highScoreText = TextAt(root, "BestGroup/BestText");
    // This field needs just the object, while the tap link below also needs a Button on it. An
    // object without a Button is therefore stored but does not react to taps.
    if (engine::GameObject* button = Named(root, "ContinueButton"))
        screen->continueButton = &button->transform();
    screen->continueButtonText = TextAt(root, "ContinueButton/ContinueText");
    OnTap(root, "ContinueButton", [completed = engine::Ref<LevelCompletedUIHandler>(screen)] {
        if (completed) completed->OnContinueButtonTap();
    });
    return screen;
}

GameOverUIHandler* BindGameOver(engine::GameObject& root) {
    engine::WakeBatch batch;
    auto* screen = AddScreen<GameOverUIHandler>(root, GameStates::GameOver);
    AddEntrance(root, {"Title", "LevelGroup", "RetryButton", "SkipButton"});
    if (engine::GameObject* group = Named(root, "LevelGroup")) {
        auto* failed = group->AddComponent<LevelFailedGroup>();
        failed->levelText = TextAt(root, "LevelGroup/LevelText");
        failed->percentText = TextAt(root, "LevelGroup/PercentText");
    }
    // The retry button is what fills the continueButton field on this screen.
    if (engine::GameObject* retry = Named(root, "RetryButton")) screen->continueButton = &retry->transform();
    // One Ref is copied into the retry and skip callbacks, and each copy is tested when its
    // callback runs, so a late event finds no screen and does nothing.
    const engine::Ref<GameOverUIHandler> gameOver(screen);
    OnTap(root, "RetryButton", [gameOver] {
        if (gameOver) gameOver->OnRetryButtonClick();
    });
    // Skipping takes two links. A tap calls OnButtonClick on the SkipButtonHandler, and
    // OnSkipSuccess runs when that handler raises OnRewardSuccess, so the tap by itself is not
    // tied to the skip. Both subscriptions are kept on the SkipButton object and end with it.
    if (engine::GameObject* skipObject = Named(root, "SkipButton")) {
        auto* skip = skipObject->AddComponent<SkipButtonHandler>();
        EventLinks::Keep(*skipObject, skip->OnRewardSuccess.Subscribe([gameOver] {
            if (gameOver) gameOver->OnSkipSuccess();
        }));
        OnTap(root, "SkipButton", [skipRef = engine::Ref<SkipButtonHandler>(skip)] {
            if (skipRef) skipRef->OnButtonClick();
        });
    }
    return screen;
}

} // namespace discturf
