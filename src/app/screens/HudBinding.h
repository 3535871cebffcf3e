// Binds the in-game HUD and the currency counters to screens built with the screens' widget names:
// adds the handlers to the named objects and sets their fields from the named children. A missing
// child is logged with its path and leaves its field empty; the handlers work without it.
// Components added by a binder wake once the binder has set their fields (or, inside a scene
// build, once the build ends).
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace VeskGames::StandardScreens {
class InGameUIHandler;
}

class AreaRatioBarHandler;
class CollectedCurrencyGroupHandler;
class CurrencyPanelHandler;
class PlayText;

namespace discturf {

/// The picture of the currency icon, and of the icons that fly to the counter.
inline constexpr const char* CurrencySprite = "currency";

/// The "InGame" screen: its InGameUIHandler (the gameplay screen), the share bar on "AreaBar" and
/// the counter on "CurrencyPanel" (which does not track the currency flow). The level caption
/// is bound elsewhere.
VeskGames::StandardScreens::InGameUIHandler* BindInGame(engine::GameObject& inGameRoot);
/// The share bar on "AreaBar": the bars, edges, skulls, the marker and its "AreaPercentText".
AreaRatioBarHandler* BindAreaBar(engine::GameObject& areaBar);
/// A counter on a "CurrencyPanel" object with children "CurrencyIcon" and "CurrencyText": grouped
/// whole numbers, the panel's image resized to the text keeping the padding it was built with.
/// The panel that tracks the flow flies icons of flowSprite to its icon. Binding a panel again
/// sets the same handler anew.
CurrencyPanelHandler* BindCurrencyPanel(engine::GameObject& panel, bool tracksFlow,
                                        const std::string& flowSprite = CurrencySprite);
/// The "CollectedGroup" label with its child "CollectedText".
CollectedCurrencyGroupHandler* BindCollectedGroup(engine::GameObject& group);
/// The pulsing prompt on a text object (the Play button's "PlayText").
PlayText* BindPlayText(engine::GameObject& playText);

/// Adds the pool templates of the floating percent texts and the flying currency icons to the
/// scene's object pooler, once per pooler (a later call finds them there). Call it while building
/// the game scene; returns false when there is no pooler.
bool RegisterHudPools();

} // namespace discturf
