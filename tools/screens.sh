#!/usr/bin/env bash
# Takes the pictures of the screens in docs/ with a window script: the main menu, the HUD in the
# middle of a won match, the level-completed screen, the settings dialog, the debug panel, the
# game-over screen of a lost match and the gift room after a bonus level. Needs the release game (./dev play builds it) and a display or Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/tools/discturf/discturf
sim=build/release/tools/sim/discturf-sim
[ -x "$game" ] && [ -x "$sim" ] ||
    { echo "build the game first: cmake --build build/release --target discturf discturf-sim" >&2; exit 1; }
run() { # seed, script, more flags
    if [ -n "${DISPLAY:-}" ]; then "$game" --seed "$1" --script "$2" "${@:3}"
    else xvfb-run -a -s '-screen 0 1080x1920x24' "$game" --seed "$1" --script "$2" "${@:3}"; fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/won.txt" <<SCRIPT
until MainMenu
wait 0.5
shot docs/screen-menu.png
tap MainMenu/PlayButton
until Gameplay 5
bot on
wait 9
shot docs/screen-hud.png
until LevelCompleted 200
wait 1.5
shot docs/screen-completed.png
tap LevelCompleted/ContinueButton
until MainMenu 10
tap MainMenu/SettingsButton
wait 0.6
shot docs/screen-settings.png
tap PopupSettings/CloseButton
wait 0.5
debug open
wait 0.5
shot docs/screen-debug.png
SCRIPT
cat > "$work/lost.txt" <<SCRIPT
until MainMenu
tap MainMenu/PlayButton
until Gameplay 5
bot on
until GameOver 200
wait 1
shot docs/screen-gameover.png
SCRIPT
cat > "$work/bonus.txt" <<SCRIPT
until MainMenu
tap MainMenu/PlayButton
until Gameplay 5
bot on
until LevelCompleted 200
tap LevelCompleted/ContinueButton
wait 1.6
tap PopupGiftRoom/Chest0
tap PopupGiftRoom/Chest4
tap PopupGiftRoom/Chest8
wait 1.5
shot docs/screen-giftroom.png
SCRIPT
# Seeds whose first bot-played match is won (7) and lost (21).
run 7 "$work/won.txt"
run 21 "$work/lost.txt"
# The gift room follows the bonus level: a profile three levels on, set through the debug options.
printf 'until MainMenu\ndebug set Level 3\n' | "$sim" ui --profile "$work/bonus.db" > /dev/null
run 7 "$work/bonus.txt" --profile "$work/bonus.db"
