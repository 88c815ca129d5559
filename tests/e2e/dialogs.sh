#!/usr/bin/env bash
# The main menu's dialogs under an X server of its own (Xvfb at 800 x 600, no window manager),
# driven with xdotool as a player would: Settings, the sound box, OK, Quit saves "PlaySounds"
# "false", and with Cancel it stays "true"; Settings, Player Setup, New, a name typed, OK,
# Done, OK, Quit saves the new player; a custom game's choice (two players, the scenery not
# cycling) is saved and shown again by the custom-game dialog at the next start.
# Usage: dialogs.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

start_x 800x600x24

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click 1
  sleep 0.5
}

is_bright() {
  local r g b
  IFS=, read -r r g b <<<"$(pixel "$1" "$2")"
  [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ]
}
# The main menu's frame at its left edge (260 x 510 at (270, 45)), over the game's drawing.
menu_shows() { is_bright 270 300 && ! is_bright 273 300 && ! is_bright 267 300; }
# The custom-game dialog (225 x 300 at (287, 150)): its left edge.
custom_shows() { is_bright 287 400 && ! is_bright 290 400 && ! is_bright 284 400; }

start_at_menu() {
  start_game
  xdotool mousemove 400 300
  sleep 0.5
  xdotool key Return
  sleep 0.7
  xdotool key Return
  eventually menu_shows || fail "no main menu"
}

# Waits up to 60 s for an orderly end with exit code 0 and "Settings.xml" written.
wait_end() {
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the game is still running after $1"
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit code $status after $1"
  grep -q "<Vantor>" Settings.xml || fail "no Settings.xml written after $1"
}

quit_from_menu() {
  eventually menu_shows || fail "the main menu didn't come back before Quit"
  click_at 400 510
  wait_end "$1"
}

cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml

# ---- The sound box, then OK: sound effects are off; then Cancel: they stay on.
for button in ok cancel; do
  rm -f Settings.xml
  start_at_menu
  click_at 400 300 # Settings
  click_at 306 363 # Play sound effects
  if [ "$button" = ok ]; then click_at 452 409; else click_at 347 409; fi
  quit_from_menu "Settings, the sound box, $button, Quit"
  expected=false
  [ "$button" = ok ] || expected=true
  grep -q "<PlaySounds value=\"$expected\"/>" Settings.xml ||
    fail "after $button PlaySounds isn't $expected: $(grep -o '<PlaySounds[^>]*>' Settings.xml)"
done

# ---- A new player named in Player Setup.
rm -f Settings.xml
start_at_menu
click_at 400 300 # Settings
click_at 400 194 # Player Setup
click_at 495 175 # New
click_at 460 210 # the name field, "<unnamed>"
# One key at a time, each given frames of its own: a key let go in the frame of its press
# reaches the field a frame later, after any other key of that frame.
for k in BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
  BackSpace shift+c l e o; do
  xdotool key "$k"
  sleep 0.4
done
xdotool key Return # the player dialog's OK
sleep 0.7
click_at 495 425 # Done
click_at 452 409 # the settings' OK
quit_from_menu "Player Setup, New, OK, Done, OK, Quit"
grep -q '<Player [^>]*name="Cleo"' Settings.xml ||
  fail "no player Cleo saved: $(grep -o '<Player [^>]*>' Settings.xml || true)"

# ---- A custom game of two players without cycling sceneries, shown again next time.
start_at_menu
click_at 400 90 # Choose Game
eventually custom_shows || fail "no custom-game dialog"
is_bright 338 329 || fail "One Player isn't chosen at first"
click_at 338 364 # Two Player
click_at 323 214 # Cycle Scenery off
click_at 452 417 # OK: Cleo is default player for neither slot, so both are asked for
sleep 1
xdotool key Return
sleep 1
xdotool key Return
sleep 1
xdotool keydown ctrl key q
xdotool keyup ctrl
wait_end "a custom match and Ctrl+Q"
choice=$(grep -o '<CustomGameDialog [^>]*>' Settings.xml) || fail "no custom choice saved"
for attribute in 'numPlayers="2"' 'cycleScenery="false"' 'cycleGame="true"'; do
  echo "$choice" | grep -q "$attribute" || fail "the choice lacks $attribute: $choice"
done
start_at_menu
click_at 400 90
eventually custom_shows || fail "no custom-game dialog at the next start"
sleep 0.5
is_bright 338 364 || fail "Two Player isn't shown chosen again"
is_bright 338 329 && fail "One Player is still shown chosen"
xdotool key Escape
quit_from_menu "the custom-game dialog cancelled, Quit"
echo "PASS"
