#!/usr/bin/env bash
# The in-game menu of a running match under an X server of its own (Xvfb at 800 x 600, no
# window manager), driven with xdotool: once a Lightning turn's clock runs, ESCAPE opens the
# menu and the clock stands still behind it; ESCAPE again closes it and the clock goes on;
# "New Game" ends the match and brings back the main menu; in a second match "Quit" ends the
# game in order, with both matches counted in "Settings.xml".
# Usage: game_menu.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

lib=$(dirname "$0")/lib
source "$lib/xgame.bash"
source "$lib/match.bash"

start_x 800x600x24
seed_run_folder Lightning "$run" "0 Tester Arcade"

# The turn's clock, "Time Remaining: ...", centred at the top, clear of the menu.
clock() { region_digest 200 5 400 45; }
clock_changed() { [ "$(clock)" != "$1" ]; }
game_menu_gone() { ! game_menu_shows; }
# Waits for the turn's clock to change from what it shows now.
clock_runs() {
  local shown
  shown=$(clock)
  eventually clock_changed "$shown" || fail "$1"
}

start_match
throw_one Arcade # the turn's clock starts at the release
clock_runs "the turn's clock doesn't run"
# How long the clock takes to change twice, on this machine now: at least one whole step.
started=$SECONDS
clock_runs "the turn's clock doesn't run"
clock_runs "the turn's clock doesn't run"
step=$((SECONDS - started + 1))

xdotool key Escape
eventually game_menu_shows || fail "ESCAPE didn't open the in-game menu"
states=$(log_count '^Round state: ')
before=$(clock)
# Behind the menu the clock stands still for longer than it took for two changes.
sleep "$((2 * step))"
game_runs 10
[ "$(clock)" = "$before" ] || fail "the turn's clock ran behind the in-game menu"
[ "$(log_count '^Round state: ')" -eq "$states" ] || fail "the round went on behind the in-game menu"

xdotool key Escape
eventually game_menu_gone || fail "ESCAPE didn't close the in-game menu"
clock_runs "the turn's clock didn't go on after the menu closed"

none=$(entered none)
xdotool key Escape
eventually game_menu_shows || fail "ESCAPE didn't open the in-game menu again"
click_at 400 265 # New Game
eventually menu_shows || fail "New Game didn't bring the main menu"
wait_state none "$none"

# A second match, ended by the in-game menu's Quit: the game ends after its wait.
choose_match
xdotool key Escape
eventually game_menu_shows || fail "ESCAPE didn't open the in-game menu in the second match"
click_at 400 405 # Quit
wait_end "the in-game menu's Quit"
player=$(grep -o '<Player [^>]*name="Tester"[^>]*>' Settings.xml) || fail "no player Tester"
echo "$player" | grep -q 'gamesPlayed="2"' || fail "not two games counted: $player"
! grep -q "<Score " Settings.xml || fail "an unfinished match left a score: $(grep -o '<Score [^>]*>' Settings.xml)"
echo "PASS"
