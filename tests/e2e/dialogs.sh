#!/usr/bin/env bash
# The main menu's dialogs under an X server of its own (Xvfb at 800 x 600, no window manager),
# driven with xdotool as a player would: Settings, the sound box, OK, Quit saves "PlaySounds"
# "false", and with Cancel it stays "true"; Settings, Player Setup, New, a name typed, OK,
# Done, OK, Quit saves the new player; a custom game's choice (two players, the scenery not
# cycling) is saved and shown again by the custom-game dialog at the next start. Every click
# waits for the dialog it is meant for, so that a slow frame can't send it to the one behind.
# Usage: dialogs.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

start_x 800x600x24

is_bright() {
  local r g b
  IFS=, read -r r g b <<<"$(pixel "$1" "$2")"
  [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ]
}
# Whether the radio button at (X, Y) shows its dot, or the check box there its tick (bright
# pixels inside its frame).
marked() { is_bright "$1" "$2"; }
unmarked() { ! is_bright "$1" "$2"; }
ticked() { [ "$(bright_pixels "$(($1 - 3))" "$(($2 - 3))" 7 7)" -gt 0 ]; }
unticked() { ! ticked "$1" "$2"; }
settings_gone() { ! settings_shows; }
players_gone() { ! players_shows; }
custom_gone() { ! custom_shows; }

start_at_menu() {
  start_pointed_game
  to_menu
}

quit_from_menu() {
  eventually menu_shows || fail "the main menu didn't come back before Quit"
  click_at 400 510
  wait_end "$1"
}

open_settings() {
  click_at 400 300 # Settings
  eventually settings_shows || fail "no settings dialog"
}

cp -r "$run"/. "$work"/
cd "$work"
rm -f debug.txt Settings.xml
printf 'engine.loglevel = 4\r\n' >Quor.ini

# ---- The sound box, then OK: sound effects are off; then Cancel: they stay on.
for button in ok cancel; do
  rm -f Settings.xml
  start_at_menu
  open_settings
  ticked 306 363 || fail "the sound box isn't checked at first"
  click_at 306 363 # Play sound effects
  eventually unticked 306 363 || fail "the sound box didn't clear"
  if [ "$button" = ok ]; then click_at 452 409; else click_at 347 409; fi
  eventually settings_gone || fail "$button didn't close the settings dialog"
  quit_from_menu "Settings, the sound box, $button, Quit"
  expected=false
  [ "$button" = ok ] || expected=true
  grep -q "<PlaySounds value=\"$expected\"/>" Settings.xml ||
    fail "after $button PlaySounds isn't $expected: $(grep -o '<PlaySounds[^>]*>' Settings.xml)"
done

# ---- A new player named in Player Setup.
rm -f Settings.xml
start_at_menu
open_settings
click_at 400 194 # Player Setup
eventually players_shows || fail "no players dialog"
click_at 495 175 # New
eventually player_dialog_shows || fail "no player dialog after New"
type_name Cleo "<unnamed>"
xdotool key Return # the player dialog's OK
eventually player_dialog_gone || fail "the player dialog stayed open"
eventually players_shows || fail "the players dialog didn't come back"
click_at 495 425 # Done
eventually players_gone || fail "Done didn't close the players dialog"
eventually settings_shows || fail "the settings dialog didn't come back"
click_at 452 409 # the settings' OK
eventually settings_gone || fail "OK didn't close the settings dialog"
quit_from_menu "Player Setup, New, OK, Done, OK, Quit"
grep -q '<Player [^>]*name="Cleo"' Settings.xml ||
  fail "no player Cleo saved: $(grep -o '<Player [^>]*>' Settings.xml || true)"

# ---- A custom game of two players without cycling sceneries, shown again next time.
start_at_menu
click_at 400 90 # Choose Game
eventually custom_shows || fail "no custom-game dialog"
marked 338 329 || fail "One Player isn't chosen at first"
click_at 338 364 # Two Player
eventually marked 338 364 || fail "Two Player wasn't chosen"
ticked 323 214 || fail "Cycle Scenery isn't on at first"
click_at 323 214 # Cycle Scenery off
eventually unticked 323 214 || fail "Cycle Scenery didn't go off"
click_at 452 417 # OK: Cleo is default player for neither slot, so both are asked for
eventually player_dialog_tinted red || fail "no player dialog for slot 0"
xdotool key Return
eventually player_dialog_tinted blue || fail "no player dialog for slot 1"
xdotool key Return
wait_log 0 '^Round state: DescribingRulesState' # the match starts
quit_keys
wait_end "a custom match and Ctrl+Q"
choice=$(grep -o '<CustomGameDialog [^>]*>' Settings.xml) || fail "no custom choice saved"
for attribute in 'numPlayers="2"' 'cycleScenery="false"' 'cycleGame="true"'; do
  echo "$choice" | grep -q "$attribute" || fail "the choice lacks $attribute: $choice"
done
start_at_menu
click_at 400 90
eventually custom_shows || fail "no custom-game dialog at the next start"
eventually marked 338 364 || fail "Two Player isn't shown chosen again"
unmarked 338 329 || fail "One Player is still shown chosen"
xdotool key Escape
eventually custom_gone || fail "ESCAPE didn't close the custom-game dialog"
quit_from_menu "the custom-game dialog cancelled, Quit"
echo "PASS"
