#!/usr/bin/env bash
# A soak of the game left on its main menu over the demonstration game, under an X server
# of its own (Xvfb at 800 x 600): after a warm-up the resident set (VmRSS) is sampled every
# 10 s; at the end SIGTERM must end the game with exit code 0 and "debug.txt" (at the default
# log level, errors only) must hold no line. Prints the samples and their spread.
# Usage: bench/soak_menu.sh RUN_FOLDER [MINUTES (10)] [WARM_UP_SECONDS (60)]
# Best run on a Release build: a sanitizer's own heap bookkeeping grows by design.
set -euo pipefail
run=$(cd "$1" && pwd)
minutes=${2:-10}
warm=${3:-60}

source "$(dirname "$0")/../tests/e2e/lib/xgame.bash"
source "$(dirname "$0")/soak.bash"

start_in_copy_of "$run"
start_pointed_game
to_menu

sleep "$warm"
samples=()
end=$(($(date +%s) + minutes * 60))
while [ "$(date +%s)" -lt "$end" ]; do
  kill -0 "$pid" 2>/dev/null || fail "the game ended during the soak"
  samples+=("$(rss)")
  sleep 10
done
menu_shows || fail "the main menu isn't showing at the end of the soak"
kill -TERM "$pid"
wait_game
[ "$status" -eq 0 ] || fail "exit code $status on SIGTERM"

report_samples "VmRSS (kB) every 10 s after ${warm} s" "${samples[@]}"
lines=$(grep -c . debug.txt || true)
echo "debug.txt: $lines lines"
[ "$lines" -eq 0 ] || { cat debug.txt; fail "debug.txt isn't empty at the default log level"; }
echo "PASS"
