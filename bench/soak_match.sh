#!/usr/bin/env bash
# A soak of the game playing: two-player Classic matches on Meadow thrown with the Real Mouse
# style, one after another in one run of the game, under an X server of its own (Xvfb at
# 800 x 600), driven as the end-to-end tests drive it (the log at the level of information
# for the trace of round states). The resident set (VmRSS) is sampled after every round;
# after the last throw SIGTERM must end the game with exit code 0, and "debug.txt" must hold
# no error. Prints the samples and their spread.
# Usage: bench/soak_match.sh RUN_FOLDER [THROWS (200)]
# Best run on a Release build: a sanitizer's own heap bookkeeping grows by design.
set -euo pipefail
run=$(cd "$1" && pwd)
throws=${2:-200}

lib=$(dirname "$0")/../tests/e2e/lib
source "$lib/xgame.bash"
source "$lib/match.bash"
source "$(dirname "$0")/soak.bash"

start_classic_match "$run"

samples=()
rounds=0
matches=0
started=$(date +%s)
while [ $((rounds * 6)) -lt "$throws" ]; do
  play_classic_round "Real Mouse"
  rounds=$((rounds + 1))
  samples+=("$(rss)")
  if [ -n "$cue" ]; then
    matches=$((matches + 1))
    next_level_of_play
  fi
done
kill -TERM "$pid"
wait_game
[ "$status" -eq 0 ] || fail "exit code $status on SIGTERM"

echo "$((rounds * 6)) throws in $rounds rounds, $matches matches won, $(($(date +%s) - started)) s"
# The first round is the warm-up.
report_samples "VmRSS (kB) after each round after the first" "${samples[@]:1}"
# Words, so that the driver's list of extensions ("GL_KHR_no_error") doesn't count.
pattern='\b(error|errors|failed|fails|couldn.t|can.t)\b'
errors=$(grep -c -i -E "$pattern" debug.txt || true)
echo "debug.txt: $(grep -c . debug.txt || true) lines, $errors naming an error"
[ "$errors" -eq 0 ] || { grep -i -E "$pattern" debug.txt | sort | uniq -c | head; fail "errors in debug.txt"; }
echo "PASS"
