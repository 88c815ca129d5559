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

fatal_shows() { framed 225 575 220 380; }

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
quit_keys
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
eventually player_dialog_tinted red || fail "no player dialog for slot 0"
type_name Ann "Player 1"
xdotool key Return
eventually player_dialog_gone || fail "the player dialog stayed open"
wait_log 0 '^Round state: DescribingRulesState' # the match starts
quit_keys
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
wait_log 0 '^Sound cue: EveryonesaWinner' # played once the hall of fame is up
xdotool key Return
eventually menu_shows || fail "the menu didn't come back after the hall of fame"
clicked=$(date +%s%N)
click_at 400 510 # Quit
wait_end "Quit"
waited=$((($(date +%s%N) - clicked) / 1000000))
[ "$waited" -ge 500 ] || fail "the game ended $waited ms after Quit, before its wait"
grep -q "<HighScoreLists/>" Settings.xml || fail "no empty HighScoreLists: $(cat Settings.xml)"

# ---- No level to start: the error shows in front; Return ends the game.
rm -rf Levels
mkdir Levels
start_pointed_game
eventually fatal_shows || fail "no 'Error starting level.' dialog"
xdotool key Return
wait_end "closing the error"
echo "PASS"
