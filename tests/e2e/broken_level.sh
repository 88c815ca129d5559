#!/usr/bin/env bash
# A broken level file beside the shipped ones, and "Settings.xml" naming horseshoe models
# that can't be loaded (a missing file, a folder): 16 starts, each with its own random seed,
# all reach the main menu and none shows "Error starting level.". The demonstration game
# picks its level at random, so some of the starts pick the broken file first: the debug
# log tells it, and another level plays; where the level takes the settings' models, the
# log tells that they can't be loaded, and the horseshoes show their outlines. The starts
# run in four lanes at once, each with an X server and a run folder of its own.
# Usage: broken_level.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

fatal_shows() { framed 225 575 220 380; }

# One lane: its seeds started one after another. What it found goes to its tally file.
lane() {
  local name=$1 seed
  shift
  # A lane's game and X server end with it, whatever way it ends.
  trap 'for x in $pid "${xpids[@]}"; do kill -KILL "$x" 2>/dev/null || true; done' EXIT
  mkdir "$work/$name"
  # The lane's own work folder, for its screen captures and X server's display file.
  work=$work/$name
  cp -r "$run"/. "$work"/
  cd "$work"
  rm -f Quor.ini debug.txt
  # The shipped Meadow without its camera: it reads, but can't be played.
  grep -v 'class="Camera"' Levels/Meadow.xml >Levels/Bad.xml
  cmp -s Levels/Meadow.xml Levels/Bad.xml && fail "Bad.xml kept its camera"
  sed 's|<Vantor>|<Vantor><Horseshoe><Construct filename="Levels/Nothing.3ds"/><Construct filename="Levels"/></Horseshoe>|' \
    Settings.xml >Settings.keep
  grep -q 'Nothing.3ds' Settings.keep || fail "no horseshoe model put in Settings.xml"
  start_x 800x600x24
  for seed in "$@"; do
    printf 'engine.randseed = %d\r\n' "$seed" >Quor.ini
    cp Settings.keep Settings.xml
    rm -f debug.txt
    start_pointed_game
    fatal_shows && fail "seed $seed: the start shows an error"
    to_menu
    fatal_shows && fail "seed $seed: an error over the main menu"
    kill -TERM "$pid"
    wait_end "SIGTERM (seed $seed)"
    # The log is whole once the game has ended. Highlands names its own horseshoe models.
    if grep -q "The level Levels/Bad.xml didn't start; another level is tried" debug.txt; then
      echo fallback >>"$work/../$name.tally"
    fi
    if grep -q "Can't load the horseshoe model Levels/Nothing.3ds" debug.txt; then
      echo outline >>"$work/../$name.tally"
    fi
    echo "seed $seed reached the main menu"
  done
}

lanes=()
for k in 0 1 2 3; do
  (lane "lane$k" $((k + 1)) $((k + 5)) $((k + 9)) $((k + 13))) >"$work/lane$k.out" 2>&1 &
  lanes+=($!)
done
failed=0
for k in 0 1 2 3; do
  wait "${lanes[$k]}" || failed=1
done
if [ "$failed" -ne 0 ]; then
  cat "$work"/lane*.out
  echo "FAIL: a start didn't reach the main menu"
  exit 1
fi
fallbacks=$(cat "$work"/lane*.tally 2>/dev/null | grep -c fallback || true)
outlines=$(cat "$work"/lane*.tally 2>/dev/null | grep -c outline || true)
[ "$fallbacks" -gt 0 ] || fail "no start picked the broken level first"
[ "$outlines" -gt 0 ] || fail "no start told the missing horseshoe model"
echo "PASS ($fallbacks of 16 starts picked the broken level first, $outlines drew outlines)"
