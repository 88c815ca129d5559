#!/usr/bin/env bash
# The game's front end under an X server of its own (Xvfb at 800 x 600, so the window's client
# area sits at the screen's origin; no window manager), driven with xdotool. Return twice skips
# both splash screens and the main menu shows over the demonstration level (its screenshot is
# kept as build/e2e-artifacts/main_menu.png); Ctrl+Q, SIGTERM and SIGINT from the menu end
# the game in order; a first "Random One Player" asks for player 1, whose name is typed over,
# and the match starts; "Settings.xml" then holds that player as default player 0. "Hall of
# Fame", Return, "Quit" ends the game after its wait with an empty hall of fame saved; an
# empty "Levels" shows "Error starting level." and Return ends the game in order.
# Usage: front_end.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

start_x 800x600x24

# Waits up to 60 s for the game to end (a sanitizer build checks its heap on the way out,
# slowly on a loaded machine); its exit code must be 0, its log must end with the engine's
# last line and "Settings.xml" must have been written.
wait_end() {
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null &&
    fail "the game is still running after $1 (its log ends: $(tail -n 1 debug.txt | tr -d '\r'))"
  wait_game
  [ "$status" -eq 0 ] || fail "exit code $status after $1"
  last=$(tail -n 1 debug.txt | tr -d '\r')
  [ "$last" = "Logger shutting down..." ] || fail "debug.txt ends with '$last' after $1"
  grep -q "<Vantor>" Settings.xml || fail "no Settings.xml written after $1"
}

is_white() { [ "$(pixel "$1" "$2")" = "255,255,255" ]; }
# A dialog's white one-pixel frame down its left and right edges, at x0 and x1 - 1, between
# the rows y0 and y1, with the game's drawing on either side of the left edge: the screen's
# root is white too, and until the window's first frame it shows through.
framed() {
  local x0=$1 x1=$2 y0=$3 y1=$4 y
  for y in $(seq "$y0" 40 "$y1"); do
    is_white "$x0" "$y" && is_white "$((x1 - 1))" "$y" || return 1
    ! is_white "$((x0 - 3))" "$y" && ! is_white "$((x0 + 3))" "$y" || return 1
  done
}
# The main menu, 260 x 510 at (270, 45); the main splash screen, 530 x 402 at (135, 99); the
# red-tinted player dialog of slot 0, 250 x 220 at (275, 190); the fatal dialog, 350 x 175 at
# (225, 212).
menu_shows() { framed 270 530 60 540; }
main_splash_shows() { framed 135 665 110 490; }
player_dialog_shows() {
  framed 275 525 200 400 || return 1
  local r g b
  IFS=, read -r r g b <<<"$(pixel 285 360)"
  [ "$r" -gt 120 ] && [ "$g" -lt 100 ] && [ "$b" -lt 100 ]
}
fatal_shows() { framed 225 575 220 380; }
menu_hidden() { ! menu_shows; }
player_dialog_gone() { ! player_dialog_shows; }

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}

# Both splash screens skipped, one Return each, to the main menu.
to_menu() {
  sleep 0.5
  xdotool key Return
  eventually main_splash_shows || fail "Return didn't bring the main splash screen"
  menu_shows && fail "one Return skipped both splash screens"
  xdotool key Return
  eventually menu_shows || fail "the second Return didn't bring the main menu"
}

cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml
# The log at the level of information, whose last line tells an orderly end.
printf 'engine.loglevel = 4\r\n' > Quor.ini

# ---- The main menu over the demonstration level; Ctrl+Q ends the game from it.
start_pointed_game
to_menu
mkdir -p "$build/e2e-artifacts"
import -display "$DISPLAY" -window root "$build/e2e-artifacts/main_menu.png" 2>/dev/null ||
  fail "no screenshot of the main menu"
chord ctrl q
wait_end "Ctrl+Q"

# ---- SIGTERM and SIGINT from the menu.
for signal in TERM INT; do
  start_pointed_game
  to_menu
  kill -"$signal" "$pid"
  wait_end "SIG$signal"
done

# ---- A first random match: player 1 renamed "Ann", kept as default player 0.
rm -f Settings.xml
start_pointed_game
to_menu
click_at 400 160 # Random One Player
eventually player_dialog_shows || fail "no player dialog for slot 0"
click_at 460 210 # the name field, "Player 1"
# The field's text is white on the dialog's red: its width tells when the keys have reached
# it. Keys wait for their frame: a key let go in the frame of its own press reaches the field
# a frame later, after any other key of that frame, so each letter waits for the last.
name_width() { bright_width 407 202 106 16; }
name_empty() { [ "$(name_width)" -eq 0 ]; }
name_wider() { [ "$(name_width)" -gt "$1" ]; }
xdotool key --delay 300 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
eventually name_empty || fail "the name field wasn't cleared: $(name_width) pixels wide"
xdotool keydown shift key a
eventually name_wider 0 || fail "no A in the name field"
xdotool keyup shift
for _ in n n; do
  width=$(name_width)
  xdotool key n
  eventually name_wider "$width" || fail "an n didn't reach the name field"
done
xdotool key Return
eventually player_dialog_gone || fail "the player dialog stayed open"
sleep 1 # the match starts
chord ctrl q
wait_end "Ctrl+Q in the match"
player=$(grep -o '<Player [^>]*name="Ann"[^>]*>' Settings.xml) || fail "no player Ann: $(cat Settings.xml)"
for attribute in 'throwingStyle="Real Mouse"' 'difficulty="Easy"' 'gamesPlayed="1"'; do
  echo "$player" | grep -q "$attribute" || fail "Ann lacks $attribute: $player"
done
id=$(echo "$player" | sed -n 's/.* id="\([0-9]*\)".*/\1/p')
grep -q "<DefaultPlayer defaultIndex=\"0\" playerID=\"$id\"/>" Settings.xml ||
  fail "Ann (id $id) isn't default player 0: $(grep -o '<DefaultPlayer[^>]*>' Settings.xml)"

# ---- The hall of fame, then Quit: the game ends after its wait, the empty lists saved.
start_pointed_game
to_menu
click_at 400 440 # Hall of Fame
eventually menu_hidden || fail "the menu didn't make way for the hall of fame"
sleep 0.5
xdotool key Return
eventually menu_shows || fail "the menu didn't come back after the hall of fame"
xdotool mousemove 400 510
sleep 0.2
clicked=$(date +%s%N)
xdotool click 1
wait_end "Quit"
waited=$((($(date +%s%N) - clicked) / 1000000))
[ "$waited" -ge 500 ] || fail "the game ended $waited ms after Quit, before its wait"
grep -q "<HighScoreLists/>" Settings.xml || fail "no empty HighScoreLists: $(cat Settings.xml)"

# ---- No level to start: the error shows in front; Return ends the game.
rm -rf Levels
mkdir Levels
start_pointed_game
eventually fatal_shows || fail "no 'Error starting level.' dialog"
sleep 0.5
xdotool key Return
wait_end "closing the error"
echo "PASS"
