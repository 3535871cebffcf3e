// Binders of the menu and level-end screens: given a screen's tree built from its layout with the
// screen layer's widget names, they add the handlers to the named objects, set the handlers'
// fields from the named children and link the buttons to the handlers' operations. A missing
// named object is reported and its part of the binding skipped. The currency panels and the
// settings button have binders of their own.
#pragma once

#include "engine/GameObject.h"

namespace VeskGames::StandardScreens {
class GameOverUIHandler;
class LevelCompletedUIHandler;
class MainMenuUIHandler;
} // namespace VeskGames::StandardScreens

namespace VeskGames::StandardUiComponents {
class LevelIndicatorHandler;
class ProgressBarStagedHandler;
} // namespace VeskGames::StandardUiComponents

namespace discturf {

/// "MainMenu": the screen, its level caption, its progress bar and the Play button.
VeskGames::StandardScreens::MainMenuUIHandler* BindMainMenu(engine::GameObject& root);
/// "LevelCompleted": the screen and its fades, level group, success bar, reward, score groups
/// and continue button.
VeskGames::StandardScreens::LevelCompletedUIHandler* BindLevelCompleted(engine::GameObject& root);
/// "GameOver": the screen and its fades, level group, retry and skip buttons.
VeskGames::StandardScreens::GameOverUIHandler* BindGameOver(engine::GameObject& root);
/// A level caption on an object with a Text.
VeskGames::StandardUiComponents::LevelIndicatorHandler* BindLevelText(engine::GameObject& textObject);
/// A staged level bar ("FillMin", "FillMax", "Points", "LevelPointTemplate", "BonusPointTemplate"
/// with "Key0".."Key3"). The templates show the lit look; the unlit look is the same picture in
/// muted grey.
VeskGames::StandardUiComponents::ProgressBarStagedHandler* BindProgressBar(engine::GameObject& bar,
                                                                           bool isSuccessBar);

} // namespace discturf
