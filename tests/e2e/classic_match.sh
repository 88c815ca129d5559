#!/usr/bin/env bash
# A two-player custom Classic match under an X server of its own (Xvfb at 800 x 600, no
# window manager), driven with xdotool by the log's trace of round states. The players throw
# with different styles, Arcade and Real Mouse, so a throw only leaves the hand when the
# right player's turn has come: three throws of player 0, three of player 1, the score check
# of the round, the retrieval, and player 0 again in the next round; then Ctrl+Q. Both
# players have one game and no finished level of play in "Settings.xml", and no score.
# Usage: classic_match.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

lib=$(dirname "$0")/lib
source "$lib/xgame.bash"
source "$lib/match.bash"

start_x 800x600x24
seed_run_folder Classic "$run" "0 Ann Arcade" "1 Bob Real_Mouse"
sed -i 's/Real_Mouse/Real Mouse/' Settings.xml
start_match

styles=(Arcade Arcade Arcade "Real Mouse" "Real Mouse" "Real Mouse")
scoring=$(entered ScoreCheckState)
for style in "${styles[@]}"; do
  watching=$(entered WatchingHorseshoesState)
  throw_one "$style"
  # Each horseshoe comes to rest before the next is picked up: none knocks another away.
  sleep 2
done
# After the round's last horseshoe the round goes on by itself to its score check.
wait_state ScoreCheckState "$scoring" 60
[ "$(entered PreparingThrowState)" -eq 6 ] || fail "$(entered PreparingThrowState) pick-ups in a round of 6 throws"
retrieving=$(entered RetrievingHorseshoesState)
watching=$(entered WatchingHorseshoesState)
xdotool click 3
wait_state RetrievingHorseshoesState "$retrieving"
wait_state WatchingHorseshoesState "$watching"
throw_one Arcade # player 0 opens the second round

xdotool mousemove 400 300
quit_keys
wait_end "Ctrl+Q in the second round"
for name in Ann Bob; do
  player=$(grep -o "<Player [^>]*name=\"$name\"[^>]*>" Settings.xml) || fail "no player $name"
  for attribute in 'gamesPlayed="1"' 'roundsPlayed="0"'; do
    echo "$player" | grep -q "$attribute" || fail "$name lacks $attribute: $player"
  done
done
! grep -q "<Score " Settings.xml || fail "an unfinished match left a score: $(grep -o '<Score [^>]*>' Settings.xml)"
echo "PASS"
