/*
 * Fits the handlers of the in-game HUD onto existing widget trees and fills their fields from
 * children found by name. Each binder opens an engine::WakeBatch before it adds anything, so that
 * a new handler wakes with its fields already set. A handler that is already on the object is
 * reused, which lets the same tree be bound again. The pool registration stands apart from the
 * trees and needs the object pooler to exist first.
 */
#include "app/screens/HudBinding.h"

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/ObjectPooler.h"
#include "framework/veskflow/Vesk.h"
#include "game/flow/GameStates.h"
#include "ui/PercentTextHandler.h"
#include "ui/currency/CollectedCurrencyGroupHandler.h"
#include "ui/currency/CurrencyPanelHandler.h"
#include "ui/hud/AreaRatioBarHandler.h"
#include "ui/hud/InGameUIHandler.h"
#include "ui/hud/PlayText.h"

#include <algorithm>

namespace discturf {

namespace {

using engine::GameObject;

/// The direct child of that name, or null with a warning naming the path.
GameObject* Child(GameObject& parent, const char* name) {
    if (engine::Transform* child = parent.transform().Find(name)) return &child->gameObject();
    engine::Log::Warning("HudBinding: " + parent.name() + " has no child " + name + "; it is left out");
    return nullptr;
}

engine::Transform* ChildTransform(GameObject& parent, const char* name) {
    GameObject* child = Child(parent, name);
    return child ? &child->transform() : nullptr;
}

// Two warnings tell the failures apart: Child reports a missing object, and this function reports
// an object that lacks the component, with its path and the type's name. Both give null.
template <class T> T* ChildComponent(GameObject& parent, const char* name) {
    GameObject* child = Child(parent, name);
    if (!child) return nullptr;
    T* component = child->GetComponent<T>();
    if (!component)
        engine::Log::Warning("HudBinding: " + parent.name() + "/" + name + " has no " +
                             VeskGames::TypeNameOf<T>() + "; it is left out");
    return component;
}

template <class T> T* Ensure(GameObject& object) {
    T* component = object.GetComponent<T>();
    return component ? component : object.AddComponent<T>();
}

// T cannot be deduced and must be written out by the caller. Its full type name is the key looked
// up, so pass the item belonging to that same T. When the pool is already there, the item is
// dropped.
template <class T> void AddPoolOnce(VeskGames::ObjectPooling::ObjectPoolItem item) {
    if (!VeskGames::ObjectPooler::HasItem(VeskGames::FullTypeName<T>()))
        VeskGames::ObjectPooler::AddItem(std::move(item));
}

} // namespace

VeskGames::StandardScreens::InGameUIHandler* BindInGame(GameObject& inGameRoot) {
    // Declared first so that it is destroyed last, after the binders called below have finished.
    engine::WakeBatch wakeAfterBinding;
    auto* screen = Ensure<VeskGames::StandardScreens::InGameUIHandler>(inGameRoot);
    screen->ScreenOfState = GameStates::Gameplay;
    if (GameObject* bar = Child(inGameRoot, "AreaBar")) BindAreaBar(*bar);
    if (GameObject* panel = Child(inGameRoot, "CurrencyPanel")) BindCurrencyPanel(*panel, false);
    return screen;
}

AreaRatioBarHandler* BindAreaBar(GameObject& areaBar) {
    engine::WakeBatch wakeAfterBinding;
    auto* handler = Ensure<AreaRatioBarHandler>(areaBar);
    handler->enemyBar = ChildComponent<engine::ui::Image>(areaBar, "EnemyBar");
    handler->playerBar = ChildComponent<engine::ui::Image>(areaBar, "PlayerBar");
    // Just the player's bar is turned into a filled image; the enemy's bar keeps the type its
    // layout gave it.
    if (engine::ui::Image* fill = handler->playerBar.get()) {
        fill->type = engine::ui::ImageType::Filled; // the human share fills from the left
        fill->fillOrigin = engine::ui::FillOrigin::Left;
    }
    handler->leftEdge = ChildTransform(areaBar, "LeftEdge");
    handler->rightEdge = ChildTransform(areaBar, "RightEdge");
    handler->playerSkull = ChildTransform(areaBar, "PlayerSkull");
    handler->enemySkull = ChildTransform(areaBar, "EnemySkull");
    // The percent text is looked up below Marker, not below the bar, so without a Marker neither
    // field is touched.
    if (GameObject* marker = Child(areaBar, "Marker")) {
        handler->percentageIndicator = &marker->transform();
        handler->percentageText = ChildComponent<engine::ui::Text>(*marker, "AreaPercentText");
    }
    return handler;
}

CurrencyPanelHandler* BindCurrencyPanel(GameObject& panel, bool tracksFlow, const std::string& flowSprite) {
    engine::WakeBatch wakeAfterBinding;
    auto* handler = Ensure<CurrencyPanelHandler>(panel);
    // A running panel takes the new fields (its subscriptions among them) by a new enable.
    const bool rebinding = handler->isActiveAndEnabled();
    // The switch-off has to come before the first field changes and the switch-on after the last.
    // A panel that was not running stays as it was, so binding does not start a disabled one.
    if (rebinding) handler->SetEnabled(false);
    handler->currencyText = ChildComponent<engine::ui::Text>(panel, "CurrencyText");
    handler->currencyIcon = ChildTransform(panel, "CurrencyIcon");
    handler->willAbbrivate = false;
    handler->willFormat = true; // grouped whole numbers: a count-up stays visible at any balance
    handler->willTrackVeskFlow = tracksFlow;
    handler->flowSprite = flowSprite;
    // The width is measured as the panel stands now: 300 wide with a text that prefers 180 gives a
    // widthModifier of 120, while a text that prefers 320 gives 0, because max cuts off negative
    // room. The text should therefore still be the one the layout was sized for. Without a text
    // the old value stays.
    engine::ui::RectTransform& background = engine::ui::RectOf(panel);
    handler->backgroundRect = &background;
    // The panel keeps the room beside the text that its layout gave it.
    if (const engine::ui::Text* text = handler->currencyText.get())
        handler->widthModifier = std::max(0.0f, background.size().x - text->preferredWidth());
    if (rebinding) handler->SetEnabled(true);
    return handler;
}

CollectedCurrencyGroupHandler* BindCollectedGroup(GameObject& group) {
    engine::WakeBatch wakeAfterBinding;
    auto* handler = Ensure<CollectedCurrencyGroupHandler>(group);
    handler->collectedCurrencyText = ChildComponent<engine::ui::Text>(group, "CollectedText");
    return handler;
}

PlayText* BindPlayText(GameObject& playText) {
    engine::WakeBatch wakeAfterBinding;
    auto* handler = Ensure<PlayText>(playText);
    // The Text is expected on the object itself, not on a child. The handler is returned even when
    // there is none.
    handler->playText = playText.GetComponent<engine::ui::Text>();
    if (!handler->playText)
        engine::Log::Warning("HudBinding: " + playText.name() + " has no Text; it does not pulse");
    return handler;
}

bool RegisterHudPools() {
    // Without a pooler nothing is added, so call this after the pooler exists. The two pools are
    // checked separately, so a repeated call adds just what is absent.
    if (!VeskGames::ObjectPooler::Instance()) return false;
    AddPoolOnce<PercentTextHandler>(PercentTextHandler::PoolItem());
    AddPoolOnce<VeskGames::VeskFlow::Vesk>(VeskGames::VeskFlow::Vesk::PoolItem());
    return true;
}

} // namespace discturf
